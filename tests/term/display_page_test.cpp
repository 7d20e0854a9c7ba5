#include "b800/term/display_page_internal.h"

#include <gtest/gtest.h>

#include "b800/pc/bios.h"
#include "support/headless.h"

namespace b800::term {
namespace {

// For the cursor calls, dx holds the row in its high byte and the column in its low byte, and cx
// the start and end lines of the shape.
void bios_video(std::uint8_t ah, std::uint8_t al, std::uint16_t cx = 0, std::uint16_t dx = 0) {
    registers r;
    r.set_ah(ah);
    r.set_al(al);
    r.cx = cx;
    r.dx = dx;
    int10(r);
}

TEST(DisplayPage, ShowsTheActiveTextMemory) {
    auto& m = test::fresh_machine();
    m.text_memory(pc::colour_segment)[0] = 'A';
    m.text_memory(pc::colour_segment)[1] = 0x1E;
    // A page takes 80 × 25 × 2 = 4000 bytes, but pages start 4096 (0x1000) bytes apart.
    m.text_memory(pc::colour_segment)[0x1000] = 'B'; // page 1
    display_page page = snapshot(m);
    EXPECT_EQ(page.cells[0], 'A');
    EXPECT_EQ(page.cells[1], 0x1E);
    EXPECT_FALSE(page.mono);

    bios_video(0x05, 1); // select page 1
    EXPECT_EQ(snapshot(m).cells[0], 'B');

    bios_video(0x00, 7); // monochrome mode: B000h
    // Cell 81 is row 1, column 1, so a wrong row width would show.
    m.text_memory(pc::mono_segment)[2 * 81] = 'M';
    page = snapshot(m);
    EXPECT_TRUE(page.mono);
    EXPECT_EQ(page.cells[2 * 81], 'M');
}

TEST(DisplayPage, FortyColumnModeAndGraphicsModes) {
    auto& m = test::fresh_machine();
    bios_video(0x00, 1);
    std::uint8_t* memory = m.text_memory(pc::colour_segment);
    // Byte 80 in memory is row 1, column 0 of a 40-column screen, but in the page it is row 0,
    // column 40. The snapshot must move the row to byte 160.
    memory[40 * 2] = 'R'; // first cell of the second 40-column row
    display_page page = snapshot(m);
    EXPECT_EQ(page.cells[80 * 2], 'R');
    EXPECT_EQ(page.cells[40 * 2], 0x20); // right of the 40 columns: blank in black
    EXPECT_EQ(page.cells[40 * 2 + 1], 0x00);

    bios_video(0x00, 4);
    // In a graphics mode these bytes are pixels, so the page must not show them as text.
    memory[0] = 'G';
    EXPECT_EQ(snapshot(m).cells[0], 0x20);
}

TEST(DisplayPage, CursorPositionAndShape) {
    auto& m = test::fresh_machine();
    bios_video(0x02, 0, 0, 0x0A05); // row 10, column 5 (0-based)
    struct case_ {
        int mode;
        std::uint16_t shape; // start << 8 | end
        bool visible;
        bool block;
    };
    const case_ cases[] = {
        {3, 0x0607, true, false},
        {3, 0x0007, true, true},
        {3, 0x1000, false, false},
        {3, 0x2607, false, false},
        {3, 0x0307, true, true},
        {7, 0x0B0C, true, false},
        {7, 0x000E, true, true},
        {7, 0x1000, false, false},
        {7, 0x060D, true, true},
        // A start line of exactly half the cell height is the first of the lower half.
        {3, 0x0407, true, false},
        {7, 0x070D, true, false},
    };
    for (const auto& c : cases) {
        // A BIOS mode set homes the cursor, so the position is set again for the checks at the end
        // of the loop.
        if (m.mode != c.mode) {
            bios_video(0x00, static_cast<std::uint8_t>(c.mode));
            bios_video(0x02, 0, 0, 0x0A05);
        }
        bios_video(0x01, 0, c.shape);
        const display_page page = snapshot(m);
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " shape " << std::hex << c.shape);
        EXPECT_EQ(page.cursor_visible, c.visible);
        // A hidden cursor has no shape worth checking, but its position must still be right.
        if (c.visible) {
            EXPECT_EQ(page.cursor_block, c.block);
        }
        EXPECT_EQ(page.cursor_col, 5);
        EXPECT_EQ(page.cursor_row, 10);
    }
}

// A larger text mode is shown whole, its rows at its own stride; the status row below it is
// the program's cells, blank beyond them, and a row as wide as the mode is shown as it is.
TEST(DisplayPage, LargerModesShowAllTheirCellsAndThePaddedStatusRow) {
    pc::machine_config config;
    config.start_size = pc::text_size{132, 50};
    pc::machine& m = pc::start(config);
    std::uint8_t* text = m.text_memory(pc::colour_segment);
    text[pc::cell_offset(132, 50, 132)] = 'E';
    text[pc::cell_offset(1, 2, 132)] = 'S';
    status_row_cells below(pc::page_columns * pc::cell_bytes);
    below[0] = 'B';
    below[1] = 0x70;
    show_status_row(below);
    const page_view view = view_of(m); // sees the status row while it is shown
    EXPECT_EQ(view.width(), 132);
    EXPECT_EQ(view.height(), 50);
    row_scratch scratch{};
    EXPECT_EQ(view.row(49, scratch).size(), 132U);
    EXPECT_EQ(view.row(49, scratch)[131].ch, 'E');
    EXPECT_EQ(view.row(1, scratch)[0].ch, 'S');
    const pc::const_cell_row status = view.row(50, scratch);
    ASSERT_EQ(status.size(), 132U);
    EXPECT_EQ(status[0], (pc::cell{'B', 0x70}));
    EXPECT_EQ(status[79], (pc::cell{0x00, 0x00}));
    EXPECT_EQ(status[80], (pc::cell{0x20, 0x00}));
    EXPECT_EQ(status[131], (pc::cell{0x20, 0x00}));
    below.resize(std::size_t{132} * pc::cell_bytes, 0x70);
    below[below.size() - 2] = 'Z';
    show_status_row(below);
    const page_view across = view_of(m);
    EXPECT_EQ(across.row(50, scratch)[131], (pc::cell{'Z', 0x70}));
    hide_status_row();

    const display_page copy = snapshot(m);
    EXPECT_EQ(copy.columns, 132);
    EXPECT_EQ(copy.rows, 50);
    EXPECT_EQ(copy.cells[pc::cell_offset(132, 50, 132)], 'E');
}

} // namespace
} // namespace b800::term
