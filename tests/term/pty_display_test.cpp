// The backend on a pseudo-terminal: what libvterm, standing for the terminal, shows.
#include <gtest/gtest.h>

#include <regex>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "term/pty_programs.h"
#include "term/pty_terminal.h"

namespace b800::test {
namespace {

// Row 1: glyphs; rows 3-10: every foreground on every background; row 12: blinking cells;
// the bottom-right cell; the cursor an underline at column 30, row 20. After a key, row 3
// keeps its characters in new colours (blue on cyan). Ends on the next key.
int paint_page() {
    const std::uint8_t glyph_bytes[] = {0x00, 0x01, 0x02, 0x0D, 0x1F, 0x7F,
                                        0xB3, 0xDB, 0xE1, 0xFF, 0x41};
    for (int i = 0; i < static_cast<int>(sizeof glyph_bytes); ++i) {
        put_cell(1 + i, 1, glyph_bytes[i], 0x07);
    }
    for (int bg = 0; bg < 8; ++bg) {
        for (int fg = 0; fg < 16; ++fg) {
            put_cell(1 + fg, 3 + bg, 'X', static_cast<std::uint8_t>(bg << 4 | fg));
        }
    }
    put_cell(1, 12, 'B', 0x8E);
    put_cell(2, 12, 'C', 0xCF);
    put_cell(3, 12, 'N', 0x4E);
    put_cell(80, 25, 'Z', 0x2F);
    set_cursor(30, 20, 6, 7);
    read_key();
    for (int fg = 0; fg < 16; ++fg) {
        put_cell(1 + fg, 3, 'X', 0x31);
    }
    read_key();
    return 0;
}

// How the terminal shows the PC colours.
enum class colours_shown {
    fixed,     // the 256-colour palette's fixed entries nearest to the VGA colours
    vga,       // the VGA colours exactly (24-bit, or the first 16 set to them)
    bold_vga8, // 8 VGA colours, bright foregrounds as bold
};

struct terminal_kind {
    const char* term;
    const char* colorterm; // nullptr: not set
    const char* colours;   // B800_COLOURS, or nullptr
    colours_shown shown;
    bool direct;                  // 24-bit colours
    bool alternate;               // the description has an alternate screen
    const char* inside = nullptr; // "TMUX" or "STY": the variable that says so, set
};

std::uint32_t expected_colour(const terminal_kind& kind, int pc) {
    switch (kind.shown) {
    case colours_shown::fixed:
        return fixed_palette[pc];
    case colours_shown::vga:
        return vga_palette[pc];
    case colours_shown::bold_vga8:
        break;
    }
    return vga_palette[pc & 7];
}

class PtyDisplay : public testing::TestWithParam<terminal_kind> {};

TEST_P(PtyDisplay, CellsColoursBlinkAndCursor) {
    const terminal_kind kind = GetParam();
    environment env = {{"TERM", kind.term}};
    if (kind.colorterm != nullptr) {
        env.emplace_back("COLORTERM", kind.colorterm);
    }
    if (kind.colours != nullptr) {
        env.emplace_back("B800_COLOURS", kind.colours);
    }
    if (kind.inside != nullptr) {
        env.emplace_back(kind.inside, "1234");
    }
    pty_terminal terminal;
    terminal.start([] { return run_on_terminal(paint_page); }, env);
    ASSERT_TRUE(terminal.wait_for_text(1, 11, "A")) << terminal.screen_text();
    ASSERT_TRUE(terminal.wait_until([&] { return terminal.cursor_row() == 20; }));

    EXPECT_EQ(terminal.alternate_screen(), kind.alternate);
    // The bottom-right cell is written without scrolling the page up.
    EXPECT_EQ(terminal.row_text(1, 1, 11), " ☺☻♪▼⌂│█ß A");
    EXPECT_EQ(terminal.row_text(25, 80, 1), "Z");
    EXPECT_EQ(terminal.cell(80, 25).bg, expected_colour(kind, 2));
    for (int bg = 0; bg < 8; ++bg) {
        for (int fg = 0; fg < 16; ++fg) {
            const terminal_cell cell = terminal.cell(1 + fg, 3 + bg);
            SCOPED_TRACE(testing::Message() << "fg " << fg << " bg " << bg);
            EXPECT_EQ(cell.ch, U'X');
            EXPECT_FALSE(cell.blink);
            EXPECT_EQ(cell.bg, expected_colour(kind, bg));
            EXPECT_EQ(cell.fg, expected_colour(kind, fg));
            EXPECT_EQ(cell.bold, kind.shown == colours_shown::bold_vga8 && fg >= 8);
            if (kind.direct) {
                // Black and white go out as the palette entries of exactly their colour.
                EXPECT_EQ(cell.fg_direct, fg != 0 && fg != 15);
            }
            if (kind.colours != nullptr) {
                EXPECT_FALSE(cell.fg_direct);
            }
        }
    }
    const terminal_cell blinking = terminal.cell(1, 12);
    EXPECT_TRUE(blinking.blink);
    EXPECT_EQ(blinking.bg, expected_colour(kind, 0));
    EXPECT_TRUE(terminal.cell(2, 12).blink);
    EXPECT_EQ(terminal.cell(2, 12).bg, expected_colour(kind, 4));
    EXPECT_FALSE(terminal.cell(3, 12).blink);
    EXPECT_EQ(terminal.cell(3, 12).bg, expected_colour(kind, 4));

    EXPECT_EQ(terminal.cursor_col(), 30);
    EXPECT_TRUE(terminal.cursor_visible());
    // 24-bit colour in the form with semicolons, which every terminal that has it reads.
    EXPECT_EQ(terminal.output().find("38;2;") != std::string::npos, kind.direct);
    EXPECT_EQ(terminal.output().find("38:2:"), std::string::npos);

    // New colours under the same characters are drawn.
    terminal.send("a");
    ASSERT_TRUE(terminal.wait_until([&] {
        return terminal.cell(16, 3).bg == expected_colour(kind, 3);
    })) << testing::PrintToString(terminal.output());
    for (int col = 1; col <= 16; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(terminal.cell(col, 3).ch, U'X');
        EXPECT_EQ(terminal.cell(col, 3).fg, expected_colour(kind, 1));
        EXPECT_EQ(terminal.cell(col, 3).bg, expected_colour(kind, 3));
        EXPECT_FALSE(terminal.cell(col, 3).bold);
    }
    EXPECT_EQ(terminal.cell(1, 4).bg, expected_colour(kind, 1));

    terminal.send("x");
    const int status = terminal.wait_exit();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(terminal.alternate_screen());
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, PtyDisplay,
    testing::Values(
        terminal_kind{"xterm-256color", nullptr, nullptr, colours_shown::fixed, false, true},
        // A description of 8 colours gets 8, with bold for the bright foregrounds.
        terminal_kind{"xterm", nullptr, nullptr, colours_shown::bold_vga8, false, true},
        terminal_kind{"xterm-256color", "truecolor", nullptr, colours_shown::vga, true, true},
        terminal_kind{"xterm-256color", nullptr, "theme", colours_shown::vga, false, true},
        terminal_kind{"tmux-256color", nullptr, nullptr, colours_shown::fixed, false, true},
        // The 24-bit description itself, which has no alternate screen.
        terminal_kind{"xterm-direct2", nullptr, nullptr, colours_shown::vga, true, false},
        terminal_kind{"screen", nullptr, nullptr, colours_shown::bold_vga8, false, true},
        terminal_kind{"linux", nullptr, nullptr, colours_shown::bold_vga8, false, false},
        terminal_kind{"ansi", nullptr, nullptr, colours_shown::bold_vga8, false, false},
        // Inside a multiplexer its own description draws, whatever TERM says: tmux with
        // 24-bit colour where COLORTERM says so, GNU screen never.
        terminal_kind{"xterm-256color", nullptr, nullptr, colours_shown::fixed, false, true,
                      "TMUX"},
        terminal_kind{"xterm-256color", "truecolor", nullptr, colours_shown::vga, true, true,
                      "TMUX"},
        terminal_kind{"xterm-256color", "truecolor", nullptr, colours_shown::fixed, false, true,
                      "STY"}),
    [](const testing::TestParamInfo<terminal_kind>& info) {
        const std::string inside = info.param.inside == nullptr              ? ""
                                   : std::string(info.param.inside) == "STY" ? "_in_screen"
                                                                             : "_in_tmux";
        std::string name = std::string(info.param.term) + (info.param.direct ? "_direct" : "") +
                           (info.param.colours != nullptr ? "_theme" : "") + inside;
        for (char& c : name) {
            c = c == '-' ? '_' : c;
        }
        return name;
    });

int paint_mono_page() {
    set_mode(7);
    put_cell(1, 1, 'N', 0x07, pc::mono_segment);
    put_cell(2, 1, 'I', 0x0F, pc::mono_segment);
    put_cell(3, 1, 'U', 0x01, pc::mono_segment);
    put_cell(4, 1, 'R', 0x70, pc::mono_segment);
    put_cell(5, 1, 'H', 0x00, pc::mono_segment);
    put_cell(6, 1, 'K', 0x87, pc::mono_segment);
    put_cell(7, 1, 'Z', 0x1E, pc::colour_segment); // not displayed in mode 7
    read_key();
    return 0;
}

TEST(PtyDisplay, MonochromeAttributes) {
    pty_terminal terminal;
    terminal.start([] { return run_on_terminal(paint_mono_page); }, {{"TERM", "xterm-256color"}});
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "NIUR")) << terminal.screen_text();
    const terminal_cell normal = terminal.cell(1, 1);
    EXPECT_EQ(normal.fg, fixed_palette[7]);
    EXPECT_EQ(normal.bg, 0x000000u);
    EXPECT_FALSE(normal.bold || normal.underline || normal.reverse || normal.blink);
    EXPECT_TRUE(terminal.cell(2, 1).bold);
    EXPECT_EQ(terminal.cell(2, 1).fg, fixed_palette[15]);
    EXPECT_TRUE(terminal.cell(3, 1).underline);
    EXPECT_TRUE(terminal.cell(4, 1).reverse);
    EXPECT_FALSE(terminal.cell(4, 1).underline); // the underline ends with its cell
    const terminal_cell hidden = terminal.cell(5, 1);
    EXPECT_EQ(hidden.fg, hidden.bg);
    EXPECT_TRUE(terminal.cell(6, 1).blink);
    EXPECT_NE(terminal.row_text(1, 7, 1), "Z");
    terminal.send("x");
    EXPECT_EQ(terminal.wait_exit(), 0);
}

// Shows each shape in turn, one per key, numbering them in row 1.
int cycle_cursor_shapes() {
    const std::uint8_t shapes[][2] = {{6, 7}, {0, 7}, {0x20, 7}, {8, 7}, {0, 7}, {16, 0}, {4, 7}};
    int n = 0;
    for (const auto& shape : shapes) {
        set_cursor(10, 5, shape[0], shape[1]);
        put_cell(1, 1, static_cast<std::uint8_t>('1' + n++), 0x07);
        read_key();
    }
    return 0;
}

TEST(PtyDisplay, CursorFollowsShape) {
    pty_terminal terminal;
    terminal.start([] { return run_on_terminal(cycle_cursor_shapes); },
                   {{"TERM", "xterm-256color"}});
    struct expectation {
        bool visible;
        int shape;
    };
    const expectation wanted[] = {
        {true, VTERM_PROP_CURSORSHAPE_UNDERLINE},
        {true, VTERM_PROP_CURSORSHAPE_BLOCK},
        {false, 0},
        {false, 0},
        {true, VTERM_PROP_CURSORSHAPE_BLOCK},
        {false, 0},
        {true, VTERM_PROP_CURSORSHAPE_UNDERLINE}, // start line at half the cell height
    };
    for (int i = 0; i < 7; ++i) {
        const std::string marker(1, static_cast<char>('1' + i));
        ASSERT_TRUE(terminal.wait_for_text(1, 1, marker)) << terminal.screen_text();
        terminal.pump(std::chrono::milliseconds(30));
        SCOPED_TRACE(marker);
        EXPECT_EQ(terminal.cursor_visible(), wanted[i].visible)
            << testing::PrintToString(terminal.output());
        if (wanted[i].visible) {
            EXPECT_EQ(terminal.cursor_shape(), wanted[i].shape)
                << testing::PrintToString(terminal.output());
            EXPECT_EQ(terminal.cursor_col(), 10);
            EXPECT_EQ(terminal.cursor_row(), 5);
        }
        terminal.send("x");
    }
    EXPECT_EQ(terminal.wait_exit(), 0);
}

// Changes cell (1, 1) on 'c' and nothing on any other key.
int change_on_c() {
    put_text(1, 1, "start", 0x1E);
    for (char next = 'a';;) {
        const std::uint16_t code = read_key();
        if ((code & 0xFF) == 'q') {
            return 0;
        }
        if ((code & 0xFF) == 'c') {
            put_cell(1, 1, static_cast<std::uint8_t>(next++), 0x1E);
        }
    }
}

TEST(PtyDisplay, AnUnchangedScreenCostsNoOutput) {
    pty_terminal terminal;
    terminal.start([] { return run_on_terminal(change_on_c); }, {{"TERM", "xterm-256color"}});
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "start"));
    terminal.pump(std::chrono::milliseconds(100));
    terminal.clear_output();
    terminal.send("zzz");
    terminal.pump(std::chrono::milliseconds(300));
    EXPECT_EQ(terminal.output(), "");
    terminal.send("c");
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "atart"));
    // The one cell, its colours, and the return to normal attributes; nothing else.
    EXPECT_EQ(terminal.output().find("tart"), std::string::npos);
    EXPECT_LE(terminal.output().size(), 32u) << testing::PrintToString(terminal.output());
    terminal.send("q");
    EXPECT_EQ(terminal.wait_exit(), 0);
}

// Writes rows 2 to 4 on each 'r', numbering them; ends on 'q'.
int rows_on_r() {
    put_text(1, 1, "ready", 0x07);
    for (char mark = '1';;) {
        const std::uint16_t code = read_key();
        if ((code & 0xFF) == 'q') {
            return 0;
        }
        if ((code & 0xFF) == 'r') {
            for (int row = 2; row <= 4; ++row) {
                put_text(1, row, "rows", 0x1E);
                put_cell(5, row, static_cast<std::uint8_t>(mark), 0x1E);
            }
            ++mark;
        }
    }
}

// A change over several rows is framed in synchronized output once the terminal has reported
// that it knows the mode (libvterm does not, so the test answers the question for it).
TEST(PtyDisplay, SynchronizedOutputOnceTheTerminalReportsIt) {
    constexpr std::string_view begin = "\x1b[?2026h";
    constexpr std::string_view end = "\x1b[?2026l";
    pty_terminal terminal;
    terminal.start([] { return run_on_terminal(rows_on_r); }, {{"TERM", "xterm-256color"}});
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "ready"));
    EXPECT_NE(terminal.output().find("\x1b[?2026$p"), std::string::npos); // the question
    terminal.send("r");
    ASSERT_TRUE(terminal.wait_for_text(4, 1, "rows1"));
    EXPECT_EQ(terminal.output().find(begin), std::string::npos);

    terminal.send("\x1b[?2026;2$y"); // known, now reset
    terminal.clear_output();
    terminal.send("r");
    ASSERT_TRUE(terminal.wait_for_text(4, 1, "rows2"));
    const std::string& out = terminal.output();
    EXPECT_EQ(out.find(begin), 0u) << testing::PrintToString(out);
    EXPECT_EQ(out.rfind(end), out.size() - end.size()) << testing::PrintToString(out);
    EXPECT_EQ(terminal.row_text(1, 1, 5), "ready"); // the report was no key
    terminal.send("q");
    EXPECT_EQ(terminal.wait_exit(), 0);
}

// The version query (XTVERSION) goes out at the start outside a multiplexer, which never
// repeats characters of any length whatever its terminal is; the answer is no key.
TEST(PtyDisplay, TheVersionQueryOnlyOutsideAMultiplexer) {
    constexpr std::string_view query = "\x1b[>q";
    const std::pair<const char*, bool> cases[] = {{nullptr, true}, {"TMUX", false}, {"STY", false}};
    for (const auto& [inside, asked] : cases) {
        SCOPED_TRACE(inside != nullptr ? inside : "outside");
        environment env = {{"TERM", "xterm-256color"}};
        if (inside != nullptr) {
            env.emplace_back(inside, "1234");
        }
        pty_terminal terminal;
        terminal.start([] { return run_on_terminal(echo_keys); }, env);
        ASSERT_TRUE(terminal.wait_for_text(1, 1, "ready"));
        EXPECT_EQ(terminal.output().find(query) != std::string::npos, asked);
        terminal.send("\x1bP>|XTerm(390)\x1b\\");
        terminal.send("a");
        ASSERT_TRUE(terminal.wait_for_text(1, 1, "001 1E61")) << terminal.screen_text();
        terminal.send("\x11"); // Ctrl-Q
        EXPECT_EQ(terminal.wait_exit(), 0);
    }
}

// Each key fills row 3 with a run of the next shade, ░ then ▒, and shows the count in row 1.
int draw_runs() {
    put_text(1, 1, "ready", 0x07);
    for (std::uint8_t shade = 0xB0;; ++shade) {
        const std::uint16_t code = read_key();
        if (code == 0x1011) {
            return 0;
        }
        for (int col = 1; col <= 40; ++col) {
            put_cell(col, 3, shade, 0x1E);
        }
        put_text(1, 1, shade == 0xB0 ? "run 1" : "run 2", 0x07);
    }
}

// Runs of a character beyond ASCII are repeated (CSI n b) only after the terminal has named
// itself as one that repeats any character: tmux repeats only one-byte characters, and a
// terminal that says nothing may repeat nothing at all. Every run shows whole either way.
TEST(PtyDisplay, RepeatsOnlyForATerminalThatNamesItselfAsRepeatingAnyCharacter) {
    const std::regex repeat("\\x1b\\[[0-9]+b");
    const std::pair<const char*, bool> cases[] = {
        {"\x1bP>|XTerm(390)\x1b\\", true}, {"\x1bP>|tmux 3.3a\x1b\\", false}, {"", false}};
    for (const auto& [answer, repeats] : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(answer)));
        pty_terminal terminal;
        terminal.start([] { return run_on_terminal(draw_runs); }, {{"TERM", "xterm-256color"}});
        ASSERT_TRUE(terminal.wait_for_text(1, 1, "ready"));
        terminal.send(answer);
        terminal.send("a");
        ASSERT_TRUE(terminal.wait_for_text(1, 1, "run 1"));
        terminal.clear_output();
        terminal.send("a");
        ASSERT_TRUE(terminal.wait_for_text(1, 1, "run 2"));
        EXPECT_EQ(std::regex_search(terminal.output(), repeat), repeats)
            << testing::PrintToString(terminal.output());
        std::string shades;
        for (int i = 0; i < 40; ++i) {
            shades += "\u2592";
        }
        EXPECT_EQ(terminal.row_text(3, 1, 41), shades + " ");
        terminal.send("\x11"); // Ctrl-Q
        EXPECT_EQ(terminal.wait_exit(), 0);
    }
}

} // namespace
} // namespace b800::test
