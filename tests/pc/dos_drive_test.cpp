// Drives, current directories and where names lead.
#include <algorithm>
#include <stdexcept>

#include "dos_test_tree.h"

namespace b800::test {
namespace {

// The process's current directory as a DOS current directory: no leading '\', '\' between.
std::string process_directory_as_dos() {
    std::string text = fs::current_path().string().substr(1);
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

// Adds what the path tests need: a two-level directory on C:, a directory on A: that shares the
// name SUB, and a plain file that chdir must refuse and name lookup must find in another case.
class dos_drives : public dos_tree {
  protected:
    void SetUp() override {
        // The base step comes first because it gives a and c their values and creates both
        // directories. It also starts the machine, so what is added below must be seen by a
        // machine already running.
        dos_tree::SetUp();
        fs::create_directories(c / "WORK" / "SUB");
        fs::create_directories(a / "SUB");
        write_file(c / "WORK" / "README.TXT", "");
    }
};

TEST_F(dos_drives, select_and_get_the_default_drive) {
    EXPECT_EQ(dos_get_drive(), drive_c);
    struct row {
        int select;
        int expected;
    };
    // The rows run in order and share one machine. A refused row therefore expects the drive
    // chosen before it: 3 leaves B: selected, and -1 and 26 leave F:.
    const row table[] = {
        {drive_a, drive_a},
        {drive_b, drive_b},
        {3, drive_b} /* D: unmapped */,
        {drive_f, drive_f} /* no disk, still selectable */,
        {-1, drive_f},
        {26, drive_f},
        {drive_c, drive_c},
    };
    for (const auto& r : table) {
        // The result is 26 for refused selections as well, so only dos_get_drive shows whether the
        // choice took effect.
        EXPECT_EQ(dos_set_drive(r.select), 26);
        EXPECT_EQ(dos_get_drive(), r.expected) << "after selecting " << r.select;
    }
    for (int d = -1; d <= 26; ++d) {
        bool mapped = d == drive_a || d == drive_b || d == drive_c || d == drive_f;
        EXPECT_EQ(dos_drive_exists(d), mapped) << "drive " << d;
    }
}

TEST_F(dos_drives, default_map_is_c_on_the_host_root_in_the_process_directory) {
    fresh_machine();
    EXPECT_EQ(dos_get_drive(), drive_c);
    for (int d = 0; d < 26; ++d) {
        EXPECT_EQ(dos_drive_exists(d), d == drive_c);
    }
    // Drive 0 means the default drive here, and 1 means A:. dos_set_drive and dos_get_drive count
    // from 0 for A: instead.
    EXPECT_EQ(cwd_of(0), process_directory_as_dos());
    EXPECT_EQ(dos_host_path("intro.scn"), (fs::current_path() / "intro.scn").string());
    EXPECT_EQ(dos_host_path("C:\\"), "/");

    // With a map, the drive whose root holds the process's directory is the default, there.
    pc::machine_config config;
    // The second letter is lower case on purpose: it must still become D:, number 3. The root of
    // A: is a temporary folder that does not hold the process's directory, so A: starts at its own
    // root.
    config.drives = {{'A', a.string()}, {'d', "/"}};
    fresh_machine(config);
    EXPECT_EQ(dos_get_drive(), 3);
    EXPECT_EQ(cwd_of(0), process_directory_as_dos());
    EXPECT_EQ(cwd_of(1), "");
}

TEST_F(dos_drives, bad_drive_maps_are_refused_and_the_previous_machine_stays) {
    pc::machine& before = pc::current();
    // A mark in text memory. The address alone would not show that a refused start had cleared or
    // reset the machine in place.
    before.text_memory(pc::colour_segment)[0] = 'X';
    const int drive = dos_get_drive();
    // One mapping has a letter that is no drive letter, the other an empty root.
    for (const pc::drive_mapping& bad :
         {pc::drive_mapping{'1', "/tmp"}, pc::drive_mapping{'A', ""}}) {
        pc::machine_config config;
        config.drives = {bad};
        EXPECT_THROW(fresh_machine(config), std::invalid_argument);
        EXPECT_EQ(&pc::current(), &before);
        EXPECT_EQ(pc::current().text_memory(pc::colour_segment)[0], 'X');
        EXPECT_EQ(dos_get_drive(), drive);
    }
}

TEST_F(dos_drives, chdir_takes_dos_and_host_paths_and_stays_at_the_root) {
    struct row {
        std::string path;
        int result;
        std::string cwd_after;
    };
    // Each row starts from the directory the row before it left, so the order matters. A refused
    // row repeats the previous directory, which shows that a failed chdir moves nothing.
    const row table[] = {
        {"C:\\WORK", 0, "WORK"},
        {"SUB", 0, "WORK\\SUB"},
        {"..", 0, "WORK"},
        {"\\", 0, ""},
        {"..", 0, ""}, // at the root already
        {"C:\\..\\..\\WORK\\.\\SUB", 0, "WORK\\SUB"},
        {"c:/work", 0, "WORK"}, // case of the host's names, '/' as separator
        {"NOPE", -1, "WORK"},
        {"README.TXT", -1, "WORK"}, // a file
        {"", -1, "WORK"},
        {"D:\\", -1, "WORK"},
        {(c / "WORK" / "SUB").string(), 0, "WORK\\SUB"},
        {(c / "WORK" / ".." / "..").string(), -1, "WORK\\SUB"}, // outside every drive
        {c.string(), 0, ""},
    };
    for (const auto& r : table) {
        EXPECT_EQ(dos_chdir(r.path.c_str()), r.result) << "chdir " << r.path;
        EXPECT_EQ(cwd_of(0), r.cwd_after) << "after chdir " << r.path;
    }
    EXPECT_EQ(pc::dos_critical_count(), 0u);
}

TEST_F(dos_drives, each_drive_keeps_its_own_current_directory) {
    // Both drives get a current directory named SUB at different depths, so a mix-up between them
    // would show in the text.
    ASSERT_EQ(dos_chdir("C:\\WORK\\SUB"), 0);
    ASSERT_EQ(dos_chdir("A:SUB"), 0); // relative to A:'s own current directory
    EXPECT_EQ(dos_get_drive(), drive_c) << "chdir does not select the drive";
    dos_set_drive(drive_a);
    EXPECT_EQ(cwd_of(0), "SUB");
    EXPECT_EQ(cwd_of(3), "WORK\\SUB");
    EXPECT_EQ(cwd_of(2), "");
    ASSERT_EQ(dos_chdir((c / "WORK").c_str()), 0); // a host path changes the drive it is on
    EXPECT_EQ(cwd_of(3), "WORK");
    EXPECT_EQ(cwd_of(0), "SUB");
    // A bare name follows the selected drive, now A:, while C:x.scn follows C:'s own directory
    // although C: is not selected.
    EXPECT_EQ(dos_host_path("x.scn"), (a / "SUB" / "x.scn").string());
    EXPECT_EQ(dos_host_path("C:x.scn"), (c / "WORK" / "x.scn").string());
}

TEST_F(dos_drives, get_cwd_keeps_within_the_buffer_size) {
    ASSERT_EQ(dos_chdir("C:\\WORK\\SUB"), 0);
    char text[16];
    std::fill(std::begin(text), std::end(text), 'z');
    EXPECT_EQ(dos_get_cwd(0, text, 9), 0); // "WORK\SUB" and its terminator
    EXPECT_STREQ(text, "WORK\\SUB");
    // One byte too few: the text is 8 characters and the terminator makes 9. The call must give an
    // empty string, not a shortened path. The 'O' left over from the first call proves that only
    // text[0] was touched.
    EXPECT_EQ(dos_get_cwd(0, text, 8), -1);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(text[1], 'O') << "nothing written past the empty string";
    EXPECT_EQ(dos_get_cwd(0, text, 0), -1);
    EXPECT_EQ(dos_get_cwd(0, nullptr, 16), -1);
    // Counting from 1, 4 is D:, 6 is F: and 27 lies one past Z:.
    EXPECT_EQ(dos_get_cwd(4, text, sizeof text), -1); // D: is not mapped
    EXPECT_EQ(dos_last_error(), DOSERR_INVALID_DRIVE);
    EXPECT_EQ(dos_get_cwd(6, text, sizeof text), -1); // F: has no disk
    EXPECT_EQ(dos_get_cwd(27, text, sizeof text), -1);
    EXPECT_EQ(pc::dos_critical_count(), 0u);
}

TEST_F(dos_drives, names_map_to_host_paths) {
    ASSERT_EQ(dos_chdir("C:\\WORK"), 0);
    struct row {
        std::string name;
        std::string host;
    };
    // Directories and files that exist take the host's spelling, while a last part that does not
    // exist keeps the caller's: C:\work\sub\New.Scn becomes WORK/SUB/New.Scn under c. An empty
    // result means that no drive holds the name.
    const row table[] = {
        {"A:\\X.SCN", (a / "X.SCN").string()},
        {"A:/SUB/x.scn", (a / "SUB" / "x.scn").string()},
        {"x.scn", (c / "WORK" / "x.scn").string()},
        {"readme.txt", (c / "WORK" / "README.TXT").string()}, // matched without regard to case
        {"C:\\work\\sub\\New.Scn", (c / "WORK" / "SUB" / "New.Scn").string()},
        {"..\\..\\..\\x.scn", (c / "x.scn").string()},
        {"\\x.scn", (c / "x.scn").string()},
        {"C:", (c / "WORK").string()},
        {"F:\\x.scn", (f / "x.scn").string()},
        {(b / "x.scn").string(), (b / "x.scn").string()},
        {(b / "sub" / ".." / "x.scn").string(), (b / "x.scn").string()},
        {(base / "bb" / "x.scn").string(), ""}, // near b, but outside it
        {"/nowhere/x.scn", ""},
        {"D:x.scn", ""},
    };
    for (const auto& r : table) {
        EXPECT_EQ(dos_host_path(r.name.c_str()), r.host) << "name " << r.name;
    }
    EXPECT_EQ(dos_host_path(nullptr), "");
}

TEST_F(dos_drives, host_paths_belong_to_the_longest_root_holding_them) {
    pc::machine_config config;
    // The root of E: holds the root of A:, so a path below a fits both drives. C: is not mapped
    // here, which leaves paths below c to E: alone.
    config.drives = {{'E', base.string()}, {'A', a.string()}};
    fresh_machine(config);
    ASSERT_EQ(dos_chdir((a / "SUB").c_str()), 0);
    EXPECT_EQ(cwd_of(1), "SUB");
    // The change was made on A: only. Had the shorter root won, E: would now report a\SUB.
    EXPECT_EQ(cwd_of(5), "");
    ASSERT_EQ(dos_chdir((c / "WORK").c_str()), 0);
    EXPECT_EQ(cwd_of(5), "c\\WORK");
}

} // namespace
} // namespace b800::test
