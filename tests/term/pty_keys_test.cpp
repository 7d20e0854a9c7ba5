// Keys as terminals send them, through the key reader and the backend into the BIOS key buffer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "term/pty_programs.h"
#include "term/pty_terminal.h"

namespace b800::test {
namespace {

struct sent_key {
    std::string bytes;
    std::uint16_t code; // 0: the key has no BIOS code and is dropped
};

// What xterm and tmux send (keypad in application mode, as the backend sets it), and the
// forms with modifiers that terminals without kf13 … kf63 in their description deliver.
const std::vector<sent_key> xterm_keys = {
    {"\x1bOP", 0x3B00},
    {"\x1bOQ", 0x3C00},
    {"\x1bOR", 0x3D00},
    {"\x1bOS", 0x3E00},
    {"\x1b[15~", 0x3F00},
    {"\x1b[17~", 0x4000},
    {"\x1b[18~", 0x4100},
    {"\x1b[19~", 0x4200},
    {"\x1b[20~", 0x4300},
    {"\x1b[21~", 0x4400},
    {"\x1b[23~", 0x8500},
    {"\x1b[24~", 0x8600},
    {"\x1b[1;2P", 0x5400},
    {"\x1b[15;2~", 0x5800},
    {"\x1b[17;2~", 0x5900},
    {"\x1b[18;2~", 0x5A00},
    {"\x1b[21;2~", 0x5D00},
    {"\x1b[24;2~", 0x8800},
    {"\x1b[1;5P", 0x5E00},
    {"\x1b[21;5~", 0x6700},
    {"\x1b[23;5~", 0x8900},
    {"\x1b[1;3P", 0x6800},
    {"\x1b[15;3~", 0x6C00},
    {"\x1b[24;3~", 0x8C00},
    {"\x1b[1;6P", 0},
    {"\x1b[Z", 0x0F00},
    {"\x1b[2~", 0x5200},
    {"\x1b[3~", 0x5300},
    {"\x1bOH", 0x4700},
    {"\x1b[H", 0x4700},
    {"\x1b[1~", 0x4700},
    {"\x1bOF", 0x4F00},
    {"\x1b[F", 0x4F00},
    {"\x1b[4~", 0x4F00},
    {"\x1b[5~", 0x4900},
    {"\x1b[6~", 0x5100},
    {"\x1bOA", 0x4800},
    {"\x1b[A", 0x4800},
    {"\x1bOB", 0x5000},
    {"\x1bOC", 0x4D00},
    {"\x1bOD", 0x4B00},
    {"\x1b[1;5D", 0x7300},
    {"\x7f", 0x0E08},
    {"\x08", 0x0E08},
    {"\r", 0x1C0D},
    {"\t", 0x0F09},
    {"\x1b", 0x011B},
    {"\x1bq", 0x1000},
    {"\x1bw", 0x1100},
    {"\x1b"
     "e",
     0x1200},
    {"\x1b"
     "a",
     0x1E00},
    {"\x1b"
     "d",
     0x2000},
    {"\x1bz", 0x2C00},
    {"\x1bx", 0x2D00},
    {"\x1b"
     "c",
     0x2E00},
    {"\x1bQ", 0x1000},
    {"\x1b\x1bOP", 0x6800},
    {"a", 0x1E61},
    {"A", 0x1E41},
    {"1", 0x0231},
    {" ", 0x3920},
    {"~", 0x297E},
    {"y", 0x1579},
    {"N", 0x314E},
    {"\x03", 0x2E03},
    {"\x01", 0x1E01},
    {"\x1a", 0x2C1A},
    {std::string(1, '\0'), 0x3920}, // Ctrl-Space
    {"\xc3\xa9", 0x0082},
    {"\xe2\x94\x82", 0x00B3},
    {"\xe2\x82\xac", 0},
    {"\xc2\xa0", 0x00FF},
    // A character of three bytes led by E0h arrives whole: it has no BIOS code, and none of its
    // bytes comes as a key of its own.
    {"\xe0\xa4\x85", 0},
    {"\xe0\xa0\x80", 0},
};

// The Linux console.
const std::vector<sent_key> console_keys = {
    {"\x1b[[A", 0x3B00},
    {"\x1b[[E", 0x3F00},
    {"\x1b[17~", 0x4000},
    {"\x1b[21~", 0x4400},
    {"\x1b[23~", 0x8500},
    {"\x1b[24~", 0x8600},
    {"\x1b[25~", 0x5600},
    {"\x1b[28~", 0x5800},
    {"\x1b[29~", 0x5900},
    {"\x1b[31~", 0x5A00},
    {"\x1b[32~", 0x5B00},
    {"\x1b[34~", 0x5D00},
    {"\x1b[1~", 0x4700},
    {"\x1b[4~", 0x4F00},
    {"\x1b[2~", 0x5200},
    {"\x1b[3~", 0x5300},
    {"\x1b[5~", 0x4900},
    {"\x1b[6~", 0x5100},
    {"\x1b[A", 0x4800},
    {"\x1b[B", 0x5000},
    {"\x1b[C", 0x4D00},
    {"\x1b[D", 0x4B00},
    {"\x7f", 0x0E08},
    {"\r", 0x1C0D},
    {"\t", 0x0F09},
    {"\x1b", 0x011B},
    {"\x1bq", 0x1000},
    {"\x1b"
     "a",
     0x1E00},
    {"\x03", 0x2E03},
    {"\x1a", 0x2C1A}, // the console's description names it the suspend key
    {"a", 0x1E61},
};

// rxvt-unicode, as it sends its keys (captured from the emulator).
const std::vector<sent_key> rxvt_keys = {
    {"\x1b[A", 0x4800},       {"\x1b[b", 0x5000},   {"\x1bOd", 0x7300},   {"\x1bOc", 0x7400},
    {"\x1b[7~", 0x4700},      {"\x1b[8~", 0x4F00},  {"\x1b[7^", 0x7700},  {"\x1b[2$", 0x5200},
    {"\x1b[3~", 0x5300},      {"\x1b[5^", 0x8400},  {"\x1b[11~", 0x3B00}, {"\x1b[14~", 0x3E00},
    {"\x1b[23~", 0x8500},     {"\x1b[25~", 0x5600}, {"\x1b[28~", 0x5800}, {"\x1b[15^", 0x6200},
    {"\x1b\x1b[15~", 0x6C00}, {"\x1b[23$", 0x8700}, {"\x1b[24^", 0x8A00}, {"\x1b[28^", 0},
    {"\x1b[Z", 0x0F00},       {"\x1bOq", 0x4F31},   {"\x1bOu", 0x4C35},   {"\x1b", 0x011B},
    {"\x1bx", 0x2D00},        {"\x7f", 0x0E08},     {"\r", 0x1C0D},
};

// PuTTY with its own description (TERM=putty), arrows in application mode as the backend sets
// them: Ctrl with an arrow comes as ESC [ (captured from pterm).
const std::vector<sent_key> putty_keys = {
    {"\x1bOA", 0x4800},   {"\x1bOB", 0x5000},   {"\x1b[A", 0x8D00},       {"\x1b[B", 0x9100},
    {"\x1b[C", 0x7400},   {"\x1b[D", 0x7300},   {"\x1b\x1bOA", 0x9800},   {"\x1b[1~", 0x4700},
    {"\x1b[4~", 0x4F00},  {"\x1b[2~", 0x5200},  {"\x1b[3~", 0x5300},      {"\x1b[5~", 0x4900},
    {"\x1b[11~", 0x3B00}, {"\x1b[14~", 0x3E00}, {"\x1b[15~", 0x3F00},     {"\x1b[23~", 0x8500},
    {"\x1b[25~", 0x5600}, {"\x1b[28~", 0x5800}, {"\x1b\x1b[15~", 0x6C00}, {"\x1b[Z", 0x0F00},
    {"\x1bOq", 0x4F31},   {"\x1bOu", 0x4C35},   {"\x1b", 0x011B},         {"\x7f", 0x0E08},
};

// Every letter with Alt (Esc first, in either case) and with Ctrl, and the digit row with Alt,
// which every terminal sends alike. Ctrl-H, -I and -M are Backspace, Tab and Enter above, and
// Ctrl-Q ends each run.
std::vector<sent_key> letter_and_digit_keys() {
    std::vector<sent_key> keys;
    const char* const rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    const std::uint8_t first_scan[] = {0x10, 0x1E, 0x2C};
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; rows[row][i] != '\0'; ++i) {
            const char letter = rows[row][i];
            const auto scan = static_cast<std::uint16_t>((first_scan[row] + i) << 8);
            keys.push_back({std::string("\x1b") + letter, scan});
            keys.push_back({std::string("\x1b") + static_cast<char>(letter - 0x20), scan});
            const char control = static_cast<char>(letter & 0x1F);
            if (std::string_view("himq").find(letter) == std::string_view::npos) {
                keys.push_back(
                    {std::string(1, control), static_cast<std::uint16_t>(scan | control)});
            }
        }
    }
    const std::string_view digit_row = "1234567890-=";
    for (std::size_t i = 0; i < digit_row.size(); ++i) {
        keys.push_back(
            {std::string("\x1b") + digit_row[i], static_cast<std::uint16_t>((0x78 + i) << 8)});
    }
    return keys;
}

std::string echoed(int count, std::uint16_t code) {
    char text[24]; // room for any int and code
    std::snprintf(text, sizeof text, "%03d %04X", count, code);
    return text;
}

void expect_keys(const char* term, const std::vector<sent_key>& keys) {
    pty_terminal terminal;
    terminal.start([] { return run_on_terminal(echo_keys); }, {{"TERM", term}});
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "ready")) << terminal.screen_text();
    int count = 0;
    for (const auto& key : keys) {
        SCOPED_TRACE(testing::Message() << term << " " << testing::PrintToString(key.bytes));
        terminal.send(key.bytes);
        if (key.code == 0) {
            // Dropped: the next key must be the next one echoed.
            terminal.send("a");
            ASSERT_TRUE(terminal.wait_for_text(1, 1, echoed(++count, 0x1E61)))
                << terminal.row_text(1, 1, 8);
            continue;
        }
        ++count;
        ASSERT_TRUE(terminal.wait_until([&] {
            return terminal.row_text(1, 1, 3) == echoed(count, 0).substr(0, 3);
        })) << terminal.row_text(1, 1, 8);
        EXPECT_EQ(terminal.row_text(1, 1, 8), echoed(count, key.code));
    }
    terminal.send("\x11"); // Ctrl-Q ends the program
    const int status = terminal.wait_exit();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(PtyKeys, Xterm) {
    expect_keys("xterm-256color", xterm_keys);
}
TEST(PtyKeys, PlainXterm) {
    expect_keys("xterm", xterm_keys);
}
TEST(PtyKeys, Tmux) {
    expect_keys("tmux-256color", xterm_keys);
}
TEST(PtyKeys, ScreenWithModifiers) {
    expect_keys("screen", xterm_keys);
}
TEST(PtyKeys, LinuxConsole) {
    expect_keys("linux", console_keys);
}

TEST(PtyKeys, RxvtUnicode) {
    expect_keys("rxvt-unicode-256color", rxvt_keys);
}
TEST(PtyKeys, Putty) {
    expect_keys("putty", putty_keys);
}

// pterm runs as TERM=xterm by default; its answer to the device attributes query (kind 0,
// version 136) tells it apart, and from then on its keys are read by PuTTY's rules. Before the
// answer, ESC [ A is xterm's plain Up.
TEST(PtyKeys, PuttyKnownByItsAnswerWhateverTermSays) {
    expect_keys("xterm", {{"\x1b[A", 0x4800}});
    std::vector<sent_key> answered = {{"\x1b[>0;136;0c", 0}};
    answered.insert(answered.end(), putty_keys.begin(), putty_keys.end());
    expect_keys("xterm", answered);
}

TEST(PtyKeys, LettersAndDigitsOnEveryTerminal) {
    for (const char* term : {"xterm", "xterm-256color", "tmux-256color", "screen", "linux",
                             "rxvt-unicode-256color", "putty", "alacritty"}) {
        expect_keys(term, letter_and_digit_keys());
    }
}

using flag_cases = std::vector<std::pair<const char*, const char*>>;

void expect_shift_flags(const char* term, const flag_cases& cases) {
    SCOPED_TRACE(term);
    pty_terminal terminal;
    terminal.start([] { return run_on_terminal(echo_keys); }, {{"TERM", term}});
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "ready"));
    int count = 0;
    for (const auto& [bytes, flags] : cases) {
        terminal.send(bytes);
        ++count;
        ASSERT_TRUE(terminal.wait_until(
            [&] { return terminal.row_text(1, 1, 3) == echoed(count, 0).substr(0, 3); }));
        EXPECT_EQ(terminal.row_text(2, 1, 2), flags) << testing::PrintToString(bytes);
    }
    terminal.send("\x11");
    EXPECT_EQ(terminal.wait_exit(), 0);
}

TEST(PtyKeys, ShiftFlagsFollowTheLastKey) {
    expect_shift_flags("xterm-256color", {{"\x1b[15;2~", "02"},
                                          {"\x1bq", "08"},
                                          {"\x03", "04"},
                                          {"a", "00"},
                                          {"\x1b[2~", "80"},
                                          {"b", "80"},
                                          {"\x1b[2~", "00"}});
    // Shift with an arrow, which marks a block in the painter, as each terminal sends it.
    expect_shift_flags("alacritty", {{"\x1b[1;2B", "02"}, {"\x1b[1;5C", "04"}, {"\x1bOB", "00"}});
    expect_shift_flags("rxvt-unicode-256color",
                       {{"\x1b[b", "02"}, {"\x1bOc", "04"}, {"\x1b[B", "00"}, {"\x1b[28~", "02"}});
    expect_shift_flags("putty", {{"\x1b[B", "04"}, {"\x1bOB", "00"}, {"\x1b[28~", "02"}});
}

// Esc and a letter 100 ms later: two keys with the default wait for the rest of a sequence
// (about 25 ms), Alt and the letter when ESCDELAY makes the wait longer.
TEST(PtyKeys, TheWaitAfterALoneEscIsShortAndSettable) {
    struct case_ {
        const char* escdelay; // nullptr: not set
        int keys;             // read in all: Esc then x, or Alt-x
        std::uint16_t last;
    };
    for (const case_& c : {case_{nullptr, 2, 0x2D78}, case_{"400", 1, 0x2D00}}) {
        SCOPED_TRACE(c.escdelay != nullptr ? c.escdelay : "default");
        environment env = {{"TERM", "xterm-256color"}};
        if (c.escdelay != nullptr) {
            env.emplace_back("ESCDELAY", c.escdelay);
        }
        pty_terminal terminal;
        terminal.start([] { return run_on_terminal(echo_keys); }, env);
        ASSERT_TRUE(terminal.wait_for_text(1, 1, "ready"));
        terminal.send("\x1b");
        terminal.pump(std::chrono::milliseconds(100));
        terminal.send("x");
        ASSERT_TRUE(terminal.wait_for_text(1, 1, echoed(c.keys, c.last)))
            << terminal.row_text(1, 1, 8);
        terminal.send("\x11");
        EXPECT_EQ(terminal.wait_exit(), 0);
    }
}

} // namespace
} // namespace b800::test
