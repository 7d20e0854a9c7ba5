// Where b800paint keeps a changed page when it is killed: beside its file, else in the state
// folder, else in a file of a unique name in $TMPDIR or /tmp, always saying where or why not;
// and what it will not use or offer: a state folder or a kept file that is not the user's own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/painter_session.h"
#include "support/other_user.h"

namespace b800::test {
namespace {

namespace fs = std::filesystem;

using xterm::enter;

class painter_recovery_places : public painter_session {
  protected:
    void SetUp() override {
        painter_session::SetUp();
        // Every user may reach the scratch folder; only its own folders decide who writes.
        ::chmod(dir_.root().c_str(), 0755);
        fs::create_directories(tmpdir());
        std::filesystem::copy_file(painter_data / "intro.scn", dir_.root() / "PIC.SCN");
    }

    fs::path tmpdir() const { return dir_.root() / "tmp"; }
    fs::path state() const { return state_home() / "b800"; }

    bool shown(const std::string& text) {
        return terminal_.wait_until(
            [&] { return terminal_.screen_text().find(text) != std::string::npos; });
    }

    // Starts the painter on `name` (none: a new page, through the start screens), as nobody
    // when `unprivileged`, with TMPDIR in the scratch folder.
    void start_painter(const std::string& name, bool unprivileged) {
        const std::string dir = dir_.root().string();
        const std::string state_dir = state_home().string();
        const std::string tmp = tmpdir().string();
        terminal_.start(
            [=] {
                setenv("XDG_STATE_HOME", state_dir.c_str(), 1);
                setenv("TMPDIR", tmp.c_str(), 1);
                if (chdir(dir.c_str()) != 0) {
                    return 126;
                }
                if (unprivileged && can_be_another_user() &&
                    (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) {
                    return 125;
                }
                if (name.empty()) {
                    execl(painter_binary.c_str(), "b800paint", static_cast<char*>(nullptr));
                } else {
                    execl(painter_binary.c_str(), "b800paint", name.c_str(),
                          static_cast<char*>(nullptr));
                }
                return 127;
            },
            {{"TERM", "xterm-256color"}});
        if (name.empty()) {
            ASSERT_TRUE(wait_for_image("intro.scn")) << terminal_.screen_text();
            terminal_.send(" ");
            ASSERT_TRUE(wait_for_image("disclaim.scn")) << terminal_.screen_text();
            terminal_.send(" ");
        }
    }

    // Types on the page and kills the painter with SIGTERM; what it said on the way out.
    std::string change_and_kill() {
        keys({"KEPT PAGE"});
        EXPECT_TRUE(terminal_.wait_for_text(1, 1, "KEPT PAGE")) << terminal_.screen_text();
        terminal_.clear_output();
        kill(terminal_.pid(), SIGTERM);
        const int status = terminal_.wait_exit();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
        return terminal_.output();
    }

    // The path after "was kept in " in what the painter said, or "".
    static std::string kept_path(const std::string& said) {
        const std::string marker = "the changed page was kept in ";
        const std::size_t at = said.find(marker);
        if (at == std::string::npos) {
            return "";
        }
        const std::size_t start = at + marker.size();
        return said.substr(start, said.find_first_of("\r\n", start) - start);
    }

    static void make_read_only(const fs::path& folder) {
        fs::create_directories(folder);
        ::chmod(folder.c_str(), 0555);
    }
    static void give_to_nobody(const fs::path& folder) {
        fs::create_directories(folder);
        if (can_be_another_user()) {
            ASSERT_EQ(::chown(folder.c_str(), nobody, nobody), 0);
        }
    }
};

// Run as nobody, for whom a read-only folder really is read-only.
struct fall_back {
    const char* name;
    bool named;          // the page has a file, in a folder nobody cannot write
    bool state_writable; // the state home is nobody's
    bool tmpdir_writable;
    const char* went; // "state", "tmpdir" or "/tmp"
};

class painter_recovery_fall_backs : public painter_recovery_places,
                                    public ::testing::WithParamInterface<fall_back> {};

TEST_P(painter_recovery_fall_backs, a_page_is_kept_somewhere_and_the_painter_says_where) {
    if (!can_be_another_user()) {
        GTEST_SKIP() << "read-only folders need a user other than root's";
    }
    const fall_back c = GetParam();
    // The scratch folder, with the page's file, stays root's: nobody cannot write there.
    if (c.state_writable) {
        ASSERT_NO_FATAL_FAILURE(give_to_nobody(state_home()));
    } else {
        make_read_only(state_home());
    }
    if (c.tmpdir_writable) {
        ASSERT_NO_FATAL_FAILURE(give_to_nobody(tmpdir()));
    } else {
        make_read_only(tmpdir());
    }
    ASSERT_NO_FATAL_FAILURE(start_painter(c.named ? "PIC.SCN" : "", true));
    if (c.named) {
        ASSERT_TRUE(terminal_.wait_until(
            [&] { return terminal_.row_text(1) == image_row(dir_.root() / "PIC.SCN", 1); }));
    } else {
        ASSERT_TRUE(terminal_.wait_for_text(25, 1, "⌐")) << terminal_.screen_text();
    }
    const std::string said = change_and_kill();
    const fs::path kept = kept_path(said);
    ASSERT_FALSE(kept.empty()) << said;
    const std::string went = c.went;
    const fs::path folder = went == "state" ? state() : went == "tmpdir" ? tmpdir() : "/tmp";
    EXPECT_EQ(kept.parent_path(), folder) << said;
    EXPECT_EQ(image_row(kept, 1).substr(0, 9), "KEPT PAGE");
    struct stat info {};
    ASSERT_EQ(::lstat(kept.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_uid, nobody);
    // Each place that did not take it is named with the reason.
    if (c.named) {
        EXPECT_NE(said.find("could not be kept in " + (dir_.root() / "PIC.SCN.save").string() +
                            ": permission denied"),
                  std::string::npos)
            << said;
    }
    if (!c.state_writable) {
        EXPECT_NE(said.find("the state folder " + state().string() + " could not be made"),
                  std::string::npos)
            << said;
    }
    if (!c.tmpdir_writable) {
        EXPECT_NE(said.find("could not be kept in " + tmpdir().string() + ": permission denied"),
                  std::string::npos)
            << said;
    }
    EXPECT_EQ(image_row(dir_.root() / "PIC.SCN", 1), image_row(painter_data / "intro.scn", 1));
    if (went == "/tmp") {
        fs::remove(kept);
    }
}

INSTANTIATE_TEST_SUITE_P(
    folders, painter_recovery_fall_backs,
    ::testing::Values(fall_back{"page_folder_read_only", true, true, true, "state"},
                      fall_back{"state_folder_read_only", false, false, true, "tmpdir"},
                      fall_back{"both_read_only", true, false, true, "tmpdir"},
                      fall_back{"all_but_tmp_read_only", true, false, false, "/tmp"}),
    [](const auto& info) { return std::string(info.param.name); });

// A state folder open to every user, someone else's, or a link is not used: the page goes to
// TMPDIR, and both the start and the end say why.
TEST_F(painter_recovery_places, a_state_folder_not_the_users_own_is_neither_used_nor_trusted) {
    struct unsafe {
        const char* label;
        const char* box;  // the reason at the start
        const char* said; // the reason at the end
        bool needs_another_user;
    };
    const unsafe cases[] = {
        {"open to others", "Other users may write to it.", "other users may write to it", false},
        {"another user's", "It belongs to another user.", "it belongs to another user", true},
        {"a link", "It is a symbolic link.", "it is a symbolic link", false},
    };
    for (const unsafe& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.needs_another_user && !can_be_another_user()) {
            continue;
        }
        fs::remove_all(state_home());
        const std::string label = c.label;
        if (label == "a link") {
            fs::create_directories(dir_.root() / "elsewhere");
            fs::create_directories(state_home());
            fs::create_directory_symlink(dir_.root() / "elsewhere", state());
        } else {
            fs::create_directories(state());
            ::chmod(state().c_str(), label == "open to others" ? 0777 : 0700);
            if (label == "another user's") {
                ASSERT_EQ(::chown(state().c_str(), nobody, nobody), 0);
            }
        }
        const fs::path planted = state() / "page-1.scn.save";
        std::filesystem::copy_file(painter_data / "intro.scn", planted);
        ASSERT_NO_FATAL_FAILURE(start_painter("", false));
        ASSERT_TRUE(shown("The state folder is not used:")) << terminal_.screen_text();
        EXPECT_TRUE(shown(c.box)) << terminal_.screen_text();
        terminal_.send(enter);
        ASSERT_TRUE(terminal_.wait_for_text(25, 1, "⌐")) << terminal_.screen_text();
        EXPECT_EQ(terminal_.screen_text().find("Do you wish to restore it ?"), std::string::npos);
        const std::string said = change_and_kill();
        EXPECT_NE(said.find("the state folder " + state().string() + " is not used: " + c.said),
                  std::string::npos)
            << said;
        EXPECT_EQ(fs::path(kept_path(said)).parent_path(), tmpdir()) << said;
        EXPECT_TRUE(fs::exists(planted));
    }
}

// A NAME.save beside the page that another user planted, or that others could have changed, is
// not offered: one line says why, and the page is its own file.
TEST_F(painter_recovery_places, a_kept_file_not_the_users_own_is_not_offered) {
    const fs::path kept = dir_.root() / "PIC.SCN.save";
    const fs::path victim = dir_.root() / "victim.scn";
    std::filesystem::copy_file(painter_data / "disclaim.scn", victim);
    struct planted {
        const char* label;
        const char* reason;
        bool needs_another_user;
    };
    const planted cases[] = {
        {"symbolic link", "It is a symbolic link.", false},
        {"another user's", "It belongs to another user.", true},
        {"open to others", "Other users may write to it.", false},
    };
    for (const planted& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.needs_another_user && !can_be_another_user()) {
            continue;
        }
        fs::remove(kept);
        const std::string label = c.label;
        if (label == "symbolic link") {
            fs::create_symlink(victim, kept);
        } else {
            std::filesystem::copy_file(victim, kept);
            if (label == "another user's") {
                ASSERT_EQ(::chown(kept.c_str(), nobody, nobody), 0);
            } else {
                ::chmod(kept.c_str(), 0666);
            }
        }
        ASSERT_NO_FATAL_FAILURE(start_painter("PIC.SCN", false));
        ASSERT_TRUE(shown("A kept page is not offered:")) << terminal_.screen_text();
        EXPECT_TRUE(shown(c.reason)) << terminal_.screen_text();
        EXPECT_EQ(terminal_.screen_text().find("Do you wish to restore it ?"), std::string::npos);
        terminal_.send(enter);
        ASSERT_TRUE(terminal_.wait_until([&] {
            return terminal_.row_text(1) == image_row(dir_.root() / "PIC.SCN", 1);
        })) << terminal_.screen_text();
        keys({xterm::esc});
        ASSERT_TRUE(shown("Do you wish to save file !"));
        keys({"n"});
        expect_exit(0);
        EXPECT_TRUE(fs::exists(kept)) << "what is not ours is left where it is";
    }
}

// In a shared folder, a link planted under the name a kept page was once written first does
// not lead the page anywhere: the victim stays, and the page is kept beside its file.
TEST_F(painter_recovery_places, a_planted_link_beside_the_page_is_not_written_through) {
    const fs::path shared = dir_.root() / "shared";
    for (const bool sticky : {true, false}) {
        SCOPED_TRACE(sticky ? "sticky" : "plain");
        fs::remove_all(shared);
        make_shared_folder(shared, sticky);
        std::filesystem::copy_file(painter_data / "intro.scn", shared / "PIC.SCN");
        const fs::path victim = dir_.root() / "victim.scn";
        fs::remove(victim);
        std::filesystem::copy_file(painter_data / "disclaim.scn", victim);
        ASSERT_EQ(as_nobody([&] {
                      return ::symlink(victim.c_str(), (shared / "PIC.SCN.save.$$$").c_str()) == 0;
                  }),
                  0);
        ASSERT_NO_FATAL_FAILURE(start_painter("shared/PIC.SCN", false));
        ASSERT_TRUE(terminal_.wait_until(
            [&] { return terminal_.row_text(1) == image_row(shared / "PIC.SCN", 1); }));
        const std::string said = change_and_kill();
        EXPECT_EQ(fs::path(kept_path(said)), shared / "PIC.SCN.save") << said;
        EXPECT_EQ(image_row(victim, 1), image_row(painter_data / "disclaim.scn", 1));
        EXPECT_TRUE(fs::is_symlink(shared / "PIC.SCN.save.$$$"));
        EXPECT_FALSE(fs::is_symlink(shared / "PIC.SCN.save"));
        EXPECT_EQ(image_row(shared / "PIC.SCN.save", 1).substr(0, 9), "KEPT PAGE");
        fs::remove_all(state());
    }
}

// The question names the page, the kept file and when it was kept.
TEST_F(painter_recovery_places, the_offer_names_the_kept_file_and_its_time) {
    ASSERT_NO_FATAL_FAILURE(start_painter("PIC.SCN", false));
    ASSERT_TRUE(terminal_.wait_until(
        [&] { return terminal_.row_text(1) == image_row(dir_.root() / "PIC.SCN", 1); }));
    const fs::path kept = kept_path(change_and_kill());
    ASSERT_EQ(kept, dir_.root() / "PIC.SCN.save");
    struct stat info {};
    ASSERT_EQ(::stat(kept.c_str(), &info), 0);
    std::tm local{};
    ASSERT_NE(::localtime_r(&info.st_mtime, &local), nullptr);
    char when[32];
    ASSERT_GT(std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &local), 0u);

    ASSERT_NO_FATAL_FAILURE(start_painter("PIC.SCN", false));
    ASSERT_TRUE(shown("Do you wish to restore it ?")) << terminal_.screen_text();
    EXPECT_TRUE(shown(std::string("Kept at ") + when + " in:")) << terminal_.screen_text();
    EXPECT_TRUE(shown("PIC.SCN.save")) << terminal_.screen_text();
    terminal_.send(enter);
    EXPECT_TRUE(terminal_.wait_for_text(1, 1, "KEPT PAGE"));
    EXPECT_FALSE(fs::exists(kept));
}

} // namespace
} // namespace b800::test
