#include <string>

#include "b800/input/keys.h"
#include "painter/program_entry.h"
#include "painter_fixture.h"

namespace b800::test {
namespace {

constexpr std::uint16_t key_a = 0x1E61;
constexpr std::uint16_t key_b = 0x3062;

// The editor's first wait: a cleared page with only the indicator in it.
void expect_editor_page(const wait_record& r) {
    EXPECT_NE(r.wait, "getch");
    EXPECT_EQ(char_of(r.page, 1, 25), 0xA9);
    EXPECT_EQ(text_of(r.page, 1), std::string(80, ' '));
    EXPECT_EQ(text_of(r.page, 25, 2), std::string(79, ' '));
}

// Starts a machine whose drive C: is `root`, so the program finds its images there.
void start_in(const std::filesystem::path& root) {
    fresh_machine({pc::adapter_kind::vga, 3, false, {{'C', root.string()}}});
}

TEST(program_entry, shows_each_start_image_until_a_key) {
    scratch_dir dir;
    dir.write("intro.scn", pattern_page(1));
    dir.write("disclaim.scn", pattern_page(2));
    start_in(dir.root());
    key_waits waits{key_a, key_b, keys::esc};
    EXPECT_EQ(b800::main(), 0);
    ASSERT_EQ(waits.records().size(), 3u);
    EXPECT_EQ(waits.records()[0].wait, "getch");
    EXPECT_EQ(waits.records()[0].page, pattern_page(1));
    EXPECT_EQ(waits.records()[1].wait, "getch");
    EXPECT_EQ(waits.records()[1].page, pattern_page(2));
    expect_editor_page(waits.records()[2]);
    EXPECT_EQ(keys_left(), 0u);
}

TEST(program_entry, missing_images_leave_the_screen_but_still_take_two_keys) {
    scratch_dir dir;
    start_in(dir.root());
    write_colour_page(pattern_page(4));
    key_waits waits{key_a, key_b};
    const std::string nowhere = dir.path("no such folder");
    show_start_images({&nowhere, 1});
    ASSERT_EQ(waits.records().size(), 2u);
    EXPECT_EQ(waits.records()[0].page, pattern_page(4));
    EXPECT_EQ(waits.records()[1].page, pattern_page(4));
    EXPECT_EQ(keys_left(), 0u);
}

// The current directory first, then the folders in order: each image from the first place
// that has it.
TEST(program_entry, start_images_come_from_the_current_directory_then_the_data_folders) {
    scratch_dir dir;
    for (const char* folder : {"first", "second"}) {
        std::filesystem::create_directories(dir.root() / folder);
    }
    dir.write("intro.scn", pattern_page(1));
    dir.write("first/intro.scn", pattern_page(2));
    dir.write("second/disclaim.scn", pattern_page(3));
    dir.write("second/intro.scn", pattern_page(4));
    start_in(dir.root());
    key_waits waits{key_a, key_b};
    const std::string folders[] = {dir.path("first"), dir.path("second")};
    show_start_images(folders);
    ASSERT_EQ(waits.records().size(), 2u);
    EXPECT_EQ(waits.records()[0].page, pattern_page(1));
    EXPECT_EQ(waits.records()[1].page, pattern_page(3));
}

TEST(program_entry, an_extended_key_at_the_first_image_also_ends_the_second_wait) {
    scratch_dir dir;
    dir.write("intro.scn", pattern_page(1));
    dir.write("disclaim.scn", pattern_page(2));
    start_in(dir.root());
    key_waits waits{keys::right, keys::esc};
    EXPECT_EQ(b800::main(), 0);
    ASSERT_EQ(waits.records().size(), 2u);
    EXPECT_EQ(waits.records()[0].page, pattern_page(1));
    expect_editor_page(waits.records()[1]);
    // The scan code went to the second wait, not to the editor: its cursor is still at (1, 1).
    EXPECT_EQ(waits.records()[1].cursor.col, 1);
}

// Started from a folder of the user's, the painter finds the images it ships in its data
// folder: the installed one, or the build tree's copy. Drive D: holds the whole host, as a
// program's drives do, so that the data folder is reachable.
TEST(program_entry, shows_the_shipped_start_images_from_any_folder) {
    scratch_dir dir;
    fresh_machine({pc::adapter_kind::vga, 3, false, {{'C', dir.root().string()}, {'D', "/"}}});
    key_waits waits{key_a, key_a, keys::esc};
    EXPECT_EQ(b800::main(), 0);
    ASSERT_EQ(waits.records().size(), 3u);

    std::string intro;
    std::string disclaim;
    for (int row = 1; row <= 25; ++row) {
        intro += text_of(waits.records()[0].page, row) + "\n";
        disclaim += text_of(waits.records()[1].page, row) + "\n";
    }
    EXPECT_NE(intro.find("b800paint"), std::string::npos) << intro;
    EXPECT_NE(intro.find("Esc"), std::string::npos) << intro;
    EXPECT_NE(disclaim.find("b800 developers"), std::string::npos) << disclaim;
    EXPECT_NE(disclaim.find("WITHOUT WARRANTY"), std::string::npos) << disclaim;
    EXPECT_NE(waits.records()[0].page, waits.records()[1].page);
}

} // namespace
} // namespace b800::test
