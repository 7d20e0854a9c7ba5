#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "b800/dialog/file_picker.h"
#include "b800/input/keys.h"
#include "b800/pc/dos.h"
#include "b800/pc/dos_fault.h"
#include "b800/pc/heap.h"
#include "dialog_fixture.h"
#include "examples/maintest22.h"

namespace b800::test {
namespace {

constexpr int drive_a = 0, drive_c = 2;

// Drives A:, B:, C: and F: on directories of a scratch tree. C: holds upper-case, long,
// hidden, digit and special names; A: a subdirectory.
class xdir_test : public dialog_test {
  protected:
    void SetUp() override {
        root_.write("c/README.SCN", "readme");
        root_.write("c/logo.scn", "logo");
        root_.write("c/notes.txt", "notes");
        root_.write("c/.hidden.scn", "hidden");
        root_.write("c/a_very_long_file_name_here.scn", "long");
        root_.write("c/1st.scn", "first");
        root_.write("c/ART/LOGO.SCN", "art logo");
        root_.write("c/ART/sketches/s.scn", "s");
        root_.write("c/.git/config.scn", "git");
        fs::create_directories(root_.root() / "c/2dir");
        fs::create_directories(root_.root() / "c/ART/9lives");
        ::mkfifo((root_.root() / "c/pipe.scn").c_str(), 0600);
        fs::create_symlink("/dev/null", root_.root() / "c/null.scn");
        root_.write("a/SUB/logo.scn", "a logo");
        fs::create_directories(root_.root() / "b");
        root_.write("f/f.scn", "f");
        start({});
    }

    // `extra` adds drives to the map, such as one whose directory does not exist.
    void start(std::vector<pc::drive_mapping> extra) {
        pc::machine_config config;
        config.drives = {{'A', host("a")}, {'B', host("b")}, {'C', host("c")}, {'F', host("f")}};
        config.drives.insert(config.drives.end(), extra.begin(), extra.end());
        fresh_machine(config);
        init_qwrite();
    }

    std::string host(const std::string& name) const { return (root_.root() / name).string(); }

    static std::string cwd_of(int drive) {
        char text[256];
        return dos_get_cwd(drive + 1, text, sizeof text) == 0 ? std::string(text) : "<fail>";
    }

    // The picker's interior (columns 20-49, rows 10-19), each row without trailing blanks.
    static std::vector<std::string> listing() {
        std::vector<std::string> rows;
        for (int r = 10; r <= 19; ++r) {
            std::string s = row_text(r, 20, 30);
            s.erase(s.find_last_not_of(' ') + 1);
            if (!s.empty()) {
                rows.push_back(s);
            }
        }
        return rows;
    }

    // The whole screen, one line a row.
    static std::string screen() {
        std::string s;
        for (int r = 1; r <= 25; ++r) {
            s += row_text(r) + "\n";
        }
        return s;
    }

    // Runs the picker on `keys`; the screens seen before each key.
    std::vector<std::string> run_watching(std::vector<std::uint16_t> keys) {
        std::vector<std::string> screens;
        feed_keys(std::move(keys), [&] { screens.push_back(screen()); });
        result_ = xdir(20, 10, "*.scn", " File Open ", fname_, &attr_);
        return screens;
    }

    // Runs the picker on `keys`; the listings seen before each key.
    std::vector<std::vector<std::string>> run(std::vector<std::uint16_t> keys,
                                              const char* filespec = "*.scn") {
        std::vector<std::vector<std::string>> seen;
        feed_keys(std::move(keys), [&] { seen.push_back(listing()); });
        result_ = xdir(20, 10, filespec, " File Open ", fname_, &attr_);
        return seen;
    }

    scratch_dir root_;
    char fname_[xdir_path_size] = "unchanged";
    char attr_ = 0;
    int result_ = -1;
};

std::vector<std::uint16_t> then_keys(std::vector<std::uint16_t> a,
                                     const std::vector<std::uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::uint16_t> typed(const std::string& text, std::uint16_t last = keys::enter) {
    std::vector<std::uint16_t> k;
    for (char c : text) {
        k.push_back(key(c));
    }
    k.push_back(last);
    return k;
}

TEST_F(xdir_test, lists_drives_directories_and_matching_files_in_order) {
    print(1, 9, "beneath the picker");
    const std::string before = row_text(9) + row_text(15);
    std::string frame_row;
    std::vector<std::vector<std::string>> seen;
    std::uint8_t highlight = 0, entry = 0, frame = 0;
    feed_keys({keys::esc}, [&] {
        frame_row = row_text(9, 19, 32);
        seen.push_back(listing());
        highlight = attr_at(20, 10);
        entry = attr_at(20, 11);
        frame = attr_at(19, 10);
    });
    result_ = xdir(20, 10, "*.scn", " File Open ", fname_, &attr_);
    EXPECT_NE(frame_row.find(" File Open "), std::string::npos);
    EXPECT_EQ(static_cast<std::uint8_t>(frame_row[0]), 0xDA);
    const std::vector<std::string> expected = {
        "<a>", "<b>", "<c>", "<f>", "\\2dir", "\\art",
        // A digit name after the directories; a long name cut to 19; lower case throughout.
        "1st.scn", "a_very_long_file_na", "logo.scn", "readme.scn"};
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], expected);
    EXPECT_EQ(highlight, 0x1E);
    EXPECT_EQ(entry, scr.normal); // whatever it held: here the start-up's
    EXPECT_EQ(frame, 0x1F);
    EXPECT_EQ(scr.inverse, 0x1E);
    // Esc: nothing chosen, everything as it was.
    EXPECT_EQ(result_, 0);
    EXPECT_STREQ(fname_, "");
    EXPECT_EQ(row_text(9) + row_text(15), before);
    EXPECT_EQ(dos_get_drive(), drive_c);
    EXPECT_EQ(cwd_of(drive_c), "");
}

TEST_F(xdir_test, a_chosen_file_gives_its_host_path) {
    struct pick {
        std::string typed;
        std::string path;
    };
    const std::vector<pick> cases = {
        {"r", "c/README.SCN"},                      // shown as readme.scn
        {"a_", "c/a_very_long_file_name_here.scn"}, // longer than its entry
        {"1", "c/1st.scn"},
    };
    for (const pick& p : cases) {
        SCOPED_TRACE(p.typed);
        run(typed(p.typed));
        EXPECT_EQ(result_, 1);
        EXPECT_EQ(std::string(fname_), host(p.path));
        EXPECT_EQ(attr_, FA_ARCH);
    }
}

TEST_F(xdir_test, walks_into_a_subdirectory_and_back_out) {
    const auto seen = run(then_keys(typed("\\a"), typed("l")));
    ASSERT_EQ(seen.size(), 5u);
    const std::vector<std::string> art = {"<a>",  "<b>",      "<c>",        "<f>",     "\\.",
                                          "\\..", "\\9lives", "\\sketches", "logo.scn"};
    EXPECT_EQ(seen[3], art);
    EXPECT_EQ(std::string(fname_), host("c/ART/LOGO.SCN"));
    EXPECT_EQ(cwd_of(drive_c), ""); // back where it started

    ASSERT_EQ(dos_chdir("C:\\ART"), 0);
    run(then_keys(typed("\\.."), {keys::down, keys::esc}));
    EXPECT_STREQ(fname_, "");
    EXPECT_EQ(cwd_of(drive_c), "ART");
}

TEST_F(xdir_test, a_file_on_another_drive_leaves_that_drive_where_the_user_went) {
    const auto seen = run(then_keys(then_keys(typed("<a"), typed("\\s")), typed("l")));
    EXPECT_EQ(std::string(fname_), host("a/SUB/logo.scn"));
    EXPECT_EQ(dos_get_drive(), drive_c);
    EXPECT_EQ(cwd_of(drive_c), "");
    EXPECT_EQ(cwd_of(drive_a), "SUB");
    ASSERT_GE(seen.size(), 8u);
    EXPECT_EQ(seen[6],
              (std::vector<std::string>{"<a>", "<b>", "<c>", "<f>", "\\.", "\\..", "logo.scn"}));
}

TEST_F(xdir_test, esc_after_changing_drive_restores_it) {
    run(then_keys(typed("<f"), typed("\\", keys::esc)));
    EXPECT_STREQ(fname_, "");
    EXPECT_EQ(dos_get_drive(), drive_c);
}

TEST_F(xdir_test, a_drive_without_its_disk_lists_only_the_drives) {
    start({{'G', host("no-such-dir")}});
    const auto seen = run(then_keys(typed("<g"), {keys::esc}));
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3], (std::vector<std::string>{"<a>", "<b>", "<c>", "<f>", "<g>"}));
    EXPECT_EQ(dos_get_drive(), drive_c);
}

TEST_F(xdir_test, a_path_too_long_for_the_buffer_is_not_delivered) {
    const std::string deep(200, 'd');
    root_.write("c/" + deep + "/f" + std::string(60, 'x') + ".scn", "far");
    ASSERT_EQ(dos_chdir(("C:\\" + deep).c_str()), 0);
    const auto screens = run_watching(then_keys(typed("f"), {keys::enter}));
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_NE(screens[2].find("The file's path is too long."), std::string::npos);
    EXPECT_EQ(result_, 0);
    EXPECT_STREQ(fname_, "");
    EXPECT_EQ(cwd_of(drive_c), deep); // deeper than a delivered path may be, and restored
}

// A link back up (as /usr/bin/X11 -> .) is listed like any folder but not entered again, so
// the picker cannot walk down a loop of links to the path limit.
TEST_F(xdir_test, a_folder_already_on_the_path_is_listed_but_not_entered) {
    fs::create_directory_symlink(".", root_.root() / "c/ART/x11");
    fs::create_directory_symlink("..", root_.root() / "c/ART/sketches/up");
    ASSERT_EQ(dos_chdir("C:\\ART"), 0);
    // Type-ahead to \x11, Enter, OK on the message, Esc.
    const auto screens = run_watching(then_keys(typed("\\x"), {keys::enter, keys::esc}));
    ASSERT_EQ(screens.size(), 5u);
    EXPECT_NE(screens[0].find("\\x11"), std::string::npos);
    EXPECT_NE(screens[3].find("This folder is already on the current path."), std::string::npos);
    EXPECT_NE(screens[4].find("\\sketches"), std::string::npos); // still in ART, listed again
    EXPECT_EQ(cwd_of(drive_c), "ART");
    // In ART\sketches the link to ART is refused the same way.
    ASSERT_EQ(dos_chdir("C:\\ART\\sketches"), 0);
    const auto below = run_watching(then_keys(typed("\\u"), {keys::enter, keys::esc}));
    ASSERT_EQ(below.size(), 5u);
    EXPECT_NE(below[3].find("already on the current path"), std::string::npos);
    EXPECT_EQ(cwd_of(drive_c), "ART\\sketches");
}

TEST_F(xdir_test, a_folder_that_cannot_be_entered_is_reported_and_the_picker_stays) {
    pc::dos_inject_fault({.drive = -1, .op = pc::dos_op::chdir, .code = CE_NOT_READY});
    const auto screens = run_watching(then_keys(typed("\\a"), {keys::enter, keys::esc}));
    ASSERT_EQ(screens.size(), 5u);
    EXPECT_NE(screens[3].find("The folder cannot be opened."), std::string::npos);
    EXPECT_NE(screens[4].find("readme.scn"), std::string::npos);
    EXPECT_EQ(cwd_of(drive_c), "");
}

TEST_F(xdir_test, an_error_thrown_through_the_dialog_still_restores_everything) {
    // The headless machine throws when the keys run out, here inside A:\SUB.
    feed_keys(then_keys(typed("<a"), typed("\\s")), [] {});
    const auto live = pc::heap_live_blocks();
    EXPECT_THROW(xdir(20, 10, "*.scn", "t", fname_, &attr_), std::runtime_error);
    EXPECT_EQ(dos_get_drive(), drive_c);
    EXPECT_EQ(cwd_of(drive_a), "SUB");
    EXPECT_EQ(scr.ptr, 0); // the window is closed
    EXPECT_EQ(pc::heap_live_blocks(), live);
}

TEST_F(xdir_test, the_place_cannot_be_remembered_without_memory) {
    pc::heap_fail_next(1);
    result_ = xdir(20, 10, "*.scn", "t", fname_, &attr_); // no window, no key read
    pc::heap_fail_next(0);
    EXPECT_EQ(result_, 0);
    EXPECT_STREQ(fname_, "");
}

TEST_F(xdir_test, dir_reports_the_entry_text_and_the_counts_match) {
    feed_keys(typed("r"), [] {});
    set_region(20, 10, 49, 19);
    char selection[dir_entry_size];
    char attr = 0;
    EXPECT_EQ(dir("*.scn", selection, &attr), 1);
    EXPECT_STREQ(selection, "readme.scn         ");
    EXPECT_EQ(attr, FA_ARCH);
    feed_keys({keys::esc}, [] {});
    EXPECT_EQ(dir("*.scn", selection, &attr), 0);
    EXPECT_STREQ(selection, "");

    EXPECT_EQ(file_count("*.scn"), 6); // 2dir, ART and four files
    EXPECT_EQ(file_count("*.*"), 7);   // and notes.txt; hidden names and the pipe never
    ASSERT_EQ(dos_chdir("ART"), 0);
    EXPECT_EQ(file_count("*.scn"), 5); // ., .., 9lives, sketches, LOGO.SCN
}

TEST_F(xdir_test, check_drv_tells_which_drives_can_be_selected) {
    for (int d = -1; d <= 26; ++d) {
        const bool mapped = d == 0 || d == 1 || d == 2 || d == 5;
        EXPECT_EQ(check_drv(d), mapped ? 1 : 0) << d;
        EXPECT_EQ(dos_get_drive(), drive_c);
    }
}

TEST_F(xdir_test, maintest22_lists_every_file) {
    std::vector<std::string> seen;
    std::string frame_row;
    feed_keys({keys::esc}, [&] {
        seen = listing();
        frame_row = row_text(9, 19, 32);
    });
    maintest22();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "notes.txt"), seen.end());
    EXPECT_NE(frame_row.find("File Open"), std::string::npos);
}

} // namespace
} // namespace b800::test

namespace b800::test {
namespace {

// A working directory deeper than the host names in one path: the DOS layer keeps it (never
// the root in its place), and the picker, which cannot read it, says so and moves nothing.
TEST(xdir_deep_folder, the_picker_reports_it_and_the_current_directory_stays) {
    scratch_dir root;
    const std::string component(200, 'd');
    const int start = ::open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(start, 0);
    ASSERT_EQ(::chdir(root.root().c_str()), 0);
    for (int i = 0; i < 25; ++i) {
        ASSERT_EQ(::mkdir(component.c_str(), 0700), 0);
        ASSERT_EQ(::chdir(component.c_str()), 0);
    }
    fresh_machine(); // C: is the host's root, its current directory this one
    init_qwrite();
    std::string cwd(8192, '\0');
    const bool got = dos_get_cwd(0, cwd.data(), cwd.size()) == 0;
    cwd.resize(std::strlen(cwd.c_str()));

    std::vector<std::string> screens;
    feed_keys({keys::enter}, [&] {
        std::string shown;
        for (int r = 1; r <= 25; ++r) {
            shown += row_text(r);
        }
        screens.push_back(shown);
    });
    char fname[xdir_path_size] = "x";
    char attr = 0;
    const int result = xdir(20, 10, "*.scn", " File Open ", fname, &attr);
    std::string after(8192, '\0');
    dos_get_cwd(0, after.data(), after.size());
    after.resize(std::strlen(after.c_str()));
    // Removed from the bottom up: the host cannot name the deepest folders from the top.
    for (int i = 0; i < 25; ++i) {
        ASSERT_EQ(::chdir(".."), 0);
        ASSERT_EQ(::rmdir(component.c_str()), 0);
    }
    ASSERT_EQ(::fchdir(start), 0);
    ::close(start);

    ASSERT_TRUE(got);
    EXPECT_GT(cwd.size(), 5000u);
    EXPECT_NE(cwd.find(component + "\\" + component), std::string::npos);
    EXPECT_EQ(result, 0);
    EXPECT_STREQ(fname, "");
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_NE(screens[0].find("The current folder cannot be read."), std::string::npos);
    EXPECT_EQ(after, cwd);
}

} // namespace
} // namespace b800::test
