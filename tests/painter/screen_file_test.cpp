/*
 * Round-trips page images between the colour text memory and files in a scratch folder, and checks
 * what each direction does when it fails. A save test puts a pattern on the page, passes the page
 * read back to screen_save, and compares the file's bytes; a load test goes the other way through
 * screen_load. Both calls report 1 for success and -1 for failure. The failure tests first put a
 * known page on the screen or a known file in the folder, then expect it unchanged. Listing the
 * whole folder also catches any temporary file a save leaves behind.
 */
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "b800/pc/dos_fault.h"
#include "b800/screen/screen.h"
#include "painter/screen_file.h"
#include "painter_fixture.h"

namespace b800::test {
namespace {

class screen_file_test : public headless {
  protected:
    // GoogleTest builds a new fixture for each test, so the folder starts without files from other
    // tests and a test can compare its full listing.
    scratch_dir dir;
};

TEST_F(screen_file_test, a_saved_page_loads_unchanged_and_saves_byte_identical) {
    const page_bytes original = pattern_page();
    write_colour_page(original);
    ASSERT_EQ(screen_save(dir.path("a.scn").c_str(), read_colour_page()), 1);
    EXPECT_EQ(dir.read("a.scn"), bytes_of(original));

    // A different pattern covers the page first; otherwise a load that did nothing would still
    // pass the comparison below.
    write_colour_page(pattern_page(99));
    ASSERT_EQ(screen_load(dir.path("a.scn").c_str()), 1);
    EXPECT_EQ(read_colour_page(), original);
    ASSERT_EQ(screen_save(dir.path("b.scn").c_str(), read_colour_page()), 1);
    EXPECT_EQ(dir.read("b.scn"), dir.read("a.scn"));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a.scn", "b.scn"}));
}

TEST_F(screen_file_test, short_files_leave_the_rest_black_and_long_ones_are_cut) {
    const page_bytes source = pattern_page(5);
    // The sizes sit around the edges of a 4000-byte page: empty, half a cell, one row of 80
    // two-byte cells, one byte short, exact, and 500 bytes too long.
    for (std::size_t size : {0, 1, 160, 3999, 4000, 4500}) {
        std::vector<std::uint8_t> file(size, 0x55);
        // The copy stops at the end of the source page, so in the 4500-byte file the last 500
        // bytes stay 0x55.
        std::copy_n(source.begin(), std::min(size, source.size()), file.begin());
        dir.write("part.scn", file);
        write_colour_page(pattern_page(77));
        ASSERT_EQ(screen_load(dir.path("part.scn").c_str()), 1) << size;
        const page_bytes shown = read_colour_page();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // With size 160, bytes 0 to 159 must come from the file and bytes 160 to 3999 must be
            // zero, not remains of the pattern put there before the load.
            ASSERT_EQ(shown[i], i < size ? source[i] : 0) << "size " << size << " byte " << i;
        }
    }
}

TEST_F(screen_file_test, loading_leaves_the_screen_state_and_cursor_alone) {
    init_qwrite();
    gotoxy(7, 9);
    scr.current = 0x1E;
    dir.write("p.scn", pattern_page());
    ASSERT_EQ(screen_load(dir.path("p.scn").c_str()), 1);
    EXPECT_EQ(scr.current, 0x1E);
    EXPECT_EQ(hardware_cursor().col, 7);
    EXPECT_EQ(hardware_cursor().row, 9);
}

TEST_F(screen_file_test, names_that_cannot_be_opened_fail_and_leave_the_screen) {
    const page_bytes before = pattern_page(3);
    write_colour_page(before);
    std::filesystem::create_directory(dir.root() / "sub");
    const std::string missing = dir.path("missing.scn");
    const std::string in_missing_dir = dir.path("nodir/a.scn");
    const std::string a_directory = dir.path("sub");
    // A typed null pointer is needed because a bare nullptr among the strings would keep the
    // loop's list from deducing one element type.
    const char* none = nullptr;
    for (const char* name :
         {none, "", missing.c_str(), in_missing_dir.c_str(), a_directory.c_str()}) {
        EXPECT_EQ(screen_load(name), -1) << (name ? name : "null");
    }
    // The missing name is left out here: saving to a name that does not exist yet creates the
    // file.
    for (const char* name : {none, "", in_missing_dir.c_str(), a_directory.c_str()}) {
        EXPECT_EQ(screen_save(name, read_colour_page()), -1) << (name ? name : "null");
    }
    EXPECT_EQ(read_colour_page(), before);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"sub"});
    EXPECT_TRUE(std::filesystem::is_directory(dir.root() / "sub"));
}

TEST_F(screen_file_test, a_file_that_fails_while_read_is_not_shown) {
    dir.write("bad.scn", pattern_page());
    const page_bytes before = pattern_page(3);
    write_colour_page(before);
    // The fault strikes the first load only, which is why the second one below succeeds without
    // clearing anything.
    pc::dos_inject_fault({.drive = -1, .op = pc::dos_op::read, .code = CE_READ_FAULT});
    EXPECT_EQ(screen_load(dir.path("bad.scn").c_str()), -1);
    EXPECT_EQ(read_colour_page(), before);
    // The file itself is fine: once the disk reads again it loads.
    EXPECT_EQ(screen_load(dir.path("bad.scn").c_str()), 1);
    EXPECT_EQ(read_colour_page(), pattern_page());
}

TEST_F(screen_file_test, saving_replaces_an_existing_file_without_leaving_others) {
    dir.write("pic.scn", std::vector<std::uint8_t>(100, 0x33));
    write_colour_page(pattern_page(8));
    ASSERT_EQ(screen_save(dir.path("pic.scn").c_str(), read_colour_page()), 1);
    EXPECT_EQ(dir.read("pic.scn"), bytes_of(pattern_page(8)));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"pic.scn"});
}

// DOS matches a name without regard to case when it does not exist as given, so a save under
// another case replaces the file's contents and keeps its name.
TEST_F(screen_file_test, saving_under_another_case_keeps_the_files_name) {
    // Both directions are tried, upper case on disk and lower case given, then the reverse, each
    // in its own folder so the listing holds one name.
    for (const auto& [existing, given] :
         {std::pair{"PIC.SCN", "pic.scn"}, std::pair{"logo.scn", "LOGO.SCN"}}) {
        scratch_dir here;
        here.write(existing, std::vector<std::uint8_t>(100, 0x33));
        write_colour_page(pattern_page(8));
        ASSERT_EQ(screen_save(here.path(given).c_str(), read_colour_page()), 1) << given;
        EXPECT_EQ(here.entries(), std::vector<std::string>{existing}) << given;
        EXPECT_EQ(here.read(existing), bytes_of(pattern_page(8))) << given;
    }
}

// The image is written beside the target first, so a save that fails on the way leaves the
// previous file as it was.
class failed_save : public screen_file_test, public ::testing::WithParamInterface<pc::dos_op> {};

TEST_P(failed_save, reports_failure_and_keeps_the_old_file) {
    // The old file is as long as a page, so only its contents can show whether it was replaced.
    const std::vector<std::uint8_t> old(4000, 0x5A);
    dir.write("keep.scn", old);
    write_colour_page(pattern_page());
    pc::dos_inject_fault({.drive = -1, .op = GetParam(), .code = CE_WRITE_FAULT, .count = 10});
    EXPECT_EQ(screen_save(dir.path("keep.scn").c_str(), read_colour_page()), -1);
    // Faults the save did not use up are dropped here, so none stays armed after the check.
    pc::dos_clear_faults();
    EXPECT_EQ(dir.read("keep.scn"), old);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"keep.scn"});
}

INSTANTIATE_TEST_SUITE_P(table, failed_save,
                         ::testing::Values(pc::dos_op::open, pc::dos_op::write, pc::dos_op::commit,
                                           pc::dos_op::close, pc::dos_op::rename),
                         [](const auto& info) {
                             // The returned text becomes part of the test's name, and GoogleTest
                             // requires those to be unique. An operation added to the values needs
                             // its own case, or it would share "rename" with the existing one.
                             switch (info.param) {
                             case pc::dos_op::open:
                                 return "open";
                             case pc::dos_op::write:
                                 return "write";
                             case pc::dos_op::commit:
                                 return "commit";
                             case pc::dos_op::close:
                                 return "close";
                             default:
                                 return "rename";
                             }
                         });

TEST_F(screen_file_test, a_failed_first_save_creates_no_file) {
    write_colour_page(pattern_page());
    pc::dos_inject_fault({.drive = -1, .op = pc::dos_op::write, .code = CE_WRITE_FAULT});
    EXPECT_EQ(screen_save(dir.path("new.scn").c_str(), read_colour_page()), -1);
    EXPECT_TRUE(dir.entries().empty());
}

TEST_F(screen_file_test, names_up_to_255_characters_are_saved_and_longer_ones_refused) {
    const std::filesystem::path sub = dir.root() / std::string(100, 'd');
    std::filesystem::create_directory(sub);
    // The 1 is the path separator and the 4 is ".scn". If the folder's path has 121 characters,
    // the stem gets 129, and 121 + 1 + 129 + 4 = 255. The subtraction is unsigned, so the folder's
    // path must stay below 250 characters.
    const std::size_t stem = 255 - sub.string().size() - 1 - 4;
    const std::string fits = (sub / (std::string(stem, 'p') + ".scn")).string();
    const std::string too_long = (sub / (std::string(stem + 1, 'p') + ".scn")).string();
    ASSERT_EQ(fits.size(), 255u);

    write_colour_page(pattern_page());
    EXPECT_EQ(screen_save(fits.c_str(), read_colour_page()), 1);
    EXPECT_EQ(screen_save(too_long.c_str(), read_colour_page()), -1);
    EXPECT_TRUE(std::filesystem::exists(fits));
    EXPECT_FALSE(std::filesystem::exists(too_long));
}

TEST_F(screen_file_test, the_colour_text_memory_is_used_whatever_the_adapter) {
    fresh_machine({pc::adapter_kind::mda, 7, false, {}});
    init_qwrite();
    dir.write("p.scn", pattern_page());
    ASSERT_EQ(screen_load(dir.path("p.scn").c_str()), 1);
    EXPECT_EQ(read_colour_page(), pattern_page());
    EXPECT_EQ(display_memory()[0], 0x20); // the monochrome page is not touched
}

} // namespace
} // namespace b800::test

namespace b800::test {
namespace {

// A terminal, another device or a pipe named like an image is not read: nothing blocks on it
// and the page stays.
TEST_F(screen_file_test, devices_and_pipes_are_not_images) {
    // Reads from /dev/zero never run out, so without a check of the file's type it would pass for
    // a full page of zeros.
    std::filesystem::create_symlink("/dev/zero", dir.root() / "zero.scn");
    std::filesystem::create_symlink("/dev/tty", dir.root() / "tty.scn");
    // No process opens the pipe for writing, so an ordinary blocking open for reading would hang
    // the test here.
    ASSERT_EQ(::mkfifo((dir.root() / "pipe.scn").c_str(), 0600), 0);
    const page_bytes before = pattern_page(4);
    write_colour_page(before);
    for (const char* name : {"zero.scn", "tty.scn", "pipe.scn"}) {
        EXPECT_EQ(screen_load(dir.path(name).c_str()), -1) << name;
        EXPECT_EQ(read_colour_page(), before) << name;
    }
}

} // namespace
} // namespace b800::test
