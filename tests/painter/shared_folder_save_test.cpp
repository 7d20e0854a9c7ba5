// Saves into a folder other users may write, sticky as /tmp or plain: what another user planted
// there is never written through, and a link under the page's own name is not replaced.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "painter/screen_file.h"
#include "painter_fixture.h"
#include "support/other_user.h"

namespace b800::test {
namespace {

namespace fs = std::filesystem;

class shared_folder_save : public headless, public ::testing::WithParamInterface<bool> {
  protected:
    scratch_dir dir;
};

TEST_P(shared_folder_save, never_writes_through_what_another_user_planted) {
    ::chmod(dir.root().c_str(), 0711); // the other user may reach the shared folder
    const fs::path shared = dir.root() / "shared";
    make_shared_folder(shared, GetParam());
    dir.write("victim", std::string("the user's own file"));
    dir.write("shared/pic.scn", pattern_page(1));
    const fs::path victim = dir.root() / "victim";
    // The names a save of fixed temporary names would use, and the page's own name.
    const std::vector<std::string> planted = {"pic.scn.$$$", "PIC.SCN.$$$", "new.scn.$$$",
                                              "pic.scn.save.$$$", "linked.scn"};
    ASSERT_EQ(as_nobody([&] {
                  bool all = true;
                  for (const std::string& name : planted) {
                      all = ::symlink(victim.c_str(), (shared / name).c_str()) == 0 && all;
                  }
                  return all;
              }),
              0);
    write_colour_page(pattern_page(2));
    EXPECT_EQ(screen_save((shared / "pic.scn").c_str(), read_colour_page()), 1);
    EXPECT_EQ(screen_save((shared / "new.scn").c_str(), read_colour_page()), 1);
    EXPECT_EQ(screen_save((shared / "linked.scn").c_str(), read_colour_page()), -1);

    const std::vector<std::uint8_t> left = dir.read("victim");
    EXPECT_EQ(std::string(left.begin(), left.end()), "the user's own file");
    EXPECT_FALSE(fs::is_symlink(shared / "pic.scn"));
    EXPECT_EQ(dir.read("shared/pic.scn"), bytes_of(pattern_page(2)));
    EXPECT_EQ(dir.read("shared/new.scn"), bytes_of(pattern_page(2)));
    for (const std::string& name : planted) {
        EXPECT_TRUE(fs::is_symlink(shared / name)) << name;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()),
              static_cast<long>(planted.size() + 2))
        << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(folders, shared_folder_save, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "sticky" : "plain"; });

} // namespace
} // namespace b800::test
