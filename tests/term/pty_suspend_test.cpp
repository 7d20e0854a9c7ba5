// Suspending a program with SIGTSTP and continuing it with SIGCONT, as a shell's job control
// does: the terminal is put back while it is stopped, and taken over and repainted after.
#include <gtest/gtest.h>
#include <termios.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

#include "b800/pc/mouse.h"
#include "term/pty_programs.h"
#include "term/pty_terminal.h"

namespace b800::test {
namespace {

// The page to be found intact after a continue, then the keys echoed in rows 1 and 2.
int marked_echo() {
    put_text(1, 3, "PAGE", 0x1E);
    put_cell(80, 25, 'Q', 0x4F);
    return echo_keys();
}

// The same with the mouse driver reset first, which turns the terminal's mouse reporting on.
int marked_echo_with_mouse() {
    registers r;
    r.ax = 0x0000;
    int33(r);
    return marked_echo();
}

// A job as a shell starts one: the program runs in a process group of its own, in the
// foreground of the terminal, under a parent that waits for it. (The pty's first process leads
// its session and its group has no parent in the session, so the kernel would drop a stop sent
// to it.) The parent ends as the program ended.
class job {
  public:
    // `ignore_stops`: started with SIGTSTP ignored, as where job control is off.
    explicit job(int (*program)() = marked_echo, bool ignore_stops = false) {
        if (pipe(pid_pipe_) != 0) {
            throw std::runtime_error("pipe failed");
        }
        terminal_.start(
            [this, program, ignore_stops] {
                const pid_t child = fork();
                if (child == 0) {
                    setpgid(0, 0);
                    signal(SIGTTOU, SIG_IGN);
                    tcsetpgrp(STDIN_FILENO, getpid());
                    signal(SIGTTOU, SIG_DFL);
                    signal(SIGTSTP, ignore_stops ? SIG_IGN : SIG_DFL);
                    _exit(run_on_terminal(program));
                }
                [[maybe_unused]] const ssize_t n = write(pid_pipe_[1], &child, sizeof child);
                int status = 0;
                waitpid(child, &status, 0);
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            },
            {{"TERM", "xterm-256color"}});
        close(pid_pipe_[1]);
        if (read(pid_pipe_[0], &program_, sizeof program_) != sizeof program_) {
            throw std::runtime_error("no program started");
        }
        close(pid_pipe_[0]);
    }
    ~job() { kill(program_, SIGKILL); }
    job(const job&) = delete;
    job& operator=(const job&) = delete;

    pty_terminal& terminal() { return terminal_; }
    void signal_program(int sig) const { kill(program_, sig); }

    // The process's state letter from /proc: 'T' while it is stopped.
    char state() const {
        std::ifstream stat("/proc/" + std::to_string(program_) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const std::size_t end = text.rfind(')');
        return end == std::string::npos || end + 2 >= text.size() ? '?' : text[end + 2];
    }
    bool becomes(char wanted) {
        return terminal_.wait_until([&] { return state() == wanted; }, std::chrono::seconds(5));
    }

  private:
    int pid_pipe_[2] = {-1, -1};
    pid_t program_ = -1;
    pty_terminal terminal_;
};

void expect_page_shown(pty_terminal& terminal) {
    EXPECT_TRUE(terminal.alternate_screen());
    EXPECT_EQ(terminal.row_text(3, 1, 4), "PAGE") << terminal.screen_text();
    EXPECT_EQ(terminal.cell(1, 3).bg, fixed_palette[1]);
    EXPECT_EQ(terminal.row_text(25, 80, 1), "Q");
}

TEST(PtySuspend, AStopPutsTheTerminalBackAndAContinueTakesItOverAndRepaints) {
    job program;
    pty_terminal& terminal = program.terminal();
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "ready"));
    terminal.clear_output();

    program.signal_program(SIGTSTP);
    ASSERT_TRUE(program.becomes('T'));
    terminal.settle();
    EXPECT_FALSE(terminal.alternate_screen());
    EXPECT_TRUE(terminal.cursor_visible());
    EXPECT_NE(terminal.settings().c_lflag & ICANON, 0u); // the shell reads lines again
    EXPECT_NE(terminal.settings().c_lflag & ISIG, 0u);
    terminal.clear_output();

    program.signal_program(SIGCONT);
    ASSERT_TRUE(terminal.wait_for_text(3, 1, "PAGE")) << terminal.screen_text();
    expect_page_shown(terminal);
    // Repainted from nothing, not left to what the terminal may have kept.
    EXPECT_NE(terminal.output().find("PAGE"), std::string::npos);
    EXPECT_NE(terminal.output().find("ready"), std::string::npos);
    EXPECT_EQ(terminal.settings().c_lflag & (ICANON | ISIG), 0u);

    // Ctrl-Z typed is a key, not a suspend.
    terminal.send("\x1a");
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "001 2C1A")) << terminal.screen_text();
    EXPECT_NE(program.state(), 'T');
    terminal.send("\x11");
    const int status = terminal.wait_exit();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// However the stops and continues of a storm fall, the program runs after the last continue.
TEST(PtySuspend, AStormOfStopsAndContinuesEndsRunning) {
    job program;
    pty_terminal& terminal = program.terminal();
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "ready"));
    // A stop that comes just before a continue is where it goes wrong; rounds make that likely.
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        for (int i = 0; i < 200; ++i) {
            program.signal_program(SIGTSTP);
            program.signal_program(SIGCONT);
            if (i % 20 == 0) {
                terminal.pump(std::chrono::milliseconds(1));
            }
        }
        program.signal_program(SIGCONT);
        terminal.pump(std::chrono::milliseconds(300));
        ASSERT_NE(program.state(), 'T');

        terminal.send("a");
        char echoed[16];
        std::snprintf(echoed, sizeof echoed, "%03d 1E61", round);
        ASSERT_TRUE(terminal.wait_for_text(1, 1, echoed)) << terminal.screen_text();
        expect_page_shown(terminal);
        EXPECT_EQ(terminal.settings().c_lflag & (ICANON | ISIG), 0u);
    }
    terminal.send("\x11");
    const int status = terminal.wait_exit();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The mouse reporting that a reset of the driver turned on is off while stopped and on again
// after.
TEST(PtySuspend, MouseReportingIsOffWhileStoppedAndOnAgainAfter) {
    constexpr const char* reporting_on = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
    constexpr const char* reporting_off = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
    job program(marked_echo_with_mouse);
    pty_terminal& terminal = program.terminal();
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "ready"));
    ASSERT_NE(terminal.output().find(reporting_on), std::string::npos);
    terminal.clear_output();
    program.signal_program(SIGTSTP);
    ASSERT_TRUE(program.becomes('T'));
    terminal.settle();
    EXPECT_NE(terminal.output().find(reporting_off), std::string::npos);
    EXPECT_EQ(terminal.output().find(reporting_on), std::string::npos);
    terminal.clear_output();
    program.signal_program(SIGCONT);
    ASSERT_TRUE(terminal.wait_for_output(reporting_on))
        << testing::PrintToString(terminal.output());
    terminal.send("\x11");
    const int status = terminal.wait_exit();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Started with stops ignored, the program goes on ignoring them and keeps the terminal.
TEST(PtySuspend, AnIgnoredStopStaysIgnored) {
    job program(marked_echo, true);
    pty_terminal& terminal = program.terminal();
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "ready"));
    terminal.clear_output();
    program.signal_program(SIGTSTP);
    terminal.pump(std::chrono::milliseconds(200));
    EXPECT_NE(program.state(), 'T');
    EXPECT_TRUE(terminal.alternate_screen());
    EXPECT_EQ(terminal.output(), "");
    terminal.send("a");
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "001 1E61")) << terminal.screen_text();
    terminal.send("\x11");
    const int status = terminal.wait_exit();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
} // namespace b800::test
