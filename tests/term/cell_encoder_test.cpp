// The encoder's bytes fed to libvterm: after any sequence of changes the terminal shows the page
// (the same as a terminal that got one full repaint of it), on every terminal type, in few bytes.
#include "b800/term/cell_encoder_internal.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <random>
#include <string>
#include <vector>

#include "b800/term/cp437_internal.h"

namespace b800::term {
namespace {

// libvterm as the terminal, 80 × `rows`.
class emulator {
  public:
    explicit emulator(int rows = page_rows) {
        vt_ = vterm_new(rows, page_columns);
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        vterm_screen_reset(screen_, 1);
    }
    ~emulator() { vterm_free(vt_); }
    emulator(const emulator&) = delete;
    emulator& operator=(const emulator&) = delete;

    void feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

    struct cell {
        char32_t ch;
        std::uint32_t fg, bg;
        bool bold, blink, underline, reverse;
        bool operator==(const cell&) const = default;
    };
    cell at(int row, int col) const {
        VTermScreenCell c{};
        vterm_screen_get_cell(screen_, VTermPos{row, col}, &c);
        return {c.chars[0] == 0 ? U' ' : c.chars[0],
                rgb(c.fg),
                rgb(c.bg),
                c.attrs.bold != 0,
                c.attrs.blink != 0,
                c.attrs.underline != 0,
                c.attrs.reverse != 0};
    }
    VTermPos cursor() const {
        VTermPos pos{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
        return pos;
    }

  private:
    std::uint32_t rgb(VTermColor c) const {
        vterm_screen_convert_color_to_rgb(screen_, &c);
        return static_cast<std::uint32_t>(c.rgb.red) << 16 | c.rgb.green << 8 | c.rgb.blue;
    }
    VTerm* vt_;
    VTermScreen* screen_;
};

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
            ASSERT_EQ(incremental.at(row, col).ch, glyph_of(page.cells[at]));
            ASSERT_EQ(incremental.at(row, col), fresh.at(row, col));
        }
    }
    if (page.cursor_visible) {
        EXPECT_EQ(incremental.cursor().row, page.cursor_row);
        EXPECT_EQ(incremental.cursor().col, page.cursor_col);
    }
}

// One random change of the kinds a program makes: a cell, a cell's colours alone, a run of
// text, a row cleared to one colour, the bottom-right cell, the cursor.
void change(display_page& page, std::mt19937& random) {
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int row = pick(page_rows);
    const int col = pick(page_columns);
    auto cell = [&](int r, int c) { return page.cells.data() + (r * page_columns + c) * 2; };
    const auto attr = static_cast<std::uint8_t>(pick(256));
    switch (pick(6)) {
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
    default:
        page.cursor_row = row;
        page.cursor_col = col;
        page.cursor_visible = pick(4) != 0;
        page.cursor_block = pick(2) == 0;
        break;
    }
}

class CellEncoder : public testing::TestWithParam<const char*> {};

TEST_P(CellEncoder, AnySequenceOfChangesShowsThePage) {
    const terminal_description terminal =
        describe_terminal(GetParam(), nullptr, palette_choice::exact);
    std::mt19937 random(7);
    emulator shown;
    cell_encoder encoder(terminal);
    display_page page;
    for (std::size_t i = 0; i < page.cells.size(); i += 2) {
        page.cells[i] = 0x20;
        page.cells[i + 1] = 0x07;
    }
    for (int step = 0; step < 300; ++step) {
        const int changes = step % 10 == 0 ? 40 : 1 + step % 3;
        for (int i = 0; i < changes; ++i) {
            change(page, random);
        }
        std::string bytes;
        encoder.encode(page.view(), bytes);
        shown.feed(bytes);
        SCOPED_TRACE(testing::Message()
                     << "step " << step << ": " << testing::PrintToString(bytes));
        ASSERT_NO_FATAL_FAILURE(expect_shows(shown, page, terminal));
        if (step == 150) {
            encoder.invalidate(); // as after a resize: the next encode repaints
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, CellEncoder,
                         testing::Values("xterm", "xterm-256color", "tmux-256color", "screen",
                                         "linux", "ansi", "xterm-direct2"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 c = c == '-' ? '_' : c;
                             }
                             return name;
                         });

class CellEncoderBytes : public testing::Test {
  protected:
    CellEncoderBytes()
        : terminal_(describe_terminal("xterm-256color", nullptr, palette_choice::exact)) {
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

} // namespace
} // namespace b800::term
