// The adapter's palette on the terminal: the encoder's bytes fed to libvterm show a page's own
// colours exactly with 24-bit colour and as the nearest colour the description has elsewhere,
// and a change of the palette alone brings the cells in its colours up to date.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "b800/pc/vga_colours.h"
#include "b800/term/cell_encoder_internal.h"
#include "vterm_emulator.h"

namespace b800::term {
namespace {

void put(display_page& page, int row, int col, std::uint8_t attr) {
    const std::size_t at = (static_cast<std::size_t>(row) * page_columns + col) * 2;
    page.cells[at] = 'x';
    page.cells[at + 1] = attr;
}

display_page blank_page() {
    display_page page;
    for (std::size_t i = 0; i < page.cells.size(); i += 2) {
        page.cells[i] = ' ';
        page.cells[i + 1] = 0x07;
    }
    return page;
}

// A page's own colours: 1 becomes 0, 20h, 3Fh (sky blue) and 14 3Fh, 0, 20h (pink), widened to
// 8 bits. Of the VGA's 16 colours, cyan (3) and magenta (5) are the nearest.
pc::colour_table own_colours() {
    pc::colour_table colours = pc::vga_colour_table;
    colours[1] = 0x0082FF;
    colours[14] = 0xFF0082;
    return colours;
}

struct palette_case {
    const char* label;
    terminal_environment env;
    // What the cell in colour 14 on 1 shows: its own colours exactly, the nearest 256-colour
    // palette entries, or the nearest of the standard colours (as attribute 35h shows them).
    enum { exact, entries, standard } shown;
};

void PrintTo(const palette_case& c, std::ostream* out) {
    *out << c.label;
}

class PaletteColours : public testing::TestWithParam<palette_case> {};

TEST_P(PaletteColours, APageInItsOwnColoursShowsThemAsTheTerminalCan) {
    const palette_case& c = GetParam();
    const terminal_description terminal = describe_terminal(c.env, palette_choice::exact);
    display_page page = blank_page();
    put(page, 3, 3, 0x1E);
    put(page, 7, 10, 0x07); // no colour the palette changes

    // Drawn first in the VGA's colours, then the palette alone changes.
    cell_encoder encoder(terminal);
    emulator shown;
    std::string bytes;
    encoder.encode(page.view(), bytes);
    shown.feed(bytes);
    const emulator::cell before = shown.at(3, 3);
    const emulator::cell grey = shown.at(7, 10);
    page.colours = own_colours();
    bytes.clear();
    encoder.encode(page.view(), bytes);
    shown.feed(bytes);

    emulator::cell expected{};
    switch (c.shown) {
    case palette_case::exact:
        expected = {U'x', 0xFF0082, 0x0082FF, false, false, false, false};
        break;
    case palette_case::entries: {
        // Entries 198 (255, 0, 135) and 33 (0, 135, 255), as the terminal shows them.
        emulator fresh;
        fresh.feed("\033[4;4H\033[38;5;198;48;5;33mx");
        expected = fresh.at(3, 3);
        break;
    }
    case palette_case::standard: {
        display_page nearest = blank_page();
        put(nearest, 3, 3, 0x35);
        cell_encoder fresh_encoder(terminal);
        emulator fresh;
        std::string fresh_bytes;
        fresh_encoder.encode(nearest.view(), fresh_bytes);
        fresh.feed(fresh_bytes);
        expected = fresh.at(3, 3);
        break;
    }
    }
    EXPECT_NE(before, expected);
    EXPECT_EQ(shown.at(3, 3), expected) << testing::PrintToString(bytes);
    EXPECT_EQ(shown.at(7, 10), grey);

    // The palette back as the VGA has it: the cell in its first colours again.
    page.colours = pc::vga_colour_table;
    bytes.clear();
    encoder.encode(page.view(), bytes);
    shown.feed(bytes);
    EXPECT_EQ(shown.at(3, 3), before) << testing::PrintToString(bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, PaletteColours,
    testing::Values(palette_case{"direct", {"xterm-256color", "truecolor"}, palette_case::exact},
                    palette_case{"cube", {"xterm-256color"}, palette_case::entries},
                    palette_case{"sixteen", {"xterm-16color"}, palette_case::standard},
                    palette_case{"eight", {"xterm"}, palette_case::standard}),
    [](const testing::TestParamInfo<palette_case>& info) { return info.param.label; });

// Only the rows with a cell in a changed colour are drawn again.
TEST(PaletteColoursRedraw, OnlyRowsInAChangedColourAreDrawnAgain) {
    const terminal_description terminal =
        describe_terminal({"xterm-256color", "truecolor"}, palette_choice::exact);
    display_page page = blank_page();
    put(page, 2, 0, 0x0E); // yellow on black
    put(page, 9, 0, 0x0A); // light green on black
    cell_encoder encoder(terminal);
    std::string bytes;
    encoder.encode(page.view(), bytes);
    page.colours = own_colours();
    bytes.clear();
    encoder.encode(page.view(), bytes);
    EXPECT_NE(bytes.find("38;2;255;0;130"), std::string::npos) << testing::PrintToString(bytes);
    EXPECT_EQ(bytes.find("38;2;85;255;85"), std::string::npos) << testing::PrintToString(bytes);
    // The row of blanks in light grey is not drawn again: far fewer bytes than a repaint.
    EXPECT_LT(bytes.size(), 200u) << testing::PrintToString(bytes);
}

} // namespace
} // namespace b800::term
