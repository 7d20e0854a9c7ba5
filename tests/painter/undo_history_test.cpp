// The undo history and the page's record of what changed, on pages of every size.
#include "painter/undo_history.h"

#include <gtest/gtest.h>

namespace b800::test {
namespace {

// Derives x, fc and current from one number, so a test can tell which view an undo or redo gave
// back: at(5) has x 5, fc 5 and current 0x15.
editor_view at(int x) {
    editor_view v;
    v.x = x;
    v.fc = static_cast<std::uint8_t>(x & 0x0F);
    v.current = static_cast<std::uint8_t>(0x10 + x);
    return v;
}

// Paints `ch` at (x, y) and records it as one step.
bool paint_step(undo_history& h, painter_page& page, int x, int y, char ch, int from, int to) {
    // The cell is set before take_changes runs, and taking empties the page's record, so the step
    // holds this cell alone if nothing was pending.
    page.set(x, y, {static_cast<std::uint8_t>(ch), 0x07});
    return h.record(at(from), at(to), page.take_changes());
}

TEST(undo_history, undo_and_redo_walk_the_steps_with_cursor_and_colours) {
    undo_history h;
    painter_page page;
    page.set(1, 1, {'a', 0x07});
    // Drops the change that painted a, so it belongs to no step. Otherwise the first step would
    // hold it too, and its undo would go back past a to the blank.
    page.take_changes();
    EXPECT_TRUE(paint_step(h, page, 1, 1, 'b', 1, 2));
    EXPECT_TRUE(paint_step(h, page, 1, 1, 'c', 5, 6)); // the cursor moved between steps
    editor_view v = at(9);
    ASSERT_TRUE(h.undo(v, page));
    EXPECT_EQ(page.at(1, 1).ch, 'b');
    EXPECT_EQ(v.x, 5); // where the step began, not where the one before ended
    EXPECT_EQ(v.fc, 5);
    EXPECT_EQ(v.current, 0x15);
    ASSERT_TRUE(h.undo(v, page));
    EXPECT_EQ(page.at(1, 1).ch, 'a');
    EXPECT_EQ(v.x, 1);
    EXPECT_FALSE(h.undo(v, page));
    ASSERT_TRUE(h.redo(v, page));
    EXPECT_EQ(page.at(1, 1).ch, 'b');
    EXPECT_EQ(v.x, 2);
    EXPECT_EQ(h.steps_to_undo(), 1u);
    EXPECT_EQ(h.steps_to_redo(), 1u);
    // A new step drops the one undone.
    EXPECT_TRUE(paint_step(h, page, 2, 1, 'd', 2, 3));
    EXPECT_FALSE(h.redo(v, page));
    EXPECT_EQ(h.steps_to_undo(), 2u);
}

TEST(undo_history, only_changes_of_the_page_are_steps) {
    undo_history h;
    painter_page page;
    page.set(3, 3, {'x', 0x07});
    page.set(3, 3, blank_cell); // changed and changed back
    // The record compares the first and last value of a cell, so the two writes cancel out, and
    // record refuses an empty change.
    EXPECT_FALSE(h.record(at(1), at(7), page.take_changes()));
    EXPECT_EQ(h.steps_to_undo(), 0u);
    EXPECT_EQ(h.revision(), 0u);
}

TEST(undo_history, a_step_puts_back_the_file_and_the_stored_page_it_changed) {
    undo_history h;
    painter_page page;
    const editor_view before{1, 1, 7, 0, 0x07, {}, page.stored()};
    page.replace({2, 1, {{'L', 0x07}, {'D', 0x07}}}); // a load of another size
    // Must come before after.stored is read below, or the view would carry the old stored page and
    // the redo would leave the page modified.
    page.mark_stored();
    editor_view after = before;
    after.files.newfile = false;
    after.files.selection[0] = 'X';
    after.stored = page.stored();
    ASSERT_TRUE(h.record(before, after, page.take_changes()));
    editor_view v = after;
    h.undo(v, page);
    EXPECT_TRUE(v.files.newfile);
    EXPECT_EQ(v.files.selection[0], '\0');
    EXPECT_EQ(page.width(), 80);
    EXPECT_EQ(page.height(), 25);
    // Undo gives the page its earlier stored page back as well as its cells. With the cells alone,
    // the blank 80x25 page would differ from the loaded 2x1 one.
    EXPECT_FALSE(page.modified()) << "the new page is as it started again";
    h.redo(v, page);
    EXPECT_EQ(page.width(), 2);
    EXPECT_EQ(page.at(2, 1).ch, 'D');
    EXPECT_FALSE(page.modified());
    // A step that left the file alone does not touch it.
    paint_step(h, page, 1, 1, 'c', 1, 1);
    // The step's two views hold the same file fields, so undo has nothing to put back there and
    // the Y written after the step survives.
    v.files.selection[0] = 'Y';
    h.undo(v, page);
    EXPECT_EQ(v.files.selection[0], 'Y');
}

TEST(undo_history, keeps_the_last_step_limit_steps) {
    static_assert(undo_history::step_limit >= 1000);
    undo_history h;
    // Each step paints a cell of its own, so that the cell shows whether its step was undone; i =
    // 85 lands on column 6 of row 2. The page has 1600 cells, enough for a step_limit up to 1595.
    painter_page page(80, 20, blank_cell);
    const int steps = static_cast<int>(undo_history::step_limit) + 5;
    for (int i = 0; i < steps; ++i) {
        paint_step(h, page, i % 80 + 1, i / 80 + 1, 'x', 1, 1);
    }
    editor_view v;
    std::size_t undone = 0;
    while (h.undo(v, page)) {
        ++undone;
    }
    EXPECT_EQ(undone, undo_history::step_limit);
    // The oldest five steps are gone: their cells stay painted.
    for (int i = 0; i < steps; ++i) {
        ASSERT_EQ(page.at(i % 80 + 1, i / 80 + 1).ch, i < 5 ? 'x' : ' ') << i;
    }
}

TEST(painter_page, a_step_holds_only_the_cells_it_changed_however_large_the_page) {
    painter_page page(1000, 10000, blank_cell);
    page.set(1000, 10000, {'a', 0x07});
    page.set(1000, 10000, {'b', 0x1E}); // twice: one change, from the first value
    page.set(1, 1, {'c', 0x07});
    const page_changes c = page.take_changes();
    ASSERT_FALSE(c.whole);
    ASSERT_EQ(c.cells.size(), 2u);
    // Cells come in order of index, counted row by row from 0, not in the order painted: (1, 1)
    // was set last but stands first.
    EXPECT_EQ(c.cells[0].index, 0u);
    EXPECT_EQ(c.cells[1].index, 1000u * 10000u - 1);
    EXPECT_EQ(c.cells[1].before, blank_cell);
    EXPECT_EQ(c.cells[1].after, (cell_value{'b', 0x1E}));
    EXPECT_TRUE(page.take_changes().empty());
}

TEST(painter_page, a_change_of_most_of_the_page_is_kept_whole_and_undone_exactly) {
    painter_page page(30, 40, blank_cell);
    page.set(5, 5, {'k', 0x07});
    // Ends the record here so that k counts as the earlier value of (5, 5), which undoing must
    // bring back.
    page.take_changes();
    for (int y = 1; y <= 40; ++y) {
        for (int x = 1; x <= 30; ++x) {
            page.set(x, y, {'f', 0x4E});
        }
    }
    const page_changes c = page.take_changes();
    // All 1200 cells were painted, so the change is kept whole. Applying it with false puts back
    // the earlier page, with true the later one.
    ASSERT_TRUE(c.whole);
    page.apply(c, false);
    EXPECT_EQ(page.at(5, 5).ch, 'k');
    EXPECT_EQ(page.at(6, 5), blank_cell);
    page.apply(c, true);
    EXPECT_EQ(page.at(5, 5).ch, 'f');
}

TEST(painter_page, resizing_keeps_the_cells_that_stay_and_fills_the_new_ones) {
    painter_page page(3, 2, blank_cell);
    page.set(3, 2, {'z', 0x07});
    page.resize(5, 4, {' ', 0x1F});
    EXPECT_EQ(page.at(3, 2).ch, 'z');
    EXPECT_EQ(page.at(4, 2), (cell_value{' ', 0x1F}));
    EXPECT_EQ(page.at(1, 4), (cell_value{' ', 0x1F}));
    page.resize(2, 1, blank_cell);
    EXPECT_EQ(page.width(), 2);
    EXPECT_EQ(page.height(), 1);
}

TEST(painter_page, is_modified_while_it_differs_from_the_stored_page) {
    painter_page page;
    EXPECT_FALSE(page.modified());
    page.set(1, 25, {'#', 0x07}); // the corner under the indicator is page content
    EXPECT_TRUE(page.modified());
    page.set(1, 25, blank_cell);
    EXPECT_FALSE(page.modified());
    // A size other than the stored one counts as modified even though the added column is blank.
    page.resize(81, 25, blank_cell);
    EXPECT_TRUE(page.modified());
    page.resize(80, 25, blank_cell);
    EXPECT_FALSE(page.modified()) << "back to the stored size and cells";
    page.set(2, 2, {'s', 0x07});
    page.mark_stored();
    EXPECT_FALSE(page.modified());
}

} // namespace
} // namespace b800::test
