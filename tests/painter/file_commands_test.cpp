#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "b800/input/keys.h"
#include "b800/pc/dos.h"
#include "b800/pc/dos_fault.h"
#include "b800/screen/screen.h"
#include "editor_script.h"
#include "painter/page_editor.h"
#include "support/host_nodes.h"

namespace b800::test {
namespace {

constexpr std::uint16_t yes = keys::enter;                        // YES is highlighted first
constexpr std::uint16_t ok = keys::enter;                         // the only button
const std::vector<std::uint16_t> no = {keys::right, keys::enter}; // the NO button

std::uint16_t key(char c) {
    return pc::key_for_char(static_cast<std::uint8_t>(c));
}

using script = editor_script;

// The editor runs on drive C: mapped to a scratch directory that holds ART\LOGO.SCN.
class file_commands_test : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.root() / "ART");
        dir.write("ART/LOGO.SCN", logo);
        fresh_machine({pc::adapter_kind::vga, 3, false, {{'C', dir.root().string()}}});
    }

    // Runs the editor to its end on `s`, recording the screen before each key.
    static std::vector<wait_record> edit(const script& s) { return run_editor(s); }

    // Loads ART\LOGO.SCN through the picker.
    static script load_logo() {
        return std::move(script{}
                             .keys({keys::f2, yes})
                             .text("\\a")
                             .keys({keys::enter})
                             .text("l")
                             .keys({keys::enter}));
    }

    page_bytes file(const std::string& name) const {
        const auto bytes = dir.read(name);
        page_bytes p{};
        EXPECT_EQ(bytes.size(), p.size()) << name;
        std::copy_n(bytes.begin(), std::min(bytes.size(), p.size()), p.begin());
        return p;
    }

    scratch_dir dir;
    const page_bytes logo = pattern_page(3);
};

TEST_F(file_commands_test, an_unchanged_new_page_ends_at_esc_without_a_question) {
    // Moves, colour keys and a cleared page leave nothing to lose.
    const auto r = edit(script{}.keys({keys::right, keys::down, keys::f5, keys::f7, keys::esc}));
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"ART"});
}

TEST_F(file_commands_test, esc_on_a_changed_new_page_asks_to_save_it_under_a_name) {
    // NO ends the editor and saves nothing.
    auto r = edit(script{}.text("AB").keys({keys::esc, key('n')}));
    ASSERT_EQ(r.size(), 4u);
    EXPECT_TRUE(shows(r[3], " Save File As"));
    EXPECT_TRUE(shows(r[3], "Do you wish to save file as new name !"));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"ART"});
    // YES asks for the name and saves; the editor then ends.
    fresh_machine({pc::adapter_kind::vga, 3, false, {{'C', dir.root().string()}}});
    r = edit(script{}.text("AB").keys({keys::esc, key('y')}).text("KEPT").keys({keys::enter}));
    EXPECT_TRUE(shows(r[4], "Please enter new file name"));
    EXPECT_EQ(text_of(file("KEPT.scn"), 1, 1, 2), "AB");
    // A failed save keeps the editor open.
    fresh_machine({pc::adapter_kind::vga, 3, false, {{'C', dir.root().string()}}});
    r = edit(script{}
                 .text("AB")
                 .keys({keys::esc, key('y')})
                 .text("NODIR\\X")
                 .keys({keys::enter, ok})
                 .text("C")
                 .keys({keys::esc, key('n')}));
    EXPECT_TRUE(shows(r[r.size() - 4], "The folder does not exist."));
    EXPECT_EQ(text_of(r.back().page, 1, 1, 3), "ABC");
}

TEST_F(file_commands_test, f3_on_a_new_page_asks_the_save_as_question) {
    const auto r = edit(script{}.keys({keys::f3}).keys(no).keys({keys::esc}));
    ASSERT_EQ(r.size(), 4u);
    EXPECT_TRUE(shows(r[1], " Save File As"));
    EXPECT_TRUE(shows(r[1], "Do you wish to save file as new name !"));
    EXPECT_FALSE(shows(r[3], "Save File")); // still no name: Esc asks nothing
}

TEST_F(file_commands_test, f2_loads_the_picked_file_and_resets_the_colours) {
    script s = load_logo();
    s.keys({keys::f5, keys::f2}).keys(no).text("Q").keys({keys::esc}).keys(no);
    // Colours changed before the load: F5 twice.
    script before;
    before.keys({keys::f5, keys::f5});
    before.codes.insert(before.codes.end(), s.codes.begin(), s.codes.end());
    const auto r = edit(before);
    // The load question, then the picker.
    EXPECT_TRUE(shows(r[3], "Load File "));
    EXPECT_TRUE(shows(r[3], "Do you wish to load file !"));
    EXPECT_TRUE(shows(r[4], " File Open "));
    const wait_record& loaded = r[9];
    for (int row = 1; row <= 25; ++row) {
        for (int col = row == 25 ? 2 : 1; col <= 80; ++col) {
            ASSERT_EQ(char_of(loaded.page, col, row), char_of(logo, col, row)) << col << "," << row;
            ASSERT_EQ(attr_of(loaded.page, col, row), attr_of(logo, col, row)) << col << "," << row;
        }
    }
    EXPECT_EQ(attr_of(loaded.page, 1, 25), 0x07); // the indicator in the reset colours
    // After F5 and an F2 answered NO, Q is typed in 08h; Esc asks the plain save question.
    const wait_record& last = r.back();
    EXPECT_EQ(char_of(last.page, 1, 1), 'Q');
    EXPECT_EQ(attr_of(last.page, 1, 1), 0x08);
    EXPECT_TRUE(shows(last, " Save File "));
    EXPECT_EQ(file("ART/LOGO.SCN"), logo); // NO: nothing written
}

TEST_F(file_commands_test, f4_saves_under_the_typed_name_with_the_page_own_corner_cell) {
    const auto r = edit(script{}
                            .text("HELLO")
                            .keys({keys::f4, yes})
                            .text("PIC1.SCN")
                            .keys({keys::enter})
                            .text("X")
                            .keys({keys::f5})
                            .text("Y")
                            .keys({keys::f4, yes, keys::esc, keys::esc})
                            .keys(no));
    EXPECT_TRUE(shows(r[7], "Please enter new file name"));
    const page_bytes saved = file("PIC1.SCN");
    EXPECT_EQ(text_of(saved, 1, 1, 5), "HELLO");
    EXPECT_EQ(attr_of(saved, 1, 1), 0x07);
    // The corner under the indicator holds what the page holds there: a new page's blank.
    EXPECT_EQ(char_of(saved, 1, 25), ' ');
    EXPECT_EQ(attr_of(saved, 1, 25), 0x07);
    // Typing goes on in the chosen colours.
    const wait_record& after = r.back();
    EXPECT_EQ(char_of(after.page, 6, 1), 'X');
    EXPECT_EQ(attr_of(after.page, 6, 1), 0x07);
    EXPECT_EQ(attr_of(after.page, 7, 1), 0x08);
    // The second F4 offers the name for editing; Esc in the entry saves under it again.
    const wait_record& entry = r[21]; // after F4 and YES
    EXPECT_TRUE(shows(entry, "Please enter new file name"));
    EXPECT_EQ(text_of(entry.page, 10, 10, 9), "PIC1.SCN ");
    EXPECT_EQ(char_of(file("PIC1.SCN"), 6, 1), 'X');
    EXPECT_EQ(char_of(file("PIC1.SCN"), 7, 1), 'Y');
}

TEST_F(file_commands_test, a_loaded_page_is_written_back_by_f3_f4_and_esc) {
    struct save_case {
        const char* name;
        std::vector<std::uint16_t> keys; // after typing Z at (1, 1)
    };
    const std::vector<save_case> cases = {
        {"F3", {keys::f3, yes, keys::esc, keys::right, keys::enter}}, // then Esc, NO
        // The path is longer than the entry's 40 characters: it starts empty, Esc keeps it.
        {"F4, Esc in the entry", {keys::f4, yes, keys::esc, keys::esc, keys::right, keys::enter}},
        {"Esc", {keys::esc, yes}},
    };
    ASSERT_GT(dir.path("ART/LOGO.SCN").size(), 40u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("ART/LOGO.SCN", logo);
        fresh_machine({pc::adapter_kind::vga, 3, false, {{'C', dir.root().string()}}});
        script s = load_logo();
        s.text("Z").keys(c.keys);
        const auto r = edit(s);
        if (c.keys[0] == keys::f4) {
            EXPECT_EQ(text_of(r[10].page, 10, 10, 41), std::string(41, ' ')); // the empty entry
        }
        const page_bytes saved = file("ART/LOGO.SCN");
        EXPECT_EQ(char_of(saved, 1, 1), 'Z');
        EXPECT_EQ(char_of(saved, 1, 25), char_of(logo, 1, 25)) << "the file's own corner cell";
        EXPECT_EQ(text_of(saved, 2), text_of(logo, 2));
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"ART"});
    }
}

TEST_F(file_commands_test, an_answer_of_no_changes_nothing) {
    const std::vector<std::vector<std::uint16_t>> commands = {{keys::f2}, {keys::f3}, {keys::f4}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0]);
        script s = load_logo();
        s.text("Z").keys(command).keys(no).keys({keys::esc}).keys(no);
        const auto r = edit(s);
        EXPECT_EQ(file("ART/LOGO.SCN"), logo);
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"ART"});
        EXPECT_EQ(char_of(r.back().page, 1, 1), 'Z'); // the page as it was
    }
}

TEST_F(file_commands_test, a_cancelled_picker_keeps_the_page_and_its_name) {
    // A loaded page keeps its file: F3 then writes it back there.
    script s = load_logo();
    s.text("Z").keys({keys::f5, keys::f2, yes, keys::esc}).text("C").keys({keys::f3, yes});
    s.keys({keys::esc}).keys(no);
    auto r = edit(s);
    EXPECT_EQ(attr_of(r[13].page, 2, 1), 0x08); // C in the colours chosen before
    EXPECT_TRUE(shows(r[14], " Save File "));
    EXPECT_EQ(text_of(file("ART/LOGO.SCN"), 1, 1, 2), "ZC");
    // A new page stays without a name: F3 asks for one.
    fresh_machine({pc::adapter_kind::vga, 3, false, {{'C', dir.root().string()}}});
    r = edit(script{}
                 .text("AB")
                 .keys({keys::f2, yes, keys::esc, keys::f3})
                 .keys(no)
                 .keys({keys::esc, key('n')}));
    EXPECT_EQ(text_of(r[5].page, 1, 1, 2), "AB");
    EXPECT_TRUE(shows(r[6], " Save File As"));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"ART"});
}

// After each dialog typing goes on in the colours chosen before it (F5, F6: 18h); only a load
// resets them.
struct dialog_case {
    const char* name;
    std::vector<std::uint16_t> keys; // the dialog, from its key to its end
    std::uint8_t typed_in;
};

class colours_after_a_dialog : public file_commands_test,
                               public ::testing::WithParamInterface<dialog_case> {};

TEST_P(colours_after_a_dialog, are_the_chosen_ones_unless_a_page_was_loaded) {
    script s;
    s.keys({keys::f5, keys::f6}).keys(GetParam().keys).text("Q").keys({keys::esc}).keys(no);
    const auto r = edit(s);
    const wait_record& last = r.back();
    EXPECT_EQ(char_of(last.page, 1, 1), 'Q') << page_text(last.page);
    EXPECT_EQ(attr_of(last.page, 1, 1), GetParam().typed_in);
}

const std::uint16_t p_key = pc::key_for_char('P');

INSTANTIATE_TEST_SUITE_P(
    table, colours_after_a_dialog,
    ::testing::Values(
        dialog_case{"load_answered_no", {keys::f2, keys::right, keys::enter}, 0x18},
        dialog_case{"load_picker_cancelled", {keys::f2, yes, keys::esc}, 0x18},
        dialog_case{"load",
                    {keys::f2, yes, pc::key_for_char('\\'), pc::key_for_char('a'), keys::enter,
                     pc::key_for_char('l'), keys::enter},
                    0x07},
        dialog_case{"save_of_a_new_page", {keys::f3, yes, p_key, keys::enter}, 0x18},
        dialog_case{"save_as", {keys::f4, yes, p_key, keys::enter}, 0x18},
        dialog_case{"save_as_answered_no", {keys::f4, keys::right, keys::enter}, 0x18},
        dialog_case{"export", {keys::shift_f3, keys::enter, p_key, keys::enter}, 0x18},
        dialog_case{"import_cancelled", {keys::shift_f2, keys::esc}, 0x18},
        // The drive holds no help file: F1 says so in a message box.
        dialog_case{"help_file_missing", {keys::f1, ok}, 0x18},
        dialog_case{"menu_bar", {keys::f10, keys::esc}, 0x18}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(file_commands_test, a_typed_name_without_an_extension_gets_scn) {
    struct name_case {
        const char* typed;
        const char* saved; // host path under the drive's folder
    };
    const std::vector<name_case> cases = {
        {"mypic", "mypic.scn"},
        {"my.pic", "my.pic"},
        {"ART\\sub", "ART/sub.scn"},
        {"v1.0\\ART", "v1.0/ART.scn"}, // a dot in a folder's name is no extension
        {"end.", "end."},
    };
    std::filesystem::create_directories(dir.root() / "v1.0");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        fresh_machine({pc::adapter_kind::vga, 3, false, {{'C', dir.root().string()}}});
        edit(script{}
                 .text("N")
                 .keys({keys::f4, yes})
                 .text(c.typed)
                 .keys({keys::enter})
                 .keys({keys::esc})
                 .keys(no));
        EXPECT_EQ(char_of(file(c.saved), 1, 1), 'N');
    }
}

TEST_F(file_commands_test, saving_over_another_existing_file_asks_first) {
    dir.write("PIC1.SCN", logo);
    // NO saves nothing, and the new page still has no name.
    auto r = edit(script{}
                      .text("A")
                      .keys({keys::f4, yes})
                      .text("pic1.scn")
                      .keys({keys::enter, key('n'), keys::esc, key('n')}));
    EXPECT_TRUE(shows(r[r.size() - 3], "pic1.scn exists. Replace it?"));
    EXPECT_TRUE(shows(r.back(), " Save File As"));
    EXPECT_EQ(file("PIC1.SCN"), logo);
    // YES replaces it; later saves under the page's own name ask nothing more.
    fresh_machine({pc::adapter_kind::vga, 3, false, {{'C', dir.root().string()}}});
    r = edit(script{}
                 .text("A")
                 .keys({keys::f4, yes})
                 .text("PIC1.SCN")
                 .keys({keys::enter, key('y')})
                 .text("B")
                 .keys({keys::f3, yes})
                 .text("C")
                 .keys({keys::f4, yes, keys::enter})
                 .keys({keys::esc})
                 .keys(no));
    EXPECT_EQ(text_of(file("PIC1.SCN"), 1, 1, 3), "ABC");
    EXPECT_EQ(
        std::count_if(r.begin(), r.end(), [](const wait_record& w) { return shows(w, "exists."); }),
        1);
    // A loaded page asks nothing when F4 keeps its name, and asks before another existing one.
    fresh_machine({pc::adapter_kind::vga, 3, false, {{'C', dir.root().string()}}});
    script s = load_logo();
    s.keys({keys::f4, yes, keys::esc});
    r = edit(s.keys({keys::f4, yes})
                 .text("PIC1.SCN")
                 .keys({keys::enter, key('n')})
                 .keys({keys::esc})
                 .keys(no));
    EXPECT_TRUE(shows(r[r.size() - 4], "PIC1.SCN exists. Replace it?"));
    EXPECT_TRUE(shows(r.back(), " Save File ")); // the page kept the name ART\LOGO.SCN
    EXPECT_EQ(text_of(file("PIC1.SCN"), 1, 1, 3), "ABC");
}

TEST_F(file_commands_test, a_failed_save_says_why_and_keeps_the_page) {
    struct failure {
        const char* name;
        pc::dos_op op; // with `any`, no fault is injected
        int code;
        const char* reason;
    };
    const std::vector<failure> cases = {
        {"NODIR\\X.SCN", pc::dos_op::any, 0, "The folder does not exist."},
        {"ART\\SUB.SCN", pc::dos_op::any, 0, "A folder has that name."},
        {"P.SCN", pc::dos_op::open, CE_WRITE_PROTECT, "The disk is write-protected."},
        {"P.SCN", pc::dos_op::write, CE_WRITE_FAULT, "The disk is full or cannot be written."},
        {"P.SCN", pc::dos_op::open, CE_NOT_READY, "The drive is not ready."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        std::filesystem::create_directories(dir.root() / "ART" / "SUB.SCN");
        fresh_machine({pc::adapter_kind::vga, 3, false, {{'C', dir.root().string()}}});
        if (c.op != pc::dos_op::any) {
            pc::dos_inject_fault({.drive = -1, .op = c.op, .code = c.code, .count = 1});
        }
        const auto r = edit(script{}
                                .text("KEEP")
                                .keys({keys::f4, yes})
                                .text(c.name)
                                .keys({keys::enter, ok, keys::esc})
                                .keys(no));
        // Keys: KEEP, F4, YES, the name, Enter; the box is there before OK.
        const std::size_t box = 7 + std::string(c.name).size();
        ASSERT_GT(r.size(), box + 1);
        EXPECT_TRUE(shows(r[box], "The file could not be saved:"));
        EXPECT_TRUE(shows(r[box], c.name));
        EXPECT_TRUE(shows(r[box], c.reason));
        // The page is back, the indicator blanked for the save and drawn again.
        EXPECT_EQ(text_of(r[box + 1].page, 1, 1, 4), "KEEP");
        EXPECT_EQ(char_of(r[box + 1].page, 1, 25), 0xA9);
        EXPECT_TRUE(shows(r.back(), " Save File ")); // F4 gave the page its name
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"ART"});
    }
}

TEST_F(file_commands_test, a_failed_save_at_esc_keeps_the_editor_open) {
    script s = load_logo();
    s.text("Z").keys({keys::esc, yes, ok}).text("W").keys({keys::esc}).keys(no);
    // The load only reads: the fault meets the save.
    pc::dos_inject_fault({.drive = 2, .op = pc::dos_op::write, .code = CE_WRITE_FAULT, .count = 1});
    const auto r = edit(s);
    const wait_record& after = r[r.size() - 2];
    EXPECT_EQ(text_of(after.page, 1, 1, 2), "ZW");
    EXPECT_EQ(attr_of(after.page, 2, 1), 0x07); // not the 0Fh of the save
    EXPECT_EQ(file("ART/LOGO.SCN"), logo);
}

} // namespace
} // namespace b800::test

namespace b800::test {
namespace {

// The host lets the owner of a writable folder rename over a read-only file, so only the
// save's own check keeps the file. Root may write anything: the save runs in a child that has
// dropped to an unprivileged user.
TEST_F(file_commands_test, a_save_over_a_read_only_file_is_refused_and_leaves_it) {
    constexpr uid_t nobody = 65534;
    const std::filesystem::path locked = dir.root() / "ART" / "LOGO.SCN";
    if (geteuid() == 0) {
        ASSERT_EQ(chown(dir.root().c_str(), nobody, nobody), 0);
        ASSERT_EQ(chown((dir.root() / "ART").c_str(), nobody, nobody), 0);
        ASSERT_EQ(chown(locked.c_str(), nobody, nobody), 0);
    }
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) {
            _exit(2);
        }
        script s = load_logo();
        s.text("Z").keys({keys::f3, yes, ok, keys::esc}).keys(no);
        const auto r = edit(s);
        const std::size_t box = s.codes.size() - 4; // waiting for OK
        EXPECT_TRUE(r.size() > box && shows(r[box], "The file is read-only."));
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(file("ART/LOGO.SCN"), logo);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"ART"});
}

} // namespace
} // namespace b800::test

namespace b800::test {
namespace {

// The page stays as it was, so it keeps its name: F3 goes on saving where it did before, not
// to the file that could not be read.
TEST_F(file_commands_test, a_failed_load_says_why_and_keeps_the_pages_name) {
    pc::dos_inject_fault({.drive = -1, .op = pc::dos_op::read, .code = CE_READ_FAULT});
    script s;
    s.text("AB").keys({keys::f4, yes}).text("KEEP.SCN").keys({keys::enter});
    s.keys({keys::f2, yes}).text("\\a").keys({keys::enter}).text("l").keys({keys::enter});
    const std::size_t box = s.codes.size();
    s.keys({ok, keys::f3, yes, keys::esc}).keys(no);
    const auto r = edit(s);
    ASSERT_GT(r.size(), box + 2);
    EXPECT_TRUE(shows(r[box], "The file could not be loaded:"));
    EXPECT_TRUE(shows(r[box], "LOGO.SCN"));
    EXPECT_TRUE(shows(r[box], "The file could not be read."));
    EXPECT_EQ(text_of(r[box + 1].page, 1, 1, 2), "AB");
    EXPECT_TRUE(shows(r[box + 2], " Save File ")); // F3 knows the name: no name entry
    EXPECT_EQ(text_of(file("KEEP.SCN"), 1, 1, 2), "AB");
    EXPECT_EQ(file("ART/LOGO.SCN"), logo);
}

} // namespace
} // namespace b800::test

namespace b800::test {
namespace {

// Only a regular file of one link is replaced by a save: anything else under the typed name is
// refused with its reason before the question whether to replace it, and stays as it was.
TEST_F(file_commands_test, a_save_over_what_is_no_file_of_one_link_is_refused_before_the_question) {
    const std::filesystem::path root = dir.root();
    std::filesystem::create_symlink(root / "ART" / "LOGO.SCN", root / "LINK.SCN");
    std::filesystem::create_hard_link(root / "ART" / "LOGO.SCN", root / "HARD.SCN");
    ASSERT_EQ(::mkfifo((root / "FIFO.SCN").c_str(), 0600), 0);
    const int sock = make_socket(root / "SOCK.SCN");
    ASSERT_GE(sock, 0);
    struct refused {
        const char* name;
        const char* reason;
    };
    std::vector<refused> cases = {
        {"LINK.SCN", "It is a symbolic link: save to the file it leads to."},
        {"HARD.SCN", "It has other hard links, which a save would split."},
        {"FIFO.SCN", "It is a pipe (FIFO), not a file."},
        {"SOCK.SCN", "It is a socket, not a file."},
    };
    if (::mknod((root / "DEV.SCN").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
        cases.push_back({"DEV.SCN", "It is a device, not a file."});
    }
    const std::vector<std::string> before = dir.entries();
    for (const refused& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_machine({pc::adapter_kind::vga, 3, false, {{'C', root.string()}}});
        const auto r = edit(script{}
                                .text("KEEP")
                                .keys({keys::f4, yes})
                                .text(c.name)
                                .keys({keys::enter, ok, keys::esc})
                                .keys(no));
        const std::size_t box = 7 + std::string(c.name).size();
        ASSERT_GT(r.size(), box);
        EXPECT_TRUE(shows(r[box], "The file could not be saved:"));
        EXPECT_TRUE(shows(r[box], c.reason));
        EXPECT_FALSE(std::any_of(r.begin(), r.end(),
                                 [](const wait_record& w) { return shows(w, "Replace it?"); }));
        EXPECT_EQ(dir.entries(), before);
    }
    ::close(sock);
    EXPECT_EQ(file("ART/LOGO.SCN"), logo);
    EXPECT_TRUE(std::filesystem::is_symlink(root / "LINK.SCN"));
    EXPECT_EQ(std::filesystem::hard_link_count(root / "HARD.SCN"), 2u);
}

// When the disk does not confirm the folder after the rename, the page is in its file all the
// same: the user is told that it may not survive a power cut, not that it was not saved.
TEST_F(file_commands_test, a_failed_folder_sync_says_the_page_is_saved_but_may_not_last) {
    script s = load_logo();
    s.text("Z").keys({keys::f3, yes});
    const std::size_t box = s.codes.size();
    s.keys({ok, keys::esc}).keys(no);
    pc::dos_inject_fault({.drive = 2, .op = pc::dos_op::sync, .code = CE_WRITE_FAULT});
    const auto r = edit(s);
    ASSERT_GT(r.size(), box);
    EXPECT_TRUE(shows(r[box], "The page is saved, but may not survive a power cut:"));
    EXPECT_TRUE(shows(r[box], "LOGO.SCN"));
    EXPECT_FALSE(shows(r[box], "could not be saved"));
    EXPECT_EQ(char_of(file("ART/LOGO.SCN"), 1, 1), 'Z');
}

// A page file's mode stays what it was, whatever the umask.
TEST_F(file_commands_test, a_save_keeps_the_files_mode) {
    const std::filesystem::path logo_path = dir.root() / "ART" / "LOGO.SCN";
    ASSERT_EQ(::chmod(logo_path.c_str(), 0600), 0);
    const mode_t mask = ::umask(022);
    script s = load_logo();
    s.text("Z").keys({keys::f3, yes, keys::esc}).keys(no);
    edit(s);
    ::umask(mask);
    struct stat info {};
    ASSERT_EQ(::stat(logo_path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(char_of(file("ART/LOGO.SCN"), 1, 1), 'Z');
}

} // namespace
} // namespace b800::test
