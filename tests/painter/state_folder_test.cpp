// Where kept pages go: $XDG_STATE_HOME/b800, else ~/.local/state/b800. A relative
// XDG_STATE_HOME (or HOME) is no folder of the user's and is ignored, so that a page is never
// kept in whatever folder the painter happened to start in.
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "b800/pc/last_write.h"
#include "painter_fixture.h"

namespace b800::test {
namespace {

// Sets a variable for the scope, or unsets it for nullptr, and puts back what it was.
class scoped_env {
  public:
    scoped_env(const char* name, const char* value) : name_(name) {
        if (const char* was = std::getenv(name)) {
            before_ = was;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~scoped_env() {
        if (before_) {
            ::setenv(name_, before_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    scoped_env(const scoped_env&) = delete;
    scoped_env& operator=(const scoped_env&) = delete;

  private:
    const char* name_;
    std::optional<std::string> before_;
};

TEST(state_folder, follows_the_xdg_rule_and_ignores_relative_paths) {
    const scratch_dir dir;
    const std::string home = (dir.root() / "home").string();
    const std::string state = (dir.root() / "state").string();
    std::filesystem::create_directories(home);
    // A relative name that must not be made under the current folder.
    const std::string relative = "b800-relative-state-" + std::to_string(::getpid());
    struct folder_case {
        const char* label;
        std::optional<std::string> xdg_state_home;
        std::optional<std::string> home;
        std::string folder;
    };
    const folder_case cases[] = {
        {"absolute XDG_STATE_HOME", state, home, state + "/b800"},
        {"relative XDG_STATE_HOME", relative, home, home + "/.local/state/b800"},
        {"empty XDG_STATE_HOME", std::string(), home, home + "/.local/state/b800"},
        {"no XDG_STATE_HOME", std::nullopt, home, home + "/.local/state/b800"},
        {"relative XDG_STATE_HOME and HOME", relative, relative, ""},
    };
    for (const folder_case& c : cases) {
        SCOPED_TRACE(c.label);
        const scoped_env xdg("XDG_STATE_HOME",
                             c.xdg_state_home ? c.xdg_state_home->c_str() : nullptr);
        const scoped_env home_env("HOME", c.home ? c.home->c_str() : nullptr);
        EXPECT_EQ(pc::state_folder(), c.folder);
        if (!c.folder.empty()) {
            EXPECT_TRUE(std::filesystem::is_directory(c.folder));
        }
        EXPECT_FALSE(std::filesystem::exists(relative));
    }
}

} // namespace
} // namespace b800::test
