#pragma once
// b800paint inside a real multiplexer, read through a tmux pane: straight in tmux, in GNU screen
// running in the pane, or over mosh on the loopback with mosh-client in the pane. Each route
// gives the painter the TERM named by the route; the test compares what the pane holds with
// the page cell by cell. The test's folder holds the start images, the pages, HOME, the state
// and configuration folders and every socket; what the multiplexers leave running ends with the
// test.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "e2e/painter_session.h"
#include "e2e/tmux_server.h"

namespace b800::test {

enum class multiplexer { tmux, screen, mosh };

struct multiplexer_route {
    const char* name;
    multiplexer kind;
    const char* term_setting; // the TERM the multiplexer is told to give; nullptr: its own
    const char* painter_term; // the TERM the painter then has
};

// The route's name where a test's parameter is shown.
inline void PrintTo(const multiplexer_route& route, std::ostream* out) {
    *out << route.name;
}

inline std::string route_name(const ::testing::TestParamInfo<multiplexer_route>& info) {
    return info.param.name;
}

// The test's process takes over the processes that the multiplexers detach (servers, and the
// programs in them once a server is gone), so that it can wait for them to end and end those
// that do not.
class detached_processes {
  public:
    detached_processes() { prctl(PR_SET_CHILD_SUBREAPER, 1); }
    ~detached_processes() {
        end_all();
        prctl(PR_SET_CHILD_SUBREAPER, 0);
    }
    detached_processes(const detached_processes&) = delete;
    detached_processes& operator=(const detached_processes&) = delete;

  private:
    // The children of the test's process (those it adopted among them), by /proc.
    static std::vector<pid_t> children() {
        std::vector<pid_t> pids;
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
            std::ifstream in(task.path() / "children");
            for (pid_t pid; in >> pid;) {
                pids.push_back(pid);
            }
        }
        return pids;
    }

    // Reaps what has ended, for up to two seconds; then kills what is left, by its id.
    static void end_all() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        for (;;) {
            pid_t ended;
            while ((ended = waitpid(-1, nullptr, WNOHANG)) > 0) {
            }
            if (ended < 0 || std::chrono::steady_clock::now() >= until) {
                break; // no child left, or time is up
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        for (pid_t pid : children()) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

class multiplexer_session : public ::testing::TestWithParam<multiplexer_route> {
  protected:
    static constexpr std::uint8_t indicator_ch = 0xA9; // ⌐, the first graphics character
    static constexpr std::uint8_t editor_attr = 0x07;

    void SetUp() override {
        B800_REQUIRE_PAINTER();
        const multiplexer_route& route = GetParam();
        std::vector<std::string> needed = {"tmux"};
        if (route.kind == multiplexer::screen) {
            needed.emplace_back("screen");
        } else if (route.kind == multiplexer::mosh) {
            needed.insert(needed.end(), {"mosh-server", "mosh-client"});
        }
        for (const std::string& program : needed) {
            if (!program_installed(program)) {
                GTEST_SKIP() << program << " is not installed";
            }
        }
        for (const char* image : {"intro.scn", "disclaim.scn"}) {
            std::filesystem::copy_file(painter_data / image, dir_.root() / image);
        }
        for (const char* folder : {"home", "state", "config", "screens"}) {
            std::filesystem::create_directory(dir_.root() / folder);
        }
        // screen accepts only a socket folder that no one else may enter.
        std::filesystem::permissions(dir_.root() / "screens", std::filesystem::perms::owner_all);
        environment_ = {"HOME=" + (dir_.root() / "home").string(),
                        "XDG_STATE_HOME=" + (dir_.root() / "state").string(),
                        "XDG_CONFIG_HOME=" + (dir_.root() / "config").string(),
                        "SCREENDIR=" + (dir_.root() / "screens").string()};
        const bool painter_in_pane = route.kind == multiplexer::tmux;
        tmux_.emplace(dir_.root(), painter_in_pane ? route.term_setting : "tmux-256color",
                      environment_);
    }

    void TearDown() override {
        if (screen_started_) {
            run_shell(clean_environment(environment_) + " screen -S " + screen_name() + " -X quit");
        }
        if (mosh_server_ > 0) {
            kill(mosh_server_, SIGTERM);
        }
        tmux_.reset();
    }

    const std::filesystem::path& dir() const { return dir_.root(); }

    // Starts the painter with `arguments` (a shell command's words) in the test's folder, and
    // checks that it has the route's TERM.
    void start_painter(const std::string& arguments = "") {
        const std::string painter = "cd " + shell_quoted(dir().string()) +
                                    " || exit 126; printf %s \"$TERM\" > term-seen; " +
                                    shell_quoted(painter_binary) + " " + arguments +
                                    "; echo $? > exit-status";
        const multiplexer_route& route = GetParam();
        std::string pane_command;
        switch (route.kind) {
        case multiplexer::tmux:
            pane_command = painter;
            break;
        case multiplexer::screen:
            pane_command = screen_command(painter);
            break;
        case multiplexer::mosh:
            pane_command = mosh_client_command(painter);
            ASSERT_FALSE(pane_command.empty()) << mosh_error_;
            break;
        }
        const std::string failed = tmux_->start(dir(), pane_command);
        ASSERT_TRUE(failed.empty()) << failed;
        std::string term;
        ASSERT_TRUE(tmux_server::wait_until([&] {
            return !(term = file_text("term-seen")).empty();
        })) << "the painter did not start:\n"
            << tmux_->text();
        ASSERT_EQ(term, route.painter_term);
    }

    // The painter's TERM describes 8 colours, so that it draws in those.
    static bool eight_colours() { return std::string_view(GetParam().painter_term) == "xterm"; }

    // Polls the pane until it shows `page`; at the deadline, the differences that are left.
    ::testing::AssertionResult shows(const screen_page& page,
                                     std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        std::string differences;
        shown_page cells;
        const bool same = tmux_server::wait_until(
            [&] {
                cells = tmux_->cells();
                differences = page_differences(page, cells, eight_colours());
                return differences.empty();
            },
            timeout);
        if (same) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << GetParam().name << ": " << differences << "the pane shows:\n"
               << shown_text(cells);
    }

    // `page` as the editor shows it: the indicator in the bottom-left cell.
    static screen_page in_editor(screen_page page, std::uint8_t ch = indicator_ch,
                                 std::uint8_t attr = editor_attr) {
        page[cell_offset(page_rows - 1, 0)] = ch;
        page[cell_offset(page_rows - 1, 0) + 1] = attr;
        return page;
    }

    void keys(const std::string& names) const { tmux_->keys(names); }
    void type(const std::string& text) const { tmux_->type(text); }

    ::testing::AssertionResult shows_text(const std::string& text) const {
        if (tmux_->wait_for_text(text)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "no \"" << text << "\" in:\n" << tmux_->text();
    }

    // The painter's exit status once it has ended, or -1.
    int exit_status() const {
        std::string status;
        tmux_server::wait_until([&] {
            status = file_text("exit-status");
            return !status.empty() && status.back() == '\n';
        });
        return status.empty() ? -1 : std::stoi(status);
    }

    std::string file_text(const std::string& name) const {
        std::ifstream in(dir() / name);
        return {std::istreambuf_iterator<char>(in), {}};
    }

  private:
    std::string screen_name() const { return "b800-" + std::to_string(getpid()); }

    // screen in the pane, ending with its one window and never left detached; it keeps no
    // login record.
    std::string screen_command(const std::string& painter) {
        const std::filesystem::path rc = dir() / "screenrc";
        std::ofstream out(rc);
        out << "startup_message off\nautodetach off\ndeflogin off\ndefutf8 on\n";
        if (GetParam().term_setting != nullptr) {
            out << "term " << GetParam().term_setting << "\n";
        }
        screen_started_ = true;
        return "exec screen -S " + screen_name() + " -c " + shell_quoted(rc.string()) +
               " /bin/sh -c " + shell_quoted(painter);
    }

    // mosh-server runs the painter on the loopback, on a free port of a range (a server takes
    // the first it can bind); mosh-client in the pane connects to it with the server's key. A
    // server that no client reaches ends by itself after a while, should the test be killed.
    std::string mosh_client_command(const std::string& painter) {
        bool ok = false;
        const std::string said = run_shell(
            clean_environment(environment_) + " MOSH_SERVER_NETWORK_TMOUT=30 mosh-server new" +
                " -i 127.0.0.1 -p 62000:62999 -- /bin/sh -c " + shell_quoted(painter),
            &ok);
        std::smatch connect;
        std::smatch detached;
        const bool parsed =
            std::regex_search(said, connect, std::regex("MOSH CONNECT ([0-9]+) (\\S+)")) &&
            std::regex_search(said, detached, std::regex("detached, pid = ([0-9]+)"));
        if (!ok || !parsed) {
            mosh_error_ = "mosh-server did not start: " + said;
            return {};
        }
        mosh_server_ = std::stoi(detached[1]);
        return "MOSH_KEY=" + shell_quoted(connect[2].str()) +
               " MOSH_PREDICTION_DISPLAY=never exec mosh-client 127.0.0.1 " + connect[1].str();
    }

    scratch_directory dir_{"b800-mux"};
    detached_processes detached_;
    std::vector<std::string> environment_;
    std::optional<tmux_server> tmux_;
    bool screen_started_ = false;
    pid_t mosh_server_ = -1;
    std::string mosh_error_;
};

} // namespace b800::test
