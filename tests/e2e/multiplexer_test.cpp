// b800paint inside real multiplexers (tmux, GNU screen, mosh), each with the TERM it is given
// and with its own: every cell of the pane, character and colours, against the page.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "e2e/multiplexer_session.h"

namespace b800::test {
namespace {

// Code page 437 characters of the pages.
constexpr std::uint8_t light = 0xB0;        // ░
constexpr std::uint8_t medium = 0xB1;       // ▒
constexpr std::uint8_t dark = 0xB2;         // ▓
constexpr std::uint8_t full = 0xDB;         // █
constexpr std::uint8_t line = 0xC4;         // ─
constexpr std::uint8_t bar = 0xB3;          // │
constexpr std::uint8_t double_line = 0xCD;  // ═
constexpr std::uint8_t double_bar = 0xBA;   // ║
constexpr std::uint8_t square = 0xFE;       // ■, the last graphics character
constexpr std::uint8_t top_left = 0xDA;     // ┌
constexpr std::uint8_t top_right = 0xBF;    // ┐
constexpr std::uint8_t bottom_right = 0xD9; // ┘
constexpr std::uint8_t bottom_left = 0xC0;  // └

void put(screen_page& page, int row, int col, int count, std::uint8_t ch, std::uint8_t attr) {
    for (int c = col; c < col + count; ++c) {
        page[cell_offset(row, c)] = ch;
        page[cell_offset(row, c) + 1] = attr;
    }
}

void put_text(screen_page& page, int row, int col, const std::string& text, std::uint8_t attr) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        put(page, row, col + static_cast<int>(i), 1, static_cast<std::uint8_t>(text[i]), attr);
    }
}

screen_page blank_page(std::uint8_t attr) {
    screen_page page{};
    put(page, 0, 0, page_rows * page_columns, ' ', attr);
    return page;
}

// Long runs of the shade blocks, the box lines and blanks in many colours: runs that go on
// across a change of colour or of character, blank rows on coloured backgrounds (a terminal
// that erases in the default colour shows them black), blank runs to the end of a row, runs
// that reach the last column and the last row. Rows 6-8 stay blank rows for the editing test.
screen_page runs_page() {
    screen_page page = blank_page(0x07);
    put(page, 0, 0, 80, light, 0x1B);
    put(page, 1, 0, 40, medium, 0x4E);
    put(page, 1, 40, 40, medium, 0x2E);
    put(page, 2, 0, 30, dark, 0x07);
    put(page, 2, 30, 30, full, 0x07);
    put(page, 3, 0, 80, line, 0x0A);
    put(page, 4, 0, 80, double_line, 0x5F);
    put(page, 5, 0, 80, ' ', 0x10);
    put(page, 6, 0, 80, ' ', 0x40);
    put(page, 7, 0, 80, ' ', 0x60);
    put(page, 8, 0, 80, ' ', 0x30);
    put(page, 9, 0, 40, ' ', 0x70);
    put(page, 9, 40, 40, ' ', 0x20);
    constexpr std::uint8_t fills[] = {light, medium, dark, full, line, double_line, ' '};
    constexpr std::uint8_t colours[] = {0x1E, 0x2F, 0x3C, 0x47, 0x5B, 0x6D,
                                        0x71, 0x0E, 0x19, 0x4A, 0x62};
    for (int i = 0; i < 11; ++i) {
        const int row = 10 + i;
        put(page, row, 0, 10, ' ', 0x17);
        put(page, row, 10, 1, bar, 0x1F);
        put(page, row, 11, 58, fills[i % 7], colours[i]);
        put(page, row, 69, 1, double_bar, 0x1E);
        put(page, row, 70, 10, ' ', 0x47);
    }
    put(page, 21, 0, 80, '-', 0x0E);
    put(page, 22, 0, 80, full, 0x0C);
    put(page, 23, 0, 20, light, 0x71);
    put(page, 23, 20, 20, medium, 0x71);
    put(page, 23, 40, 20, dark, 0x71);
    put(page, 23, 60, 20, full, 0x71);
    put(page, 24, 0, 80, dark, 0x31);
    return page;
}

// The first cells in which two pages differ, as character and attribute bytes.
std::string saved_differences(const screen_page& expected, const screen_page& saved) {
    std::string report;
    int differing = 0;
    for (int r = 0; r < page_rows; ++r) {
        for (int c = 0; c < page_columns; ++c) {
            const std::size_t at = cell_offset(r, c);
            if (expected[at] == saved[at] && expected[at + 1] == saved[at + 1]) {
                continue;
            }
            if (++differing <= 8) {
                char line_text[96];
                std::snprintf(line_text, sizeof line_text,
                              "  row %d col %d: expected %02X/%02X, saved %02X/%02X\n", r + 1,
                              c + 1, expected[at], expected[at + 1], saved[at], saved[at + 1]);
                report += line_text;
            }
        }
    }
    return differing == 0 ? std::string() : std::to_string(differing) + " cells differ:\n" + report;
}

using painter_in_multiplexer = multiplexer_session;

TEST_P(painter_in_multiplexer, StartImagesThenTheEditor) {
    ASSERT_NO_FATAL_FAILURE(start_painter());
    EXPECT_TRUE(shows(read_screen_file(dir() / "intro.scn")));
    keys("Space");
    EXPECT_TRUE(shows(read_screen_file(dir() / "disclaim.scn")));
    keys("Space");
    ASSERT_TRUE(shows(in_editor(blank_page(editor_attr))));
    // F5 (dark grey), Alt-Q, text, Shift-F7 (graphics character back to ■) and F8 to place it.
    keys("F5 M-q");
    type("Hi");
    keys("S-F7 F8");
    screen_page expected = blank_page(editor_attr);
    put(expected, 0, 0, 1, top_left, 0x08);
    put_text(expected, 0, 1, "Hi", 0x08);
    put(expected, 0, 3, 1, square, 0x08);
    ASSERT_TRUE(shows(in_editor(expected, square, 0x08)));
}

// Esc on a painted new page asks whether to save it; N ends the painter. (GNU screen 4.9 holds a
// lone Esc back, until the next key, while the program in it has mouse reporting on.)
TEST_P(painter_in_multiplexer, EscAsksToSaveThenEnds) {
    ASSERT_NO_FATAL_FAILURE(start_painter("--no-intro"));
    // The indicator: the editor reads keys now (a key typed before would be echoed by the
    // terminal and read before the editor has set the terminal up).
    ASSERT_TRUE(shows_text("\u2310"));
    type("x");
    ASSERT_TRUE(shows_text("x"));
    keys("Escape");
    ASSERT_TRUE(shows_text("Save File As"));
    keys("n");
    EXPECT_EQ(exit_status(), 0);
}

TEST_P(painter_in_multiplexer, PageOfRunsOpenedFromTheCommandLine) {
    const screen_page page = runs_page();
    write_screen_file(dir() / "runs.scn", page);
    ASSERT_NO_FATAL_FAILURE(start_painter("--no-intro runs.scn"));
    EXPECT_TRUE(shows(in_editor(page)));
}

// Keys typed through the multiplexer change the page of runs; the pane, the page the painter
// saves and a page built here from the keys must agree.
TEST_P(painter_in_multiplexer, EditingSessionThenSave) {
    const screen_page page = runs_page();
    write_screen_file(dir() / "edit.scn", page);
    ASSERT_NO_FATAL_FAILURE(start_painter("--no-intro edit.scn"));
    ASSERT_TRUE(shows(in_editor(page)));

    screen_page expected = page;
    constexpr std::uint8_t chosen = 0x19; // light blue on blue: F5 twice from 7, F6 once from 0
    keys("Down Down");
    type("Hello");
    put_text(expected, 2, 0, "Hello", editor_attr);
    keys("F5 F5 F6");
    type("ab");
    keys("C-z"); // undoes the b
    put_text(expected, 2, 5, "a", chosen);
    // Shift-F7 steps back from the first graphics character to the last, ■; F8 places it.
    keys("S-F7 F8 F8 F8 F8 F8 F8 F8 F8 F8 F8");
    put(expected, 2, 6, 10, square, chosen);
    // A box on the blank rows, clockwise from its top-left corner.
    keys("Down Down Down Down M-q M-w M-w M-w M-e M-d M-d M-c M-x M-x M-x M-z M-a M-a");
    put(expected, 6, 16, 1, top_left, chosen);
    put(expected, 6, 17, 3, line, chosen);
    put(expected, 6, 20, 1, top_right, chosen);
    put(expected, 7, 20, 1, bar, chosen);
    put(expected, 7, 16, 1, bar, chosen);
    put(expected, 8, 20, 1, bar, chosen);
    put(expected, 8, 16, 1, bar, chosen);
    put(expected, 9, 20, 1, bottom_right, chosen);
    put(expected, 9, 17, 3, line, chosen);
    put(expected, 9, 16, 1, bottom_left, chosen);
    keys("Up Up Up Up Up Up Home");
    type("!");
    keys("End");
    type("#");
    put_text(expected, 0, 0, "!", chosen);
    put_text(expected, 0, 79, "#", chosen);
    ASSERT_TRUE(shows(in_editor(expected, square, chosen)));

    // F3 writes the page under its name, the cell under the indicator as the page holds it.
    keys("F3");
    ASSERT_TRUE(shows_text("Do you wish to save file !"));
    keys("y");
    const screen_page& file_page = expected;
    screen_page saved{};
    tmux_server::wait_until([&] {
        saved = read_screen_file(dir() / "edit.scn");
        return saved == file_page;
    });
    const std::string differences = saved_differences(file_page, saved);
    EXPECT_TRUE(differences.empty()) << differences;
    EXPECT_TRUE(shows(in_editor(expected, square, chosen)));
}

INSTANTIATE_TEST_SUITE_P(
    Multiplexers, painter_in_multiplexer,
    ::testing::Values(multiplexer_route{"TmuxXterm256color", multiplexer::tmux, "xterm-256color",
                                        "xterm-256color"},
                      multiplexer_route{"TmuxOwnTerm", multiplexer::tmux, "tmux-256color",
                                        "tmux-256color"},
                      multiplexer_route{"ScreenXterm256color", multiplexer::screen,
                                        "xterm-256color", "xterm-256color"},
                      multiplexer_route{"ScreenOwnTerm", multiplexer::screen, nullptr, "screen"},
                      multiplexer_route{"MoshOwnTerm", multiplexer::mosh, nullptr, "xterm"}),
    route_name);

} // namespace
} // namespace b800::test
