// The painter's and the tour's data files: the current directory first, then each data folder
// in turn; nothing when none has the file.
#include "app_support/data_files.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "b800/pc/dos.h"
#include "painter_fixture.h"

namespace b800::test {
namespace {

TEST(data_files, the_current_directory_then_the_folders_in_order) {
    scratch_dir dir;
    // C: is the scratch folder, made the current directory; D: holds the whole host, so that
    // the folders are reachable.
    fresh_machine({pc::adapter_kind::vga, 3, false, {{'C', dir.root().string()}, {'D', "/"}}});
    dos_set_drive(2);
    ASSERT_EQ(dos_get_drive(), 2);
    ASSERT_EQ(dos_chdir("C:\\"), 0);
    const std::string first = (dir.root() / "first").string();
    const std::string second = (dir.root() / "second").string();
    const std::array<std::string, 2> folders = {first, second};
    dir.write("second/both.hlp", "2");
    dir.write("first/both.hlp", "1");
    dir.write("second/later.hlp", "2");
    dir.write("here.hlp", "0");
    dir.write("first/here.hlp", "1");

    EXPECT_EQ(find_data_file("both.hlp", folders), first + "/both.hlp");
    EXPECT_EQ(find_data_file("later.hlp", folders), second + "/later.hlp");
    EXPECT_EQ(find_data_file("here.hlp", folders), "here.hlp");
    EXPECT_EQ(find_data_file("none.hlp", folders), "");
    EXPECT_EQ(find_data_file("both.hlp", {}), "");
}

} // namespace
} // namespace b800::test
