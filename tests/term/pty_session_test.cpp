// Start, resize and every way out of the backend on a pseudo-terminal.
#include <gtest/gtest.h>
#include <termios.h>

#include <cassert>
#include <csignal>
#include <cstdlib>
#include <string>

#include "b800/pc/process.h"
#include "term/pty_programs.h"
#include "term/pty_terminal.h"

namespace b800::test {
namespace {

// Marks the page, then waits for a key; 'x' ends it with status 7.
int marked_page() {
    put_text(1, 1, "PAGE", 0x1E);
    // Column 80, row 25 is the last cell of the page, at byte offset ((25 - 1) * 80 + 80 - 1) * 2
    // = 3998, so a Q found there shows that the page is drawn to its far corner.
    put_cell(80, 25, 'Q', 0x4F);
    set_cursor(5, 3, 6, 7);
    // Only the low byte, the character, is compared; any other key is read and dropped, so a test
    // can tell whether a given 'x' reached the program.
    while ((read_key() & 0xFF) != 'x') {
    }
    return 7;
}

// The backend is forked by hand here rather than run in a pty_terminal, because its standard
// output has to be a pipe. In the first round the child keeps the standard input it inherits from
// the test.
TEST(PtySession, NeedsATerminal) {
    // Standard output a pipe, standard input a terminal, and then neither a terminal.
    for (bool input_on_terminal : {true, false}) {
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        // Text still buffered at the fork would be copied into the child, and a flush there would
        // send it down the pipe and spoil the exact comparison at the end.
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            dup2(out[1], STDERR_FILENO);
            if (!input_on_terminal) {
                // The read end of a pipe is an open descriptor but no terminal.
                dup2(out[0], STDIN_FILENO);
            }
            // 42 differs from the expected status 1, so a program that ran after all would not go
            // unnoticed. _exit keeps the child from returning into the test runner or running its
            // exit handlers.
            _exit(term::run(
                "b800paint", +[] { return 42; }));
        }
        // While the parent holds a write end the pipe never reports end of file, and the loop
        // below would not finish.
        close(out[1]);
        std::string said;
        char buffer[256];
        ssize_t n;
        // The pipe is drained before waitpid, so a child with much to say cannot block on a full
        // pipe while the parent waits for it.
        while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
            said.append(buffer, static_cast<std::size_t>(n));
        }
        close(out[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        // Both output streams go into the pipe, so equality also rules out a second message or a
        // stray escape sequence.
        EXPECT_EQ(said, "b800paint: needs a terminal\n");
    }
}

// A terminal that cannot show the page ends the program with one line, before anything is
// drawn or the terminal's modes change.
TEST(PtySession, AnUnusableTerminalEndsWithOneLine) {
    const std::pair<const char*, const char*> cases[] = {
        {nullptr, "TERM is not set"},
        {"dumb", "cannot place the cursor"},
        {"no-such-terminal", "is unknown"},
    };
    for (const auto& [term, why] : cases) {
        SCOPED_TRACE(term != nullptr ? term : "unset");
        pty_terminal terminal;
        // The init-capture makes an ordinary variable of the structured binding, which a lambda
        // could not capture by name before C++20.
        terminal.start(
            [term = term] {
                // The environment passed to start always holds a TERM, an empty one for the null
                // case, so the variable has to be removed here, before the backend looks for it.
                if (term == nullptr) {
                    unsetenv("TERM");
                }
                return run_on_terminal(marked_page);
            },
            {{"TERM", term != nullptr ? term : ""}});
        const int status = terminal.wait_exit();
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 1);
        const std::string& out = terminal.output();
        // rfind with position 0 matches only at the very start, so nothing may precede the
        // program's name.
        EXPECT_EQ(out.rfind("b800test: ", 0), 0u) << testing::PrintToString(out);
        EXPECT_NE(out.find(why), std::string::npos) << testing::PrintToString(out);
        // The first newline is also the last character, which makes the output exactly one line.
        EXPECT_EQ(out.find('\n'), out.size() - 1) << testing::PrintToString(out);
        EXPECT_EQ(out.find('\x1b'), std::string::npos) << testing::PrintToString(out);
    }
}

// A program is any callable: here a lambda that shows and returns what it captured.
TEST(PtySession, RunsALambdaWithItsCaptures) {
    pty_terminal terminal;
    terminal.start(
        [] {
            const std::string word = "CAPTURED";
            int status = 5; // not a constant, so the lambda must capture it
            // Capturing word by reference works because run_on_terminal is called, and returns,
            // while word is still in scope.
            return run_on_terminal([&word, status] {
                put_text(1, 1, word.c_str(), 0x07);
                read_key();
                return status;
            });
        },
        {{"TERM", "xterm-256color"}});
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "CAPTURED")) << terminal.screen_text();
    terminal.send("x");
    const int status = terminal.wait_exit();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 5);
}

TEST(PtySession, ResizeBelowAndBackAbove80By25) {
    pty_terminal terminal;
    terminal.start([] { return run_on_terminal(marked_page); }, {{"TERM", "xterm-256color"}});
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "PAGE"));

    // resize takes rows before columns, while the message gives columns first: 20 rows by 60
    // columns reads "60 × 20".
    terminal.resize(20, 60);
    ASSERT_TRUE(terminal.wait_until([&] {
        return terminal.screen_text().find("at least 80 \u00D7 25") != std::string::npos;
    })) << terminal.screen_text();
    EXPECT_NE(terminal.screen_text().find("60 \u00D7 20"), std::string::npos);
    EXPECT_EQ(terminal.screen_text().find("PAGE"), std::string::npos);
    EXPECT_FALSE(terminal.cursor_visible());

    // Keys are dropped while the message shows: this 'x' does not end the program.
    terminal.send("x");
    // This gives the program time to read and drop the 'x' while the message is up. If the
    // terminal grew at once, the key might be read after the page is back and end the program.
    terminal.pump(std::chrono::milliseconds(100));
    terminal.resize(25, 80);
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "PAGE")) << terminal.screen_text();
    EXPECT_EQ(terminal.row_text(25, 80, 1), "Q");
    // The high digit of attribute 0x1E is the background, 1, so the colours have come back along
    // with the text.
    EXPECT_EQ(terminal.cell(1, 1).bg, fixed_palette[1]);
    EXPECT_EQ(terminal.screen_text().find("at least"), std::string::npos);
    EXPECT_TRUE(terminal.cursor_visible());
    EXPECT_EQ(terminal.cursor_col(), 5);
    EXPECT_EQ(terminal.cursor_row(), 3);

    // Larger: the page at the top left, the rest blank.
    terminal.resize(30, 100);
    ASSERT_TRUE(terminal.wait_until([&] { return terminal.row_text(25, 80, 1) == "Q"; }))
        << terminal.screen_text();
    EXPECT_EQ(terminal.row_text(1, 1, 4), "PAGE");
    // Row 26 is below the page and blank over all 100 columns; the next check covers columns 81 to
    // 100, the 20 to the right of it.
    EXPECT_EQ(terminal.row_text(26, 1), std::string(100, ' '));
    EXPECT_EQ(terminal.row_text(1, 81), std::string(20, ' '));

    terminal.send("x");
    // Status 7 here shows that the program was still reading keys, and that only this second 'x'
    // reached it.
    const int status = terminal.wait_exit();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
}

// std::exit runs exit handlers without unwinding the stack, so the terminal has to be restored
// without run_on_terminal ever returning.
int exits_three() {
    put_text(1, 1, "PAGE", 0x07);
    read_key();
    std::exit(3);
}

// std::abort raises SIGABRT and runs neither destructors nor exit handlers, which leaves only the
// signal as an occasion to restore the terminal.
int crashes() {
    put_text(1, 1, "PAGE", 0x07);
    read_key();
    std::abort();
}

// The default terminate handler calls std::abort, so this way out also ends in SIGABRT.
int terminates() {
    put_text(1, 1, "PAGE", 0x07);
    read_key();
    std::terminate();
}

int fails_an_assertion() {
    put_text(1, 1, "PAGE", 0x07);
    [[maybe_unused]] const std::uint16_t key = read_key();
    // A key that was read has a nonzero code, so the assertion fails and aborts.
    assert(key == 0);
    std::abort(); // where assertions are compiled out
}

#if defined(__SANITIZE_ADDRESS__)
// A heap overflow that AddressSanitizer reports and ends the program for, without a signal.
int overflows_the_heap() {
    put_text(1, 1, "PAGE", 0x07);
    auto* cells = new std::uint8_t[4];
    // The index is 4 or 260, both past the four bytes allocated. Taking it from the key keeps the
    // compiler from working it out, and holds the bad read back until the test has seen the page
    // and sent a key.
    const std::uint8_t past = cells[4 + (read_key() & 0x100)];
    delete[] cells;
    return past;
}
#endif

// One row of the table below. exit_status decides which check applies: zero or more means a normal
// exit with that status, -1 means death by killed_by. That signal need not be one the test sent:
// an abort has signal 0 and killed_by SIGABRT.
struct way_out {
    const char* name;
    int (*program)();
    int signal;      // sent by the test; 0: a key ends the program
    int exit_status; // -1: killed by `killed_by`
    int killed_by;
};

class PtyWayOut : public testing::TestWithParam<way_out> {};

TEST_P(PtyWayOut, RestoresTheTerminal) {
    const way_out way = GetParam();
    pty_terminal terminal;
    terminal.start([program = way.program] { return run_on_terminal(program); },
                   {{"TERM", "xterm-256color"}});
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "PAGE"));
    ASSERT_TRUE(terminal.alternate_screen());
    // The session set meta-sends-escape and the keypad's application mode.
    EXPECT_NE(terminal.output().find("\x1b[?1036h"), std::string::npos);
    EXPECT_NE(terminal.output().find("\x1b[?1h\x1b="), std::string::npos);
    // What is found in the output from here on was written on the way out, not during the start.
    terminal.clear_output();

    if (way.signal != 0) {
        kill(terminal.pid(), way.signal);
    } else {
        terminal.send("x");
    }
    const int status = terminal.wait_exit();
    if (way.exit_status >= 0) {
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), way.exit_status);
    } else {
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), way.killed_by);
    }
    const std::string& out = terminal.output();
    // These four sequences undo the start: meta-sends-escape off, cursor shown, keypad back to
    // normal, alternate screen left. Each is looked for by itself, so their order is free.
    EXPECT_NE(out.find("\x1b[?1036l"), std::string::npos) << testing::PrintToString(out);
    EXPECT_NE(out.find("\x1b[?25h"), std::string::npos) << testing::PrintToString(out);
    EXPECT_NE(out.find("\x1b[?1l\x1b>"), std::string::npos) << testing::PrintToString(out);
    EXPECT_NE(out.find("\x1b[?1049l"), std::string::npos) << testing::PrintToString(out);
    EXPECT_FALSE(terminal.alternate_screen());
    EXPECT_TRUE(terminal.cursor_visible());
}

INSTANTIATE_TEST_SUITE_P(Ways, PtyWayOut,
                         testing::Values(way_out{"return", marked_page, 0, 7, 0},
                                         way_out{"exit", exits_three, 0, 3, 0},
                                         way_out{"sigterm", marked_page, SIGTERM, -1, SIGTERM},
                                         way_out{"sigint", marked_page, SIGINT, -1, SIGINT},
                                         way_out{"sighup", marked_page, SIGHUP, -1, SIGHUP},
                                         way_out{"abort", crashes, 0, -1, SIGABRT},
                                         way_out{"terminate", terminates, 0, -1, SIGABRT},
                                         way_out{"assert", fails_an_assertion, 0, -1, SIGABRT}),
                         [](const testing::TestParamInfo<way_out>& info) {
                             // The name becomes part of the test's name, where googletest accepts
                             // only letters, digits and underscores, and it must be unique within
                             // the suite.
                             return std::string(info.param.name);
                         });

#if defined(__SANITIZE_ADDRESS__)
// The expected status 1 is AddressSanitizer's default exit code. Options that change it, or make
// it abort instead, would fail this row.
INSTANTIATE_TEST_SUITE_P(Sanitizer, PtyWayOut,
                         testing::Values(way_out{"heap_overflow", overflows_the_heap, 0, 1, 0}),
                         [](const testing::TestParamInfo<way_out>& info) {
                             return std::string(info.param.name);
                         });
#endif

int ends_with_a_last_line() {
    put_text(1, 1, "PAGE", 0x07);
    read_key();
    pc::exit_with_line("too many windows", 1);
}

TEST(PtySession, TheLastLineOfAnExitLandsOnTheRestoredTerminal) {
    pty_terminal terminal;
    terminal.start([] { return run_on_terminal(ends_with_a_last_line); },
                   {{"TERM", "xterm-256color"}});
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "PAGE"));
    terminal.clear_output();
    terminal.send("x");
    const int status = terminal.wait_exit();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string& out = terminal.output();
    // The line must end in "\r\n", which is what a terminal with output processing on makes of a
    // bare newline.
    const std::size_t line = out.find("too many windows\r\n");
    // This has to be an ASSERT: if the line were missing, its position would be npos, and any
    // sequence found would count as coming before it.
    ASSERT_NE(line, std::string::npos) << testing::PrintToString(out);
    for (const char* mode_reset : {"\x1b[?1049l", "\x1b[?1036l", "\x1b[?1l\x1b>", "\x1b[?25h"}) {
        // A sequence that was never sent is at npos, which is not less than line, so a missing
        // reset fails here as well as a late one.
        EXPECT_LT(out.find(mode_reset), line) << testing::PrintToString(mode_reset);
    }
    EXPECT_FALSE(terminal.alternate_screen());
    EXPECT_NE(terminal.screen_text().find("too many windows"), std::string::npos);
    EXPECT_EQ(terminal.screen_text().find("PAGE"), std::string::npos);
}

// Replaces the machine with a monochrome one, marks its page and reads a key there.
int starts_a_monochrome_machine() {
    put_text(1, 1, "COLOUR", 0x1E);
    read_key();
    // The machine is replaced while the backend is already running, so the backend must follow the
    // new one for both display and keys.
    pc::start({pc::adapter_kind::mda, 7, false, {}});
    // The segment has to be named from here on, since put_text and put_cell write to the colour
    // page by default.
    put_text(1, 1, "MONO", 0x07, pc::mono_segment);
    put_cell(5, 1, 'U', 0x01, pc::mono_segment);
    set_cursor(3, 2, 11, 12);
    const std::uint16_t key = read_key();
    // 0x1E61 is the code of 'a', so status 5 shows that the new machine received the right key,
    // not just some key.
    return key == 0x1E61 ? 5 : 6;
}

TEST(PtySession, ANewMachineIsShownAndReadsTheTerminal) {
    pty_terminal terminal;
    terminal.start([] { return run_on_terminal(starts_a_monochrome_machine); },
                   {{"TERM", "xterm-256color"}});
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "COLOUR"));
    terminal.send("x");
    // COLOUR is six letters and MONOU five, so the blanks after it prove that the old page's R in
    // column 6 was cleared.
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "MONOU  ")) << terminal.screen_text();
    // Attribute 0x01 means underlined on a monochrome adapter, where a colour one would show blue.
    EXPECT_TRUE(terminal.cell(5, 1).underline);
    EXPECT_EQ(terminal.cell(1, 1).bg, fixed_palette[0]);
    EXPECT_EQ(terminal.cursor_col(), 3);
    EXPECT_EQ(terminal.cursor_row(), 2);
    terminal.send("a");
    const int status = terminal.wait_exit();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 5);
}

// Ctrl-C is a key, not a signal: the terminal is in raw mode while the program runs, and back
// in its own mode afterwards.
TEST(PtySession, RawModeWhileRunningAndRestoredAfter) {
    pty_terminal terminal;
    terminal.start([] { return run_on_terminal(echo_keys); }, {{"TERM", "xterm-256color"}});
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "ready"));
    // With signals enabled in the terminal, this byte would raise SIGINT and end the program; in
    // raw mode it arrives as key 2E03.
    terminal.send("\x03");
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "001 2E03"));
    // Ctrl-Q arrives as 0x1011, the code on which echo_keys returns 0.
    terminal.send("\x11");
    const int status = terminal.wait_exit();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
} // namespace b800::test

namespace b800::test {
namespace {

// Started to ignore hang-ups (as under nohup), the program goes on ignoring them.
TEST(PtySession, AnIgnoredHangUpStaysIgnored) {
    pty_terminal terminal;
    terminal.start(
        [] {
            // The signal is ignored before the backend starts, so the backend finds that setting
            // in place, as it would if inherited from a parent.
            signal(SIGHUP, SIG_IGN);
            return run_on_terminal(marked_page);
        },
        {{"TERM", "xterm-256color"}});
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "PAGE"));
    kill(terminal.pid(), SIGHUP);
    // -1 means the program had not ended within the 300 ms, which is the wanted outcome here.
    EXPECT_EQ(terminal.wait_exit(std::chrono::milliseconds(300)), -1);
    terminal.send("x");
    const int status = terminal.wait_exit();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    // Status 7 comes from marked_page itself, so the program was still reading keys after the
    // hang-up.
    EXPECT_EQ(WEXITSTATUS(status), 7);
}

} // namespace
} // namespace b800::test
