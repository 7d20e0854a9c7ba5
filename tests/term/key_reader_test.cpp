// Bytes as terminals send them through the key reader: the sequence splitter, the decoder with
// the key table, the mouse reports and the replies, and what the wait for the rest of a sequence
// does. Every case is read whole and again one byte at a time, as split reads deliver it.
#include "b800/term/key_reader_internal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "b800/term/terminfo_internal.h"

namespace b800::term {

void PrintTo(const key_press& k, std::ostream* os) {
    static const char* const kinds[] = {"char", "named", "F"};
    *os << kinds[static_cast<int>(k.type)] << ' ' << k.code << " mods "
        << static_cast<int>(k.modifiers);
}
void PrintTo(const mouse_report& m, std::ostream* os) {
    static const char* const actions[] = {"press", "drag", "release"};
    *os << actions[static_cast<int>(m.what)] << " button " << m.button << " at " << m.column << ','
        << m.row << " mods " << static_cast<int>(m.modifiers);
}
void PrintTo(const mode_report& r, std::ostream* os) {
    *os << "mode " << r.mode << " is " << r.value;
}
void PrintTo(const version_report& r, std::ostream* os) {
    *os << "version \"" << r.text << '"';
}
void PrintTo(const device_report& r, std::ostream* os) {
    *os << "device " << r.kind << ';' << r.version << ';' << r.options;
}

namespace {

using k = named_key;
constexpr std::uint8_t shift = mod_shift;
constexpr std::uint8_t alt = mod_alt;
constexpr std::uint8_t ctrl = mod_ctrl;
constexpr int escape_wait_ms = 25;

using events = std::vector<input_event>;

input_event ch(char32_t c, std::uint8_t mods = 0) {
    return character_key(c, mods);
}
input_event key(named_key n, std::uint8_t mods = 0) {
    return named(n, mods);
}
input_event fkey(int number, std::uint8_t mods = 0) {
    return function_key(number, mods);
}
input_event mouse(mouse_report::action what, int button, int column, int row,
                  std::uint8_t mods = 0) {
    return mouse_report{what, button, column, row, mods};
}
constexpr auto press = mouse_report::action::press;
constexpr auto drag = mouse_report::action::drag;
constexpr auto release = mouse_report::action::release;

events drain(key_reader& reader) {
    events got;
    while (const input_event* e = reader.peek()) {
        got.push_back(*e);
        reader.pop();
    }
    return got;
}

// What `bytes` give, read at once and then the wait running out; then what `after` gives.
events read_whole(std::string_view bytes, const std::vector<key_string>& keys,
                  std::string_view after = {}) {
    key_reader reader(input_decoder(keys), escape_wait_ms);
    events got;
    for (const std::string_view part : {bytes, after}) {
        reader.take(part);
        for (input_event& e : drain(reader)) {
            got.push_back(std::move(e));
        }
        reader.expire();
        for (input_event& e : drain(reader)) {
            got.push_back(std::move(e));
        }
        EXPECT_EQ(reader.wait_time(), -1);
    }
    return got;
}

// The same one byte at a time.
events read_bytewise(std::string_view bytes, const std::vector<key_string>& keys) {
    key_reader reader(input_decoder(keys), escape_wait_ms);
    events got;
    for (const char c : bytes) {
        reader.take(std::string_view(&c, 1));
        for (input_event& e : drain(reader)) {
            got.push_back(std::move(e));
        }
    }
    reader.expire();
    for (input_event& e : drain(reader)) {
        got.push_back(std::move(e));
    }
    return got;
}

struct sent {
    std::string bytes;
    events want;
};

void expect_events(const std::vector<sent>& cases, const std::vector<key_string>& keys = {}) {
    for (const sent& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes.substr(0, 40)));
        EXPECT_EQ(read_whole(c.bytes, keys), c.want);
        EXPECT_EQ(read_bytewise(c.bytes, keys), c.want) << "one byte at a time";
        // Nothing of the case is left over: typing after it comes through.
        events then = c.want;
        then.push_back(ch('o'));
        then.push_back(ch('k'));
        EXPECT_EQ(read_whole(c.bytes, keys, "ok"), then) << "followed by typing";
    }
}

TEST(KeyReader, XtermForms) {
    expect_events({
        {"\x1b[A", {key(k::up)}},
        {"\x1bOA", {key(k::up)}},
        {"\x1b[1;2B", {key(k::down, shift)}},
        {"\x1b[1;5C", {key(k::right, ctrl)}},
        {"\x1b[1;3D", {key(k::left, alt)}},
        {"\x1b[1;6H", {key(k::home, ctrl | shift)}},
        {"\x1bOF", {key(k::end)}},
        {"\x1b[E", {key(k::begin)}},
        {"\x1bOP", {fkey(1)}},
        {"\x1b[1;2P", {fkey(1, shift)}},
        {"\x1bO2Q", {fkey(2, shift)}}, // the modifier after ESC O, as older terminals send it
        {"\x1b[15~", {fkey(5)}},
        {"\x1b[15;2~", {fkey(5, shift)}},
        {"\x1b[24;5~", {fkey(12, ctrl)}},
        {"\x1b[2~", {key(k::insert)}},
        {"\x1b[3;2~", {key(k::del, shift)}},
        {"\x1b[1~", {key(k::home)}},
        {"\x1b[4~", {key(k::end)}},
        {"\x1b[5~", {key(k::page_up)}},
        {"\x1b[6;3~", {key(k::page_down, alt)}},
        {"\x1b[Z", {key(k::tab, shift)}},
        // Meta (8) and the lock keys of newer forms (64, 128) are no PC modifiers.
        {"\x1b[1;9A", {key(k::up)}},
        {"\x1b[1;130A", {key(k::up, shift)}},
        // The keypad in application mode.
        {"\x1bOp\x1bOy\x1bOM\x1bOk\x1bOm\x1bOj\x1bOo\x1bOn",
         {key(k::kp0), key(k::kp9), key(k::kp_enter), key(k::kp_plus), key(k::kp_minus),
          key(k::kp_multiply), key(k::kp_divide), key(k::kp_period)}},
        // xterm's keys with all their modifiers (modifyOtherKeys), and CSI u.
        {"\x1b[27;5;97~", {ch('a', ctrl)}},
        {"\x1b[27;2;65~", {ch('A', shift)}},
        {"\x1b[27;3;13~", {key(k::enter, alt)}},
        {"\x1b[97;5u", {ch('a', ctrl)}},
        {"\x1b[13u", {key(k::enter)}},
        {"\x1b[27u", {key(k::escape)}},
        {"\x1b[127;3u", {key(k::backspace, alt)}},
        {"\x1b[9;2u", {key(k::tab, shift)}},
        {"\x1b[233u", {ch(0xE9)}},
        {"\x1b\x1b[A", {key(k::up, alt)}},
        {"\x1b\x1bOP", {fkey(1, alt)}},
    });
}

// As rxvt-unicode and its description send them (captured from the emulator).
TEST(KeyReader, RxvtForms) {
    expect_events({
        {"\x1b[a", {key(k::up, shift)}},
        {"\x1b[b", {key(k::down, shift)}},
        {"\x1b[c", {key(k::right, shift)}},
        {"\x1b[d", {key(k::left, shift)}},
        {"\x1bOa", {key(k::up, ctrl)}},
        {"\x1bOb", {key(k::down, ctrl)}},
        {"\x1bOc", {key(k::right, ctrl)}},
        {"\x1bOd", {key(k::left, ctrl)}},
        {"\x1b[7~", {key(k::home)}},
        {"\x1b[8~", {key(k::end)}},
        {"\x1b[7$", {key(k::home, shift)}},
        {"\x1b[2$", {key(k::insert, shift)}},
        {"\x1b[3$", {key(k::del, shift)}},
        {"\x1b[7^", {key(k::home, ctrl)}},
        {"\x1b[5^", {key(k::page_up, ctrl)}},
        {"\x1b[6@", {key(k::page_down, ctrl | shift)}},
        {"\x1b[11~\x1b[14~", {fkey(1), fkey(4)}},
        {"\x1b[25~", {fkey(3, shift)}},
        {"\x1b[28~", {fkey(5, shift)}},
        {"\x1b[34~", {fkey(10, shift)}},
        {"\x1b[15^", {fkey(5, ctrl)}},
        {"\x1b[28^", {fkey(5, ctrl | shift)}},
        {"\x1b[23$", {fkey(11, shift)}},
        {"\x1b[24^", {fkey(12, ctrl)}},
        {"\x1b\x1b[15~", {fkey(5, alt)}},
        {"\x1b\x1b[A", {key(k::up, alt)}},
    });
}

// The Linux console's F1 … F5 and PuTTY's forms (captured from pterm).
TEST(KeyReader, LinuxConsoleAndPuttyForms) {
    expect_events({
        {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {fkey(1), fkey(2), fkey(3), fkey(4), fkey(5)}},
        {"\x1b[[F", {}},
        {"\x1b[G", {key(k::begin)}},
        {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {fkey(1), fkey(2), fkey(3), fkey(4)}},
        {"\x1b[23~\x1b[34~", {fkey(11), fkey(10, shift)}},
    });
}

TEST(KeyReader, CharactersAndControlBytes) {
    expect_events({
        {"aZ~ ", {ch('a'), ch('Z'), ch('~'), ch(' ')}},
        {"\x01\x1a\x08\n", {ch('a', ctrl), ch('z', ctrl), ch('h', ctrl), ch('j', ctrl)}},
        {std::string(1, '\0'), {ch(' ', ctrl)}},
        {"\x1c\x1f", {ch('\\', ctrl), ch('_', ctrl)}},
        {"\t\r\x7f", {key(k::tab), key(k::enter), key(k::backspace)}},
        // UTF-8 arrives whole: two, three (E0h among the leads) and four bytes.
        {"\xc3\xa9", {ch(0xE9)}},
        {"\xe0\xa0\x80\xe0\xbf\xbf\xe0\xa4\x85", {ch(0x0800), ch(0x0FFF), ch(0x0905)}},
        {"\xe2\x94\x82", {ch(0x2502)}},
        {"\xf0\x9f\x98\x80", {ch(0x1F600)}},
        // Ill-formed UTF-8 is dropped; a byte that breaks a character off is read anew.
        {"\xc0\xaf\xe0\x80\xaf", {}}, // overlong forms
        {"\xed\xa0\x80", {}},         // a surrogate
        {"\xf4\x90\x80\x80", {}},     // past U+10FFFF
        {"\x9b", {}},                 // a lone 9Bh is no CSI
        {"\x9b"
         "A",
         {ch('A')}},
        {"\xc3"
         "a",
         {ch('a')}},
        {"\xe2\x94\x1b[A", {key(k::up)}},
        {"\xbf\xff\xfe", {}},
    });
}

TEST(KeyReader, EscAndAlt) {
    expect_events({
        {"\x1b", {key(k::escape)}}, // once the wait has passed
        {"\x1b\x1b", {key(k::escape, alt)}},
        {"\x1b\x1b\x1b", {key(k::escape, alt), key(k::escape)}},
        {"\x1bx", {ch('x', alt)}},
        {"\x1bQ", {ch('Q', alt)}},
        {"\x1b\x7f", {key(k::backspace, alt)}},
        {"\x1b\r", {key(k::enter, alt)}},
        {"\x1b\x01", {ch('a', ctrl | alt)}},
        // An Esc and the letter of a sequence or a string alone: the Alt key.
        {"\x1bO", {ch('O', alt)}},
        {"\x1bP", {ch('P', alt)}},
        {"\x1b]", {ch(']', alt)}},
        {"\x1bP\x03", {ch('P', alt), ch('c', ctrl)}},
        {"\x1b[", {}},
        // Alt with a character beyond ASCII is no key: the character alone.
        {"\x1b\xc3\xa9", {ch(0xE9)}},
    });
}

TEST(KeyReader, MouseReports) {
    expect_events({
        // SGR
        {"\x1b[<0;11;6M", {mouse(press, 1, 11, 6)}},
        {"\x1b[<0;11;6m", {mouse(release, 1, 11, 6)}},
        {"\x1b[<1;2;3M\x1b[<2;80;25M", {mouse(press, 2, 2, 3), mouse(press, 3, 80, 25)}},
        {"\x1b[<32;20;10M", {mouse(drag, 1, 20, 10)}},
        {"\x1b[<35;3;4M", {mouse(drag, 0, 3, 4)}},
        {"\x1b[<64;5;5M\x1b[<65;5;5M", {mouse(press, 4, 5, 5), mouse(press, 5, 5, 5)}},
        {"\x1b[<8;3;3M", {mouse(press, 1, 3, 3, alt)}},
        {"\x1b[<4;3;3m", {mouse(release, 1, 3, 3, shift)}},
        {"\x1b[<16;9;4M", {mouse(press, 1, 9, 4, ctrl)}},
        {"\x1b[<0;9999;9999M", {mouse(press, 1, 9999, 9999)}},
        // No PC mouse event: sideways wheel, extra buttons, wheel releases, cell 0, a press
        // of no button, parameters missing or too many.
        {"\x1b[<66;5;5M\x1b[<128;1;1M\x1b[<64;5;5m\x1b[<0;0;5M\x1b[<3;1;1M", {}},
        {"\x1b[<0;1M\x1b[<0;1;1;1M\x1b[<0;1;1x", {}},
        // X10 (captured from alacritty, rxvt-unicode and pterm without SGR reports)
        {"\x1b[M %#", {mouse(press, 1, 5, 3)}},
        {"\x1b[M@)$", {mouse(drag, 1, 9, 4)}},
        {"\x1b[M#)$", {mouse(release, 0, 9, 4)}}, // a release names no button
        {"\x1b[M0)$", {mouse(press, 1, 9, 4, ctrl)}},
        {"\x1b[M`)$\x1b[Ma)$", {mouse(press, 4, 9, 4), mouse(press, 5, 9, 4)}},
        {"\x1b[M \xff\xff", {mouse(press, 1, 223, 223)}},
        {"\x1b[M\xe0!!", {}},            // buttons beyond the wheel
        {"\x1b[M \x1b[A", {key(k::up)}}, // broken off: the rest read anew
    });
}

TEST(KeyReader, RepliesToTheSession) {
    expect_events({
        {"\x1b[?2026;2$y", {mode_report{2026, 2}}},
        {"\x1b[?2026;0$y", {mode_report{2026, 0}}},
        {"\x1bP>|XTerm(390)\x1b\\", {version_report{"XTerm(390)"}}},
        {"\x1bP>|tmux 3.3a\x1b\\", {version_report{"tmux 3.3a"}}},
        {"\x1bP>|\x1b\\", {version_report{""}}},
        {"\x1b[>0;136;0c", {device_report{0, 136, 0}}},
        {"\x1b[>41;390;0c", {device_report{41, 390, 0}}},
        {"\x1b[>0;136c", {}},
        // Other replies and strings are dropped.
        {"\x1bP1$r0m\x1b\\", {}},
        {"\x1b]11;rgb:0000/0000/0000\x1b\\", {}},
        {"\x1b]0;title\x07z", {ch('z')}},
        {"\x1b[?2026$y\x1b[?1;2;3$y\x1b[>1;2c", {}},
    });
}

// What no key is made of, the inputs that crashed the key reader before among them, is
// dropped, and reading goes on.
TEST(KeyReader, HostileSequencesAreDropped) {
    expect_events({
        {"AB\x1b[<4D", {ch('A'), ch('B')}},
        {"\x1b[?5D", {}},
        {"\x1b[;5u\x1b[0u\x1b[1114112u\x1b[55296u", {}},
        {"\x1b[>1;2c", {}},
        {"\x1b[999~\x1b[~\x1b[0~", {}},
        {"\x1b[1:2A\x1b[1;2;3;4;5A\x1b[?1;5A", {}},
        {"\x1b[1(;5Dz", {ch('z')}},
        {"\x1b[1;5D\x1b[A", {key(k::left, ctrl), key(k::up)}},
        {"\x1b[" + std::string(100, '2') + "Az", {ch('z')}},
        {"\x1b[99999999999A\x1b[1;99999999999A\x1b[27;5;99999999999~", {}},
        {"\x1b[1;257A\x1b[27;5;1114112~", {}},
        {"\x1b]" + std::string(1000, 'x') + "\x1b\\", {}},
        {"\x1bP>|" + std::string(1000, 'x') + "\x1b\\", {}},
        {"\x1b]0;t", {}}, // unfinished: dropped when the wait runs out
        {"a\x1bPq#0;2", {ch('a')}},
        {"a\x1b[" + std::string(300, '1'), {ch('a')}},
    });
}

TEST(KeyReader, AParameterOfThirtyMillionDigitsIsDropped) {
    const std::string bytes = "\x1b[" + std::string(30'000'000, '9') + "Aok";
    EXPECT_EQ(read_whole(bytes, {}), (events{ch('o'), ch('k')}));
}

TEST(KeyReader, TheTerminalsOwnStringsComeFirst) {
    // The Linux console names Esc Tab its back-tab key; elsewhere it is Alt-Tab.
    const terminal_description linux_console = describe_terminal({"linux"}, {});
    expect_events({{"\x1b\t", {key(k::tab, shift)}}, {"\x1b[[A", {fkey(1)}}}, linux_console.keys);
    expect_events({{"\x1b\t", {key(k::tab, alt)}}});
    // rxvt-unicode's description: Shift-End, and F21 for Shift-F11.
    const terminal_description rxvt = describe_terminal({"rxvt-unicode-256color"}, {});
    expect_events({{"\x1b[8$", {key(k::end, shift)}}}, rxvt.keys);
    // xterm's: F13 … F60 by number.
    const terminal_description xterm = describe_terminal({"xterm-256color"}, {});
    expect_events({{"\x1b[1;2P", {fkey(13)}}, {"\x1b[15;5~", {fkey(29)}}, {"\x1bOA", {key(k::up)}}},
                  xterm.keys);
}

TEST(KeyReader, PuttySendsCtrlWithTheArrowsInTheirOtherMode) {
    const terminal_description putty = describe_terminal({"putty"}, {});
    for (const bool application : {true, false}) {
        SCOPED_TRACE(application ? "application cursor mode" : "normal cursor mode");
        std::vector<key_string> keys = putty.keys;
        for (const key_string& extra : undescribed_keys("putty", application)) {
            keys.push_back(extra);
        }
        const std::string arrow = application ? "\x1bO" : "\x1b[";
        const std::string ctrl_arrow = application ? "\x1b[" : "\x1bO";
        expect_events(
            {{arrow + "A" + arrow + "D", {key(k::up), key(k::left)}},
             {ctrl_arrow + "A" + ctrl_arrow + "B" + ctrl_arrow + "C" + ctrl_arrow + "D",
              {key(k::up, ctrl), key(k::down, ctrl), key(k::right, ctrl), key(k::left, ctrl)}},
             // The keypad as pterm sends it, whatever the description's ka1 says.
             {"\x1bOq\x1bOu", {key(k::kp1), key(k::kp5)}}},
            keys);
    }
    EXPECT_TRUE(undescribed_keys("xterm", true).empty());
}

TEST(KeyReader, WaitsForTheRestOfASequenceOnlyWhileOneIsBegun) {
    key_reader reader(input_decoder(), escape_wait_ms);
    EXPECT_EQ(reader.wait_time(), -1);
    reader.take("\x1b");
    EXPECT_EQ(reader.peek(), nullptr);
    EXPECT_EQ(reader.wait_time(), escape_wait_ms);
    reader.take("x"); // before the wait ran out: Alt-x
    EXPECT_EQ(drain(reader), (events{ch('x', alt)}));
    EXPECT_EQ(reader.wait_time(), -1);

    reader.take("\x1b");
    reader.expire(); // the wait ran out: Esc, and the letter after it is a letter
    reader.take("x");
    EXPECT_EQ(drain(reader), (events{key(k::escape), ch('x')}));

    reader.take("\x1b[1;5");
    EXPECT_EQ(reader.wait_time(), escape_wait_ms);
    reader.expire(); // unfinished: dropped, and what comes after is read anew
    reader.take("A");
    EXPECT_EQ(drain(reader), (events{ch('A')}));

    reader.take("\xe2\x94");
    EXPECT_EQ(reader.wait_time(), escape_wait_ms);
    reader.expire();
    EXPECT_EQ(drain(reader), events{});
    EXPECT_EQ(reader.wait_time(), -1);
}

TEST(KeyReader, ReadsFromTheTerminalUntilItsInputEnds) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    key_reader reader(input_decoder(), escape_wait_ms);
    ASSERT_EQ(write(fds[1], "\x1b[Aq", 4), 4);
    EXPECT_TRUE(reader.read(fds[0]));
    EXPECT_EQ(drain(reader), (events{key(k::up), ch('q')}));
    close(fds[1]);
    EXPECT_FALSE(reader.read(fds[0]));
    close(fds[0]);
}

} // namespace
} // namespace b800::term
