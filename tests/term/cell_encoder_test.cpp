// The encoder's bytes fed to libvterm: after any sequence of changes the terminal shows the page
// (the same as a terminal that got one full repaint of it), on every terminal type, in few bytes.
#include "b800/term/cell_encoder_internal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "b800/pc/code_page.h"
#include "vterm_emulator.h"

namespace b800::term {
namespace {

// What a cell shows: a blank without underline or reverse shows its background alone (an erase
// may leave another foreground, bold or blink in it, none of which shows).
emulator::cell seen(emulator::cell c) {
    if (c.ch == U' ' && !c.underline && !c.reverse) {
        c.fg = 0;
        c.bold = false;
        c.blink = false;
    }
    return c;
}

// Every cell shows the page's glyph, in what a full repaint of the page shows; the cursor
// stands where the page has it.
void expect_shows(const emulator& incremental, const display_page& page,
                  const terminal_description& terminal) {
    emulator fresh;
    cell_encoder encoder(terminal);
    std::string bytes;
    encoder.encode(page.view(), bytes);
    fresh.feed(bytes);
    for (int row = 0; row < page_rows; ++row) {
        for (int col = 0; col < page_columns; ++col) {
            const std::size_t at = (static_cast<std::size_t>(row) * page_columns + col) * 2;
            SCOPED_TRACE(testing::Message() << "row " << row << " col " << col);
            ASSERT_EQ(incremental.at(row, col).ch, pc::glyph_of(page.cells[at]));
            ASSERT_EQ(seen(incremental.at(row, col)), seen(fresh.at(row, col)));
        }
    }
    if (page.cursor_visible) {
        EXPECT_EQ(incremental.cursor().row, page.cursor_row);
        EXPECT_EQ(incremental.cursor().col, page.cursor_col);
    }
}

// Whether `bytes` hold a repeat (CSI n b).
bool has_repeat(const std::string& bytes) {
    for (std::size_t at = bytes.find("\033["); at != std::string::npos;
         at = bytes.find("\033[", at + 1)) {
        std::size_t end = at + 2;
        while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9') {
            ++end;
        }
        if (end > at + 2 && end < bytes.size() && bytes[end] == 'b') {
            return true;
        }
    }
    return false;
}

// One random change of the kinds a program makes: a cell, a cell's colours alone, a run of
// text, a row cleared to one colour, the bottom-right cell, a run of one shade or line
// character, the cursor.
void change(display_page& page, std::mt19937& random) {
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int row = pick(page_rows);
    const int col = pick(page_columns);
    auto cell = [&](int r, int c) { return page.cells.data() + (r * page_columns + c) * 2; };
    const auto attr = static_cast<std::uint8_t>(pick(256));
    switch (pick(7)) {
    case 0:
        cell(row, col)[0] = static_cast<std::uint8_t>(pick(256));
        cell(row, col)[1] = attr;
        break;
    case 1:
        cell(row, col)[1] = attr;
        break;
    case 2:
        for (int c = col; c < std::min(page_columns, col + 1 + pick(30)); ++c) {
            cell(row, c)[0] = static_cast<std::uint8_t>('A' + pick(26));
            cell(row, c)[1] = attr;
        }
        break;
    case 3:
        for (int c = col; c < page_columns; ++c) {
            cell(row, c)[0] = pick(2) == 0 ? 0x20 : 0x00;
            cell(row, c)[1] = static_cast<std::uint8_t>(attr & 0x77);
        }
        break;
    case 4:
        cell(page_rows - 1, page_columns - 1)[0] = static_cast<std::uint8_t>('a' + pick(26));
        cell(page_rows - 1, page_columns - 1)[1] = attr;
        break;
    case 5: {
        static constexpr std::uint8_t drawn[] = {0xB0, 0xB1, 0xDB, 0xC4, 0xCD, '-'};
        const std::uint8_t ch = drawn[pick(6)];
        for (int c = col; c < std::min(page_columns, col + 2 + pick(60)); ++c) {
            cell(row, c)[0] = ch;
            cell(row, c)[1] = attr;
        }
        break;
    }
    default:
        page.cursor_row = row;
        page.cursor_col = col;
        page.cursor_visible = pick(4) != 0;
        page.cursor_block = pick(2) == 0;
        break;
    }
}

struct encoder_case {
    const char* label;
    terminal_environment env;
};

void PrintTo(const encoder_case& c, std::ostream* out) {
    *out << c.label;
}

// A terminal of the page's rows and the status row below them.
constexpr int shown_rows = page_rows + 1;

constexpr const char* in_tmux = "/tmp/tmux-0/default,1234,0";
constexpr const char* in_screen = "1234.pts-0.host";

// Each terminal with repeats off (as every session starts) and on (as after an answer that
// names xterm).
class CellEncoder : public testing::TestWithParam<std::tuple<encoder_case, bool>> {};

TEST_P(CellEncoder, AnySequenceOfChangesShowsThePage) {
    const auto& [kind, repeating] = GetParam();
    const terminal_description terminal = describe_terminal(kind.env, palette_choice::exact);
    std::mt19937 random(7);
    emulator shown;
    cell_encoder encoder(terminal);
    if (repeating) {
        encoder.version_reported("XTerm(390)");
    }
    display_page page;
    for (std::size_t i = 0; i < page.cells.size(); i += 2) {
        page.cells[i] = 0x20;
        page.cells[i + 1] = 0x07;
    }
    bool repeated = false;
    for (int step = 0; step < 300; ++step) {
        const int changes = step % 10 == 0 ? 40 : 1 + step % 3;
        for (int i = 0; i < changes; ++i) {
            change(page, random);
        }
        std::string bytes;
        encoder.encode(page.view(), bytes);
        shown.feed(bytes);
        repeated = repeated || has_repeat(bytes);
        SCOPED_TRACE(testing::Message()
                     << "step " << step << ": " << testing::PrintToString(bytes));
        ASSERT_NO_FATAL_FAILURE(expect_shows(shown, page, terminal));
        if (step == 150) {
            encoder.invalidate(); // as after a resize: the next encode repaints
        }
    }
    // Repeats where the terminal is known to repeat and the description has them; else never.
    EXPECT_EQ(repeated, repeating && !terminal.repeat[2].empty());
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, CellEncoder,
    testing::Combine(
        testing::Values(
            encoder_case{"xterm", {"xterm"}}, encoder_case{"xterm_256color", {"xterm-256color"}},
            encoder_case{"xterm_256color_direct", {"xterm-256color", "truecolor"}},
            encoder_case{"xterm_256color_in_tmux", {"xterm-256color", nullptr, in_tmux}},
            encoder_case{"xterm_256color_in_screen",
                         {"xterm-256color", nullptr, nullptr, in_screen}},
            encoder_case{"tmux_256color", {"tmux-256color"}}, encoder_case{"screen", {"screen"}},
            encoder_case{"linux", {"linux"}}, encoder_case{"ansi", {"ansi"}},
            encoder_case{"xterm_direct2", {"xterm-direct2"}}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<encoder_case, bool>>& info) {
        return std::string(std::get<0>(info.param).label) +
               (std::get<1>(info.param) ? "_repeating" : "");
    });

// The same with the status row below the page on a terminal of 26 rows, changed as often as
// the page: rows drawn in any order, and between a save and a restore of the cursor, still
// show the page and the status row.
TEST(CellEncoderStatusRow, AnySequenceOfChangesShowsThePageAndTheStatusRow) {
    for (const char* term : {"xterm-256color", "linux", "ansi"}) {
        SCOPED_TRACE(term);
        const terminal_description terminal = describe_terminal({term}, palette_choice::exact);
        std::mt19937 random(11);
        emulator shown(shown_rows);
        cell_encoder encoder(terminal);
        encoder.resize(shown_rows, page_columns);
        display_page page;
        page.status_row.emplace(pc::page_columns * pc::cell_bytes);
        for (int step = 0; step < 200; ++step) {
            change(page, random);
            const int col = static_cast<int>(random() % page_columns);
            (*page.status_row)[col * 2] = static_cast<std::uint8_t>('0' + random() % 10);
            (*page.status_row)[col * 2 + 1] = step % 3 == 0 ? 0x70 : 0x74;
            std::string bytes;
            encoder.encode(page.view(), bytes);
            shown.feed(bytes);
            SCOPED_TRACE(testing::Message()
                         << "step " << step << ": " << testing::PrintToString(bytes));
            for (int c = 0; c < page_columns; ++c) {
                ASSERT_EQ(shown.at(page_rows, c).ch, pc::glyph_of((*page.status_row)[c * 2])) << c;
            }
            ASSERT_NO_FATAL_FAILURE(expect_shows(shown, page, terminal));
        }
    }
}

// A typed key on a page in one colour while the status row (in others) counts the column: the
// status row's cell is drawn between a save and a restore of the cursor, which bring back the
// page's colours, so that only one colour change goes out; drawn in the order of the rows, two
// would (there and back), and moving back to the cursor would cost more.
TEST(CellEncoderStatusRow, ATypedKeyChangesTheColoursOnce) {
    const terminal_description terminal =
        describe_terminal({"xterm-256color"}, palette_choice::exact);
    cell_encoder encoder(terminal);
    encoder.resize(shown_rows, page_columns);
    display_page page;
    for (std::size_t i = 0; i < page.cells.size(); i += 2) {
        page.cells[i] = ' ';
        page.cells[i + 1] = 0x07;
    }
    page.status_row.emplace(pc::page_columns * pc::cell_bytes);
    for (int col = 0; col < page_columns; ++col) {
        (*page.status_row)[col * 2] = ' ';
        (*page.status_row)[col * 2 + 1] = 0x70;
    }
    emulator shown(shown_rows);
    std::string bytes;
    encoder.encode(page.view(), bytes);
    shown.feed(bytes);
    page.cursor_row = 3;
    for (int col = 0; col < 9; ++col) {
        page.cells[(3 * page_columns + col) * 2] = static_cast<std::uint8_t>('A' + col);
        page.cursor_col = col + 1;
        (*page.status_row)[16 * 2] = static_cast<std::uint8_t>('1' + col);
        bytes.clear();
        encoder.encode(page.view(), bytes);
        shown.feed(bytes);
        SCOPED_TRACE(testing::Message() << col << ": " << testing::PrintToString(bytes));
        ASSERT_NO_FATAL_FAILURE(expect_shows(shown, page, terminal));
        EXPECT_EQ(shown.at(page_rows, 16).ch, static_cast<char32_t>('1' + col));
        if (col > 0) {
            EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 'm'), 1);
            // The character, save, address, both colours, the digit, restore.
            EXPECT_LE(bytes.size(), 1u + 2 + 8 + 19 + 1 + 2);
        }
    }
}

// A page of text lines that moves by whole rows, up and down, on terminals that scroll at their
// edge (a terminal of 25 rows), by deleting and inserting rows (below the page a status row that
// stays), or not at all: always the page and the status row shown, and a move of one row up
// costs little more than drawing the one new row alone.
TEST(CellEncoderScroll, RowsMovedByTheTerminalsScrolling) {
    const struct {
        const char* term;
        int rows;
    } terminals[] = {{"xterm-256color", page_rows}, {"xterm-256color", shown_rows},
                     {"linux", shown_rows},         {"ansi", page_rows},
                     {"vt100", page_rows},          {"tmux-256color", shown_rows}};
    auto text_row = [](display_page& page, int row, int line) {
        const int length = 20 + line * 37 % 55;
        for (int col = 0; col < page_columns; ++col) {
            const std::size_t at = (static_cast<std::size_t>(row) * page_columns + col) * 2;
            page.cells[at] = col < length && (col + line) % 7 != 0
                                 ? static_cast<std::uint8_t>('a' + (col * 3 + line) % 26)
                                 : ' ';
            page.cells[at + 1] = 0x07;
        }
        return length;
    };
    for (const auto& t : terminals) {
        SCOPED_TRACE(testing::Message() << t.term << " " << t.rows << " rows");
        const terminal_description terminal = describe_terminal({t.term}, palette_choice::exact);
        cell_encoder encoder(terminal);
        encoder.resize(t.rows, page_columns);
        emulator shown(t.rows);
        display_page page;
        if (t.rows > page_rows) {
            page.status_row.emplace(pc::page_columns * pc::cell_bytes);
            for (int col = 0; col < page_columns; ++col) {
                (*page.status_row)[col * 2] = static_cast<std::uint8_t>('0' + col % 10);
                (*page.status_row)[col * 2 + 1] = 0x70;
            }
        }
        int top = 10;
        for (int row = 0; row < page_rows; ++row) {
            text_row(page, row, top + row);
        }
        std::string bytes;
        encoder.encode(page.view(), bytes);
        shown.feed(bytes);
        for (const int by : {1, 1, 2, -1, 3, -3, -2, 1}) {
            // The one new row drawn alone, from where the encoder stands, for the cost of a move
            // up.
            display_page new_row_only = page;
            text_row(new_row_only, page_rows - 1, top + by + page_rows - 1);
            cell_encoder alone = encoder;
            std::string new_row;
            alone.encode(new_row_only.view(), new_row);
            top += by;
            for (int row = 0; row < page_rows; ++row) {
                text_row(page, row, top + row);
            }
            bytes.clear();
            encoder.encode(page.view(), bytes);
            shown.feed(bytes);
            SCOPED_TRACE(testing::Message()
                         << "by " << by << ": " << testing::PrintToString(bytes));
            ASSERT_NO_FATAL_FAILURE(expect_shows(shown, page, terminal));
            if (page.status_row) {
                for (int col = 0; col < page_columns; ++col) {
                    ASSERT_EQ(shown.at(page_rows, col).ch, static_cast<char32_t>('0' + col % 10));
                }
            }
            const bool scrolls = !terminal.delete_rows[1].empty() ||
                                 (t.rows == page_rows && !terminal.scroll_up[1].empty());
            // Where blanks are written out rather than erased, the new row's trailing blanks
            // cost what the row alone does not pay for its changed cells.
            if (by == 1 && scrolls && terminal.erase_in_background) {
                EXPECT_LE(static_cast<double>(bytes.size()),
                          1.3 * static_cast<double>(new_row.size()) + 12)
                    << testing::PrintToString(new_row);
            }
        }
    }
}

// The number of SGR sequences (CSI … m) in `bytes`.
int pen_changes(const std::string& bytes) {
    int count = 0;
    for (std::size_t at = bytes.find("\033["); at != std::string::npos;
         at = bytes.find("\033[", at + 1)) {
        std::size_t end = at + 2;
        while (end < bytes.size() &&
               ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';')) {
            ++end;
        }
        count += end < bytes.size() && bytes[end] == 'm' ? 1 : 0;
    }
    return count;
}

// A window in a frame, with a line of text and a bar, moved over a shaded backdrop with a menu
// bar and a status bar: many rows in a few colours, drawn in a pass for each colour (the pen
// changes about once for each), still showing the page, on terminals that erase and repeat or
// do not; the status bar's bottom-right cell included where the terminal wraps there.
TEST(CellEncoderPasses, AWindowMovedOverABackdropShowsThePage) {
    auto window_page = [](int left, std::uint8_t status_attr) {
        display_page page;
        auto put = [&page](int row, int col, std::uint8_t ch, std::uint8_t attr) {
            const std::size_t at = (static_cast<std::size_t>(row) * page_columns + col) * 2;
            page.cells[at] = ch;
            page.cells[at + 1] = attr;
        };
        for (int row = 0; row < page_rows; ++row) {
            for (int col = 0; col < page_columns; ++col) {
                const bool bar = row == 0 || row == page_rows - 1;
                put(row, col, bar ? ' ' : 0xB0, bar ? status_attr : 0x17);
            }
        }
        for (int row = 4; row <= 16; ++row) {
            for (int col = left; col < left + 36; ++col) {
                const bool edge = row == 4 || row == 16 || col == left || col == left + 35;
                put(row, col, edge ? 0xDB : ' ', 0x1F);
            }
        }
        for (int c = 0; c < 10; ++c) {
            put(6, left + 3 + c, static_cast<std::uint8_t>("File name:"[c]), 0x1E);
            put(14, left + 3 + c, 0xDB, 0x19);
        }
        page.cursor_row = 6;
        page.cursor_col = left + 14;
        return page;
    };
    for (const char* term : {"xterm-256color", "screen", "linux", "vt100"}) {
        for (const bool repeating : {false, true}) {
            SCOPED_TRACE(testing::Message() << term << (repeating ? " repeating" : ""));
            const terminal_description terminal = describe_terminal({term}, palette_choice::exact);
            cell_encoder encoder(terminal);
            if (repeating) {
                encoder.version_reported("XTerm(390)");
            }
            emulator shown;
            display_page page = window_page(4, 0x70);
            std::string bytes;
            encoder.encode(page.view(), bytes);
            shown.feed(bytes);
            int step = 0;
            for (const int left : {40, 10, 30, 2, 44}) {
                // Every other move also recolours both bars: one more colour, over whole rows.
                page = window_page(left, ++step % 2 == 0 ? 0x30 : 0x70);
                bytes.clear();
                encoder.encode(page.view(), bytes);
                shown.feed(bytes);
                SCOPED_TRACE(testing::Message()
                             << "left " << left << ": " << testing::PrintToString(bytes));
                ASSERT_NO_FATAL_FAILURE(expect_shows(shown, page, terminal));
                if (std::string(term) == "xterm-256color") {
                    EXPECT_LE(pen_changes(bytes), 7);
                }
            }
        }
    }
}

// A run of a shade character: written out until the terminal is known to repeat it, and never
// inside a multiplexer, whatever the answer.
TEST(CellEncoderRepeats, OnlyOnceTheTerminalIsKnownToRepeatAnyCharacter) {
    const struct {
        terminal_environment env;
        const char* answer; // nullptr: none came
        bool repeats;
    } cases[] = {
        {{"xterm-256color"}, nullptr, false},
        {{"xterm-256color"}, "XTerm(390)", true},
        {{"xterm-256color"}, "tmux 3.3a", false},
        {{"xterm-256color", nullptr, in_tmux}, "XTerm(390)", false},
        {{"xterm-256color", nullptr, nullptr, in_screen}, "XTerm(390)", false},
        {{"linux"}, "XTerm(390)", false}, // the description has no rep
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.env.term << " " << (c.answer ? c.answer : "-")
                     << (c.env.tmux ? " tmux" : "") << (c.env.sty ? " screen" : ""));
        const terminal_description terminal = describe_terminal(c.env, palette_choice::exact);
        cell_encoder encoder(terminal);
        if (c.answer != nullptr) {
            encoder.version_reported(c.answer);
        }
        display_page page;
        for (int col = 0; col < page_columns; ++col) {
            page.cells[(3 * page_columns + col) * 2] = col >= 10 && col < 50 ? 0xB0 : 'x';
            page.cells[(3 * page_columns + col) * 2 + 1] = 0x17;
        }
        std::string bytes;
        encoder.encode(page.view(), bytes);
        emulator shown;
        shown.feed(bytes);
        EXPECT_EQ(has_repeat(bytes), c.repeats) << testing::PrintToString(bytes);
        for (int col = 10; col < 50; ++col) {
            EXPECT_EQ(shown.at(3, col).ch, U'\u2591') << col;
        }
    }
}

class CellEncoderBytes : public testing::Test {
  protected:
    CellEncoderBytes() : terminal_(describe_terminal({"xterm-256color"}, palette_choice::exact)) {
        for (std::size_t i = 0; i < page_.cells.size(); i += 2) {
            page_.cells[i] = 'x';
            page_.cells[i + 1] = 0x1E;
        }
        page_.cursor_row = 12;
        page_.cursor_col = 10;
        encode();
    }
    std::string encode() {
        std::string bytes;
        encoder_.encode(page_.view(), bytes);
        return bytes;
    }
    std::uint8_t* cell(int row, int col) {
        return page_.cells.data() + (row * page_columns + col) * 2;
    }

    terminal_description terminal_;
    cell_encoder encoder_{terminal_};
    display_page page_;
};

TEST_F(CellEncoderBytes, AnUnchangedPageCostsNothing) {
    EXPECT_EQ(encode(), "");
}

// The terminal's cursor moves on by itself, as the PC's does after a typed character.
TEST_F(CellEncoderBytes, ATypedCharacterInTheSameColoursIsOneByte) {
    for (int col = 10; col < 20; ++col) {
        cell(12, col)[0] = 'y';
        page_.cursor_col = col + 1;
        EXPECT_EQ(encode(), "y") << col;
    }
}

// A change near the cursor (at row 12, column 10) is reached from the cursor's own column, and
// the cursor goes back the same way: by a relative move, or by writing again the cells in
// between where that is shorter. Addressing the cell would take eight bytes each way.
TEST_F(CellEncoderBytes, ACellNearTheCursorIsReachedFromItsColumn) {
    const struct {
        int row;
        int col;
        const char* bytes;
    } cases[] = {
        {12, 14, "\033[4Cy\033[5D"}, // four to the right, five back
        {12, 12, "xxy\b\b\b"},       // two cells written again, three backspaces
        {12, 8, "\b\byx"},           // two backspaces, the cell after written again
        {13, 10, "\ny\033[A\b"},     // a line feed down, one up and a backspace
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        cell(c.row, c.col)[0] = 'y';
        EXPECT_EQ(encode(), c.bytes);
        cell(c.row, c.col)[0] = 'x';
        encode(); // back as it was, the cursor again at (12, 10)
    }
}

TEST_F(CellEncoderBytes, OnlyTheColourThatChangesIsSent) {
    cell(12, 10)[1] = 0x1A; // foreground only
    const std::string fg = encode();
    EXPECT_NE(fg.find("38;5;"), std::string::npos) << testing::PrintToString(fg);
    EXPECT_EQ(fg.find("48;5;"), std::string::npos) << testing::PrintToString(fg);
    cell(12, 10)[1] = 0x2A; // background only
    const std::string bg = encode();
    EXPECT_EQ(bg.find("38;5;"), std::string::npos) << testing::PrintToString(bg);
    EXPECT_NE(bg.find("48;5;"), std::string::npos) << testing::PrintToString(bg);
    // Never a reset at the end: the next change in these colours needs no attributes.
    cell(12, 11)[1] = 0x2A;
    EXPECT_EQ(encode().find('m'), std::string::npos);
}

TEST_F(CellEncoderBytes, ARepaintIsFramedInSynchronizedOutputAndOneCellIsNot) {
    encoder_.synchronize_with("<begin>", "<end>");
    cell(3, 3)[0] = 'q';
    const std::string one = encode();
    EXPECT_EQ(one.find("<begin>"), std::string::npos);
    for (int col = 0; col < page_columns; ++col) {
        cell(1, col)[0] = 'a';
        cell(2, col)[0] = 'b';
    }
    const std::string rows = encode();
    EXPECT_EQ(rows.rfind("<begin>", 0), 0u);
    EXPECT_EQ(rows.size() - rows.rfind("<end>"), 5u);
    encoder_.invalidate();
    const std::string repaint = encode();
    EXPECT_EQ(repaint.rfind("<begin>", 0), 0u);
}

// A row that becomes blanks of one colour is erased to its end where the erase takes the
// background colour.
TEST_F(CellEncoderBytes, ARowTurnedBlankIsErased) {
    for (int col = 5; col < page_columns; ++col) {
        cell(7, col)[0] = ' ';
        cell(7, col)[1] = 0x40;
    }
    const std::string bytes = encode();
    EXPECT_NE(bytes.find(terminal_.clear_to_end_of_line), std::string::npos);
    EXPECT_LT(bytes.size(), 40u) << testing::PrintToString(bytes);
}

// The cells are read where the program keeps them, up to the page's end and no further: here
// in a buffer of exactly one page, whose last row changes before its blank end.
TEST_F(CellEncoderBytes, TheLastRowIsReadNoFurtherThanThePage) {
    std::vector<std::uint8_t> memory(page_.cells.begin(), page_.cells.end());
    for (int col = 0; col < page_columns; ++col) {
        memory[((page_rows - 1) * page_columns + col) * 2] = ' ';
    }
    page_view view = page_.view();
    view.cells = memory.data();
    std::string bytes;
    encoder_.encode(view, bytes);
    memory[((page_rows - 1) * page_columns + 2) * 2] = 'k';
    bytes.clear();
    encoder_.encode(view, bytes);
    EXPECT_NE(bytes.find('k'), std::string::npos);
}

// A page of blanks in one colour, and then a row turned blank in another: erased where an
// erase takes the current background, else written out; either way shown in its colours.
TEST(CellEncoderErase, InTheBackgroundOnlyWhereThatHolds) {
    const struct {
        terminal_environment env;
        bool erases;
    } cases[] = {
        {{"xterm-256color"}, true},
        {{"linux"}, true},
        {{"xterm-256color", nullptr, nullptr, in_screen}, false},
        {{"screen-bce"}, false},
        {{"xterm-256color", nullptr, in_tmux}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.env.term << (c.env.tmux ? " tmux" : "") << (c.env.sty ? " screen" : ""));
        const terminal_description terminal = describe_terminal(c.env, palette_choice::exact);
        cell_encoder encoder(terminal);
        display_page page;
        for (std::size_t i = 0; i < page.cells.size(); i += 2) {
            page.cells[i] = ' ';
            page.cells[i + 1] = 0x1F;
        }
        emulator shown;
        std::string repaint;
        encoder.encode(page.view(), repaint);
        shown.feed(repaint);
        EXPECT_EQ(repaint.size() < 100, c.erases) << repaint.size();
        for (int col = 5; col < page_columns; ++col) {
            page.cells[(7 * page_columns + col) * 2 + 1] = 0x40;
        }
        std::string row;
        encoder.encode(page.view(), row);
        shown.feed(row);
        EXPECT_EQ(row.find(terminal.clear_to_end_of_line) != std::string::npos, c.erases)
            << testing::PrintToString(row);
        const std::uint32_t blue = shown.at(0, 0).bg;
        const std::uint32_t red = shown.at(7, 5).bg;
        EXPECT_NE(blue, 0u);
        EXPECT_NE(red, blue);
        for (int r = 0; r < page_rows; ++r) {
            for (int col = 0; col < page_columns; ++col) {
                ASSERT_EQ(shown.at(r, col).bg, r == 7 && col >= 5 ? red : blue) << r << " " << col;
            }
        }
    }
}

// Monochrome: the cells after an underlined one are not underlined, within an encode and
// from one encode to the next.
TEST(CellEncoderAttributes, TheUnderlineEndsAfterAnUnderlinedCell) {
    const terminal_description terminal =
        describe_terminal({"xterm-256color"}, palette_choice::exact);
    cell_encoder encoder(terminal);
    display_page page;
    page.mono = true;
    for (std::size_t i = 0; i < page.cells.size(); i += 2) {
        page.cells[i] = ' ';
        page.cells[i + 1] = 0x07;
    }
    auto put = [&page](int row, int col, char ch, std::uint8_t attr) {
        page.cells[(row * page_columns + col) * 2] = static_cast<std::uint8_t>(ch);
        page.cells[(row * page_columns + col) * 2 + 1] = attr;
    };
    // Underlined, normal, bright, bright underlined, inverse.
    const std::uint8_t attrs[] = {0x01, 0x01, 0x07, 0x0F, 0x09, 0x70, 0x07};
    const bool underlined[] = {true, true, false, false, true, false, false};
    for (int col = 0; col < 7; ++col) {
        put(2, col, 'A', attrs[col]);
    }
    emulator shown;
    std::string bytes;
    encoder.encode(page.view(), bytes);
    shown.feed(bytes);
    for (int col = 0; col < 7; ++col) {
        EXPECT_EQ(shown.at(2, col).underline, underlined[col]) << testing::PrintToString(bytes);
    }
    EXPECT_FALSE(shown.at(2, 7).underline);
    put(5, 0, 'U', 0x01);
    bytes.clear();
    encoder.encode(page.view(), bytes);
    put(5, 1, 'N', 0x07);
    encoder.encode(page.view(), bytes);
    shown.feed(bytes);
    EXPECT_TRUE(shown.at(5, 0).underline);
    EXPECT_FALSE(shown.at(5, 1).underline) << testing::PrintToString(bytes);
}

// 24-bit colours in the form with semicolons, both colours of a cell in one sequence.
TEST(CellEncoderColours, DirectColoursGoOutInOneSgrWithSemicolons) {
    const terminal_description terminal =
        describe_terminal({"xterm-256color", "truecolor"}, palette_choice::exact);
    cell_encoder encoder(terminal);
    display_page page;
    for (std::size_t i = 0; i < page.cells.size(); i += 2) {
        page.cells[i] = 'x';
        page.cells[i + 1] = 0x07;
    }
    emulator shown;
    std::string bytes;
    encoder.encode(page.view(), bytes);
    page.cells[(3 * page_columns + 3) * 2 + 1] = 0x1E;
    page.cells[(3 * page_columns + 4) * 2 + 1] = 0x1C;
    encoder.encode(page.view(), bytes);
    shown.feed(bytes);
    EXPECT_NE(bytes.find("\033[38;2;255;255;85;48;2;0;0;170m"), std::string::npos)
        << testing::PrintToString(bytes);
    EXPECT_NE(bytes.find("\033[38;2;255;85;85m"), std::string::npos);
    EXPECT_EQ(bytes.find("38:2"), std::string::npos);
    EXPECT_EQ(shown.at(3, 3).fg, 0xFFFF55u);
    EXPECT_EQ(shown.at(3, 3).bg, 0x0000AAu);
    EXPECT_EQ(shown.at(3, 4).fg, 0xFF5555u);
    EXPECT_EQ(shown.at(3, 0).fg, 0xAAAAAAu);
    EXPECT_EQ(shown.at(3, 0).bg, 0x000000u);
}

} // namespace
} // namespace b800::term
