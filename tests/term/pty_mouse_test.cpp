// The terminal's mouse: SGR and X10 reports through the key reader into the mouse driver, reporting
// turned on by a reset of the driver and off again on every way out.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "b800/pc/mouse.h"
#include "term/pty_programs.h"
#include "term/pty_terminal.h"

namespace b800::test {
namespace {

constexpr const char* reporting_on = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr const char* reporting_off = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

registers call33(std::uint16_t function, std::uint16_t bx = 0) {
    registers r;
    r.ax = function;
    r.bx = bx;
    int33(r);
    return r;
}

void show(int row, const char* text) {
    put_text(1, row, "                                        ", 0x07);
    put_text(1, row, text, 0x07);
}

// Resets the driver and shows its answer in row 1; then, until q, shows in row 2 what the
// driver reports after each input: buttons, position, wheel, left presses and releases, and
// the shift flags.
int shows_the_mouse() {
    registers reset = call33(0x00);
    char line[80];
    std::snprintf(line, sizeof line, "MOUSE %04X %d", reset.ax, reset.bx);
    show(1, line);
    for (;;) {
        pc::wait_for_input("the mouse test");
        registers key;
        key.set_ah(0x01);
        int16(key);
        if (key.ax != 0 && read_key() == 0x1071) {
            return 7;
        }
        const registers state = call33(0x03);
        const registers presses = call33(0x05, pc::mouse_left);
        const registers releases = call33(0x06, pc::mouse_left);
        std::snprintf(line, sizeof line, "B%d X%d Y%d W%d P%d R%d S%02X", state.bl(), state.cx,
                      state.dx, static_cast<std::int8_t>(state.bh()), presses.bx, releases.bx,
                      pc::current().shift_flags & 0x0F);
        show(2, line);
    }
}

struct mouse_report {
    const char* bytes;
    const char* shown;
};

TEST(PtyMouse, SgrReportsReachTheDriver) {
    pty_terminal terminal;
    terminal.start([] { return run_on_terminal(shows_the_mouse); }, {{"TERM", "xterm-256color"}});
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "MOUSE FFFF 3"));
    EXPECT_NE(terminal.output().find(reporting_on), std::string::npos);
    const mouse_report reports[] = {
        {"\x1b[<0;11;6M", "B1 X80 Y40 W0 P1 R0 S00"},    // left pressed at column 11, row 6
        {"\x1b[<32;20;10M", "B1 X152 Y72 W0 P0 R0 S00"}, // dragged
        {"\x1b[<0;21;10m", "B0 X160 Y72 W0 P0 R1 S00"},  // released
        {"\x1b[<2;80;25M", "B2 X632 Y192 W0 P0 R0 S00"}, // right pressed at the corner
        {"\x1b[<2;80;25m", "B0 X632 Y192 W0 P0 R0 S00"}, // and released
        {"\x1b[<64;5;5M", "B0 X32 Y32 W-1 P0 R0 S00"},   // wheel up
        {"\x1b[<65;5;5M", "B0 X32 Y32 W1 P0 R0 S00"},    // wheel down
        {"\x1b[<8;3;3M", "B1 X16 Y16 W0 P1 R0 S08"},     // Alt held with the left button
        {"\x1b[<4;3;3m", "B0 X16 Y16 W0 P0 R1 S02"},     // Shift held at the release
        // Right presses beyond the page (the row below it, the column right of it) are not
        // taken: the left press after them is the only button down.
        {"\x1b[<2;5;26M", "B0 X16 Y16 W0 P0 R1 S02"},
        {"\x1b[<2;81;3M", "B0 X16 Y16 W0 P0 R1 S02"},
        {"\x1b[<0;7;7M", "B1 X48 Y48 W0 P1 R0 S00"},
        {"\x1b[<0;7;30m", "B0 X48 Y199 W0 P0 R1 S00"}, // released below the page: still released
    };
    for (const auto& report : reports) {
        terminal.send(report.bytes);
        EXPECT_TRUE(terminal.wait_for_text(2, 1, report.shown))
            << report.bytes + 1 << " shows " << terminal.row_text(2);
    }
    terminal.clear_output();
    terminal.send("q");
    const int status = terminal.wait_exit();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 7);
    EXPECT_NE(terminal.output().find(reporting_off), std::string::npos);
}

// A terminal without SGR reports sends the X10 form, each number plus 32, and a release that
// names no button: every button held is up after it.
TEST(PtyMouse, X10ReportsReachTheDriver) {
    pty_terminal terminal;
    terminal.start([] { return run_on_terminal(shows_the_mouse); }, {{"TERM", "xterm-256color"}});
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "MOUSE FFFF 3"));
    const mouse_report reports[] = {
        {"\x1b[M +&", "B1 X80 Y40 W0 P1 R0 S00"},     // left pressed at column 11, row 6
        {"\x1b[M\"+&", "B3 X80 Y40 W0 P0 R0 S00"},    // and the right one
        {"\x1b[M@4*", "B3 X152 Y72 W0 P0 R0 S00"},    // dragged
        {"\x1b[M#5*", "B0 X160 Y72 W0 P0 R1 S00"},    // released: both are up
        {"\x1b[M`%%", "B0 X32 Y32 W-1 P0 R0 S00"},    // wheel up
        {"\x1b[M0##", "B1 X16 Y16 W0 P1 R0 S04"},     // Ctrl held with the left button
        {"\x1b[M#\xff#", "B0 X639 Y16 W0 P0 R1 S00"}, // released far right of the page
    };
    for (const auto& report : reports) {
        terminal.send(report.bytes);
        EXPECT_TRUE(terminal.wait_for_text(2, 1, report.shown))
            << testing::PrintToString(std::string(report.bytes)) << " shows "
            << terminal.row_text(2);
    }
    terminal.send("q");
    const int status = terminal.wait_exit();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 7);
}

TEST(PtyMouse, ReportingIsOffAfterSigterm) {
    pty_terminal terminal;
    terminal.start([] { return run_on_terminal(shows_the_mouse); }, {{"TERM", "xterm-256color"}});
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "MOUSE FFFF 3"));
    terminal.clear_output();
    kill(terminal.pid(), SIGTERM);
    const int status = terminal.wait_exit();
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_NE(terminal.output().find(reporting_off), std::string::npos);
}

int waits_for_a_key() {
    put_text(1, 1, "PAGE", 0x07);
    read_key();
    return 0;
}

TEST(PtyMouse, ReportingStaysOffUntilAProgramResetsTheDriver) {
    pty_terminal terminal;
    terminal.start([] { return run_on_terminal(waits_for_a_key); }, {{"TERM", "xterm-256color"}});
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "PAGE"));
    terminal.send("x");
    terminal.wait_exit();
    EXPECT_EQ(terminal.output().find("\x1b[?1000h"), std::string::npos);
}

TEST(PtyMouse, WithoutMouseReportingTheDriverIsNotInstalled) {
    pty_terminal terminal;
    terminal.start([] { return run_on_terminal(shows_the_mouse); }, {{"TERM", "vt100"}});
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "MOUSE 0000 0"));
    EXPECT_EQ(terminal.output().find("\x1b[?1000h"), std::string::npos);
    terminal.send("q");
    terminal.wait_exit();
}

enum class way_out { returns, dies_of_sigterm };

// Turns the mouse on and ends on the first key, as a click on YES can end a program on the
// press, with the release still to come: it says "ENDING" straight to the terminal and waits for
// more input (the release) to be queued before it ends.
int ends_with_input_queued(way_out how) {
    call33(0x00);
    put_text(1, 1, "PAGE", 0x07);
    read_key();
    constexpr char ending[] = "ENDING";
    [[maybe_unused]] const ssize_t n = write(STDOUT_FILENO, ending, sizeof ending - 1);
    pollfd input{STDIN_FILENO, POLLIN, 0};
    poll(&input, 1, 5000);
    if (how == way_out::dies_of_sigterm) {
        raise(SIGTERM);
    }
    return 0;
}

// Prints what is left in the terminal's input, Esc shown as ^[, between "LEFT[" and "]".
void show_what_is_left() {
    termios settings{};
    tcgetattr(STDIN_FILENO, &settings);
    settings.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 1;
    tcsetattr(STDIN_FILENO, TCSANOW, &settings);
    std::string left;
    char byte = 0;
    while (read(STDIN_FILENO, &byte, 1) == 1) {
        left += byte == '\x1b' ? std::string("^[") : std::string(1, byte);
    }
    std::printf("LEFT[%s]", left.c_str());
    std::fflush(stdout);
}

TEST(PtyMouse, InputQueuedAtTheEndDoesNotReachTheShell) {
    for (const way_out how : {way_out::returns, way_out::dies_of_sigterm}) {
        SCOPED_TRACE(how == way_out::returns ? "returns" : "dies of SIGTERM");
        pty_terminal terminal;
        // The program runs in a process of its own, so that the terminal outlives it and
        // what it left in the input can be read, as the shell would read it.
        terminal.start(
            [how] {
                const pid_t program = fork();
                if (program == 0) {
                    _exit(run_on_terminal([how] { return ends_with_input_queued(how); }));
                }
                int status = 0;
                waitpid(program, &status, 0);
                show_what_is_left();
                return 0;
            },
            {{"TERM", "xterm-256color"}});
        ASSERT_TRUE(terminal.wait_for_text(1, 1, "PAGE"));
        terminal.send("y");
        ASSERT_TRUE(terminal.wait_until(
            [&] { return terminal.output().find("ENDING") != std::string::npos; }));
        terminal.send("\x1b[<0;35;13m");
        terminal.wait_exit();
        EXPECT_NE(terminal.output().find("LEFT[]"), std::string::npos)
            << terminal.output().substr(terminal.output().find("ENDING"));
    }
}

} // namespace
} // namespace b800::test
