// b800paint ended by a hang-up, a kill, an interrupt from kill, a closed terminal or
// std::terminate with a changed page keeps the page in a recovery file, and the next start
// offers it back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "b800/pc/host_internal.h"
#include "b800/pc/machine.h"
#include "b800/term/terminal.h"
#include "e2e/painter_session.h"
#include "painter/program_entry.h"
#include "painter/recovery.h"

namespace b800::test {
namespace {

namespace fs = std::filesystem;

using xterm::enter;
using xterm::f3;
using xterm::f4;

class painter_recovery : public painter_session {
  protected:
    fs::path state() const { return state_home() / "b800"; }

    bool shown(const std::string& text) {
        return terminal_.wait_until(
            [&] { return terminal_.screen_text().find(text) != std::string::npos; });
    }

    // Kills the painter with `sig`; it must die of it, saying where the page went.
    void kill_with(int sig, const fs::path& kept) {
        terminal_.clear_output();
        kill(terminal_.pid(), sig);
        const int status = terminal_.wait_exit();
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), sig);
        EXPECT_NE(terminal_.output().find("the changed page was kept in " + kept.string()),
                  std::string::npos)
            << ::testing::PrintToString(terminal_.output());
        EXPECT_FALSE(terminal_.alternate_screen());
    }

    // The painter started on the page file `name`.
    void start_on(const std::string& name) {
        const std::string dir = dir_.root().string();
        const std::string state = state_home().string();
        terminal_.start(
            [dir, state, name] {
                setenv("XDG_STATE_HOME", state.c_str(), 1);
                if (chdir(dir.c_str()) != 0) {
                    return 126;
                }
                execl(painter_binary.c_str(), "b800paint", name.c_str(),
                      static_cast<char*>(nullptr));
                return 127;
            },
            {{"TERM", "xterm-256color"}});
    }

    // The next start (on `name`, if given, which skips the start screens) asks; YES restores
    // the page.
    void restart_and_restore(const std::string& name = "") {
        if (name.empty()) {
            start();
            ASSERT_TRUE(wait_for_image("intro.scn"));
            terminal_.send(" ");
            ASSERT_TRUE(wait_for_image("disclaim.scn"));
            terminal_.send(" ");
        } else {
            start_on(name);
        }
        ASSERT_TRUE(shown(" Restore Page ")) << terminal_.screen_text();
        ASSERT_TRUE(shown("Do you wish to restore it ?"));
        terminal_.send(enter);
        ASSERT_TRUE(terminal_.wait_until(
            [&] { return terminal_.screen_text().find("Restore Page") == std::string::npos; }));
    }

    using typed_rows = std::pair<std::string, std::string>;

    // Types a row and the start of the next on the open page; `rows` are then what the
    // terminal shows of them.
    void type_two_rows(typed_rows& rows) {
        keys({"HELLO", xterm::down, "world"});
        ASSERT_TRUE(terminal_.wait_for_text(2, 6, "world"));
        rows = {terminal_.row_text(1), terminal_.row_text(2)};
    }

    // The recovery file of a new page holds exactly the two typed rows, blank below them.
    void expect_kept(const fs::path& kept, const typed_rows& rows) {
        ASSERT_TRUE(fs::exists(kept));
        ASSERT_EQ(fs::file_size(kept), 4000u);
        EXPECT_EQ(image_row(kept, 1), rows.first);
        EXPECT_EQ(image_row(kept, 2), rows.second);
        for (int row = 3; row <= 25; ++row) {
            EXPECT_EQ(image_row(kept, row), blank_row) << row;
        }
    }

    // The next start offers the kept new page; it comes back, its file goes, and the page,
    // still changed and unnamed, is left without saving.
    void expect_restored(const fs::path& kept, const typed_rows& rows) {
        ASSERT_NO_FATAL_FAILURE(restart_and_restore());
        EXPECT_TRUE(terminal_.wait_for_text(1, 1, "HELLO"));
        EXPECT_EQ(terminal_.row_text(2), rows.second);
        EXPECT_FALSE(fs::exists(kept));
        ASSERT_NO_FATAL_FAILURE(leave_without_saving());
        expect_exit(0);
    }
};

class painter_recovery_by_signal : public painter_recovery,
                                   public ::testing::WithParamInterface<int> {};

TEST_P(painter_recovery_by_signal, a_changed_new_page_is_kept_and_offered_back) {
    ASSERT_NO_FATAL_FAILURE(open_editor());
    typed_rows rows;
    ASSERT_NO_FATAL_FAILURE(type_two_rows(rows));
    const fs::path kept = state() / ("page-" + std::to_string(terminal_.pid()) + ".scn.save");
    ASSERT_NO_FATAL_FAILURE(kill_with(GetParam(), kept));
    ASSERT_NO_FATAL_FAILURE(expect_kept(kept, rows));
    expect_restored(kept, rows);
}

INSTANTIATE_TEST_SUITE_P(signals, painter_recovery_by_signal,
                         ::testing::Values(SIGHUP, SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

TEST_F(painter_recovery, a_named_page_is_kept_beside_its_file_and_restored_with_its_name) {
    ASSERT_NO_FATAL_FAILURE(open_editor());
    keys({"OLD", f4});
    ASSERT_TRUE(shown("Do you wish to save file as new name !"));
    keys({enter});
    ASSERT_TRUE(shown("Please enter new file name"));
    keys({"PIC.SCN", enter});
    ASSERT_TRUE(terminal_.wait_until([&] { return fs::exists(dir_.root() / "PIC.SCN"); }));
    ASSERT_TRUE(terminal_.wait_until(
        [&] { return terminal_.screen_text().find("new file name") == std::string::npos; }));
    keys({"NEW"});
    ASSERT_TRUE(terminal_.wait_for_text(1, 1, "OLDNEW"));
    const fs::path kept = dir_.root() / "PIC.SCN.save";
    ASSERT_NO_FATAL_FAILURE(kill_with(SIGTERM, kept));
    EXPECT_EQ(image_row(kept, 1).substr(0, 6), "OLDNEW");
    EXPECT_EQ(image_row(dir_.root() / "PIC.SCN", 1).substr(0, 6), "OLD   ");

    ASSERT_NO_FATAL_FAILURE(restart_and_restore());
    EXPECT_TRUE(terminal_.wait_for_text(1, 1, "OLDNEW"));
    EXPECT_FALSE(fs::exists(kept));
    // F3 saves under the page's own name, without asking for one.
    keys({f3});
    ASSERT_TRUE(shown(" Save File ")) << terminal_.screen_text();
    EXPECT_EQ(terminal_.screen_text().find("Save File As"), std::string::npos);
    keys({enter});
    ASSERT_TRUE(terminal_.wait_until(
        [&] { return image_row(dir_.root() / "PIC.SCN", 1).substr(0, 6) == "OLDNEW"; }));
    EXPECT_TRUE(fs::is_empty(state()));
}

// Started on the page's file, the painter offers what was kept of that page.
TEST_F(painter_recovery, a_page_opened_by_name_is_offered_what_was_kept_of_it) {
    ASSERT_NO_FATAL_FAILURE(open_editor());
    keys({"OLD", f4});
    ASSERT_TRUE(shown("Do you wish to save file as new name !"));
    keys({enter});
    ASSERT_TRUE(shown("Please enter new file name"));
    keys({"PIC.SCN", enter});
    ASSERT_TRUE(terminal_.wait_until([&] { return fs::exists(dir_.root() / "PIC.SCN"); }));
    ASSERT_TRUE(terminal_.wait_until(
        [&] { return terminal_.screen_text().find("new file name") == std::string::npos; }));
    keys({"NEW"});
    ASSERT_TRUE(terminal_.wait_for_text(1, 1, "OLDNEW"));
    ASSERT_NO_FATAL_FAILURE(kill_with(SIGHUP, dir_.root() / "PIC.SCN.save"));

    ASSERT_NO_FATAL_FAILURE(restart_and_restore("PIC.SCN"));
    EXPECT_TRUE(terminal_.wait_for_text(1, 1, "OLDNEW"));
    EXPECT_FALSE(fs::exists(dir_.root() / "PIC.SCN.save"));
    EXPECT_TRUE(fs::is_empty(state())); // the link to it went with it
}

// A hang-up with nothing changed keeps nothing: neither a new page nor one opened by name.
TEST_F(painter_recovery, an_unchanged_page_leaves_no_recovery_file_after_a_hang_up) {
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "opened by name" : "new page");
        if (named) {
            std::filesystem::copy_file(painter_data / "intro.scn", dir_.root() / "PIC.SCN");
            start_on("PIC.SCN");
            const std::string first = image_row(dir_.root() / "PIC.SCN", 1);
            ASSERT_TRUE(terminal_.wait_until([&] { return terminal_.row_text(1) == first; }));
        } else {
            ASSERT_NO_FATAL_FAILURE(open_editor());
        }
        // Moves and colour keys change nothing on the page.
        keys({xterm::down, xterm::right, xterm::f5});
        ASSERT_TRUE(terminal_.wait_until([&] { return terminal_.cursor_col() == 2; }));
        terminal_.clear_output();
        kill(terminal_.pid(), SIGHUP);
        terminal_.wait_exit();
        EXPECT_EQ(terminal_.output().find("kept"), std::string::npos) << terminal_.output();
        EXPECT_TRUE(!fs::exists(state()) || fs::is_empty(state()));
        EXPECT_FALSE(fs::exists(dir_.root() / "PIC.SCN.save"));
    }
}

// Ways out that come without a signal from outside. Standard error goes to a file: the
// terminal may be gone when the painter says where the page went.
struct unsignalled_way {
    const char* name;
    bool in_process; // the painter's code in this test program, which can call std::terminate
    int killed_by;   // 0: the painter exits with status 1
};

volatile std::sig_atomic_t terminate_asked = 0;

// b800paint's main, with a key wait that calls std::terminate once SIGUSR1 has come.
int paint_until_terminate() {
    signal(SIGUSR1, [](int) { terminate_asked = 1; });
    term::set_last_words(keep_page_now);
    return term::run("b800paint", [] {
        pc::set_key_source([keys = pc::host().key_source](const char* wait) {
            keys(wait);
            if (terminate_asked) {
                std::terminate();
            }
        });
        return b800::main(editor_options{}, true);
    });
}

class painter_recovery_unsignalled : public painter_recovery,
                                     public ::testing::WithParamInterface<unsignalled_way> {
  protected:
    fs::path said() const { return dir_.root() / "stderr.txt"; }

    void start_painter(bool in_process) {
        const std::string dir = dir_.root().string();
        const std::string state = state_home().string();
        const std::string errors = said().string();
        terminal_.start(
            [dir, state, errors, in_process] {
                setenv("XDG_STATE_HOME", state.c_str(), 1);
                // As under nohup: a closed terminal then comes only as the end of its input.
                signal(SIGHUP, SIG_IGN);
                const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                if (fd < 0 || dup2(fd, STDERR_FILENO) < 0 || chdir(dir.c_str()) != 0) {
                    return 126;
                }
                if (in_process) {
                    pc::start();
                    return paint_until_terminate();
                }
                execl(painter_binary.c_str(), "b800paint", static_cast<char*>(nullptr));
                return 127;
            },
            {{"TERM", "xterm-256color"}});
    }

    void end_painter(bool in_process) {
        if (in_process) {
            kill(terminal_.pid(), SIGUSR1);
            terminal_.send(" "); // the key wait ends and finds it asked
        } else {
            terminal_.close_terminal();
        }
    }
};

TEST_P(painter_recovery_unsignalled, a_changed_new_page_is_kept_and_offered_back) {
    const unsignalled_way way = GetParam();
    start_painter(way.in_process);
    ASSERT_TRUE(wait_for_image("intro.scn")) << terminal_.screen_text();
    terminal_.send(" ");
    ASSERT_TRUE(wait_for_image("disclaim.scn")) << terminal_.screen_text();
    terminal_.send(" ");
    ASSERT_TRUE(terminal_.wait_for_text(25, 1, "⌐")) << terminal_.screen_text();
    typed_rows rows;
    ASSERT_NO_FATAL_FAILURE(type_two_rows(rows));
    const fs::path kept = state() / ("page-" + std::to_string(terminal_.pid()) + ".scn.save");

    end_painter(way.in_process);
    const int status = terminal_.wait_exit();
    if (way.killed_by != 0) {
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), way.killed_by);
    } else {
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 1);
    }
    std::ifstream errors(said());
    const std::string text((std::istreambuf_iterator<char>(errors)), {});
    EXPECT_NE(text.find("the changed page was kept in " + kept.string()), std::string::npos)
        << text;
    ASSERT_NO_FATAL_FAILURE(expect_kept(kept, rows));
    expect_restored(kept, rows);
}

INSTANTIATE_TEST_SUITE_P(ways, painter_recovery_unsignalled,
                         ::testing::Values(unsignalled_way{"closed_terminal", false, 0},
                                           unsignalled_way{"terminate", true, SIGABRT}),
                         [](const ::testing::TestParamInfo<unsignalled_way>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace b800::test
