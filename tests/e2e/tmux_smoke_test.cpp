// b800paint inside a real tmux: tmux is the terminal, send-keys types, capture-pane reads.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "e2e/painter_session.h"

namespace b800::test {
namespace {

// A tmux server of its own (its own socket), ended with the test.
class tmux_server {
  public:
    explicit tmux_server(const std::filesystem::path& dir) : dir_(dir) {
        socket_ = "b800e2e" + std::to_string(getpid());
        std::ofstream(dir / "tmux.conf") << "set -g default-terminal tmux-256color\n"
                                         << "set -g remain-on-exit on\n"
                                         << "set -g escape-time 0\n";
    }
    ~tmux_server() { run("kill-server"); }

    // Runs one tmux command and returns what it printed; `ok` tells whether it succeeded.
    std::string run(const std::string& arguments, bool* ok = nullptr) const {
        const std::string command = "LC_ALL=C.UTF-8 tmux -u -L " + socket_ + " -f '" +
                                    (dir_ / "tmux.conf").string() + "' " + arguments + " 2>&1";
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            std::size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
                out.append(buffer, n);
            }
            const int status = pclose(pipe);
            if (ok != nullptr) {
                *ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            }
        }
        return out;
    }

    std::string pane() const { return run("capture-pane -p -t paint"); }

    bool wait_for(const std::string& text) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            if (pane().find(text) != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

  private:
    std::filesystem::path dir_;
    std::string socket_;
};

TEST(TmuxSmoke, PaintsInTmux) {
    B800_REQUIRE_PAINTER();
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "tmux is not installed";
    }
    scratch_directory dir;
    for (const char* image : {"intro.scn", "disclaim.scn"}) {
        std::filesystem::copy_file(painter_data / image, dir.root() / image);
    }
    tmux_server tmux(dir.root());
    bool ok = false;
    // Changed pages are kept in a state folder of the test's own.
    const std::string started =
        tmux.run("new-session -d -s paint -x 80 -y 25 -c '" + dir.root().string() +
                     "' -e 'XDG_STATE_HOME=" + (dir.root() / "state").string() + "' '" +
                     painter_binary + "'",
                 &ok);
    ASSERT_TRUE(ok) << started;
    ASSERT_TRUE(tmux.wait_for(image_row(dir.root() / "intro.scn", 1))) << tmux.pane();
    tmux.run("send-keys -t paint Space");
    ASSERT_TRUE(tmux.wait_for(image_row(dir.root() / "disclaim.scn", 1))) << tmux.pane();
    tmux.run("send-keys -t paint F5");
    ASSERT_TRUE(tmux.wait_for("⌐")) << tmux.pane();
    // Alt-Q, then text, then Shift-F7 (graphics character back to ■) and F8 to place it.
    tmux.run("send-keys -t paint M-q");
    tmux.run("send-keys -t paint -l 'Hi tmux'");
    tmux.run("send-keys -t paint S-F7 F8");
    ASSERT_TRUE(tmux.wait_for("┌Hi tmux■")) << tmux.pane();
    // Esc asks whether to save the painted page; N ends the program: its pane dies (its exit
    // status the pty tests check).
    tmux.run("send-keys -t paint Escape");
    ASSERT_TRUE(tmux.wait_for("Save File As")) << tmux.pane();
    tmux.run("send-keys -t paint n");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string dead;
    while (std::chrono::steady_clock::now() < until) {
        dead = tmux.run("display -p -t paint '#{pane_dead}'");
        if (dead == "1\n") {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(dead, "1\n") << tmux.pane();
}

} // namespace
} // namespace b800::test
