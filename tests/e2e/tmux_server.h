#pragma once
// A real tmux as the terminal of a test: a server of the test's own (its socket in the test's
// folder, its own configuration, no status line) with one session "paint" of 80 × 25. The test
// types into its pane with send-keys and reads it with capture-pane: the text, or every cell's
// character and colours. The server, and what runs in it, ends with the object.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/pane_cells.h"
#include "e2e/shell_command.h"

namespace b800::test {

class tmux_server {
  public:
    // `environment` (NAME=value each) is the server's, and so its panes' (see clean_environment).
    tmux_server(const std::filesystem::path& dir, const std::string& default_terminal,
                const std::vector<std::string>& environment)
        : conf_(dir / "tmux.conf") {
        std::ofstream(conf_) << "set -g default-terminal " << default_terminal << "\n"
                             << "set -g default-shell /bin/sh\n"
                             << "set -g remain-on-exit on\n"
                             << "set -g escape-time 0\n"
                             << "set -g status off\n";
        std::vector<std::string> assignments = environment;
        assignments.push_back("TMUX_TMPDIR=" + dir.string());
        prefix_ = clean_environment(assignments);
        prefix_ += " tmux -u -L b800-" + std::to_string(getpid()) + " -f " +
                   shell_quoted(conf_.string()) + " ";
    }
    ~tmux_server() { run("kill-server"); }

    tmux_server(const tmux_server&) = delete;
    tmux_server& operator=(const tmux_server&) = delete;

    // Runs one tmux command and returns what it printed; `ok` tells whether it succeeded.
    std::string run(const std::string& arguments, bool* ok = nullptr) const {
        return run_shell(prefix_ + arguments, ok);
    }

    // Starts the session, its pane running the shell command `command` in `dir`. Empty when it
    // started, else what tmux said.
    std::string start(const std::filesystem::path& dir, const std::string& command) const {
        bool ok = false;
        const std::string said = run("new-session -d -s paint -x 80 -y 25 -c " +
                                         shell_quoted(dir.string()) + " " + shell_quoted(command),
                                     &ok);
        return ok ? std::string() : "tmux new-session failed: " + said;
    }

    std::string text() const { return run("capture-pane -p -t paint"); }
    shown_page cells() const { return shown_cells(run("capture-pane -p -e -N -t paint")); }

    // Keys by tmux's names (Up, F5, M-q, C-z, Space …), separated by blanks.
    void keys(const std::string& names) const { run("send-keys -t paint " + names); }
    // Text typed as it stands.
    void type(const std::string& text) const { run("send-keys -t paint -l " + shell_quoted(text)); }

    bool pane_dead() const { return run("display -p -t paint '#{pane_dead}'") == "1\n"; }

    bool wait_for_text(const std::string& text,
                       std::chrono::milliseconds timeout = std::chrono::seconds(5)) const {
        return wait_until([&] { return this->text().find(text) != std::string::npos; }, timeout);
    }

    // Polls `done` until it holds; false when it still does not at the deadline.
    static bool wait_until(const std::function<bool()>& done,
                           std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= until) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

  private:
    std::filesystem::path conf_;
    std::string prefix_;
};

} // namespace b800::test
