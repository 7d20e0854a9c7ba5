#include "painter/undo_history.h"

#include <gtest/gtest.h>

namespace b800::test {
namespace {

editor_view painted(std::uint8_t ch, int x) {
    editor_view v;
    v.page[0] = ch;
    v.x = x;
    v.fc = static_cast<std::uint8_t>(x & 0x0F);
    v.current = static_cast<std::uint8_t>(0x10 + x);
    return v;
}

TEST(undo_history, undo_and_redo_walk_the_steps_with_cursor_and_colours) {
    undo_history h;
    EXPECT_TRUE(h.record(painted('a', 1), painted('b', 2)));
    EXPECT_TRUE(h.record(painted('b', 5), painted('c', 6))); // the cursor moved between steps
    editor_view v = painted('c', 9);
    ASSERT_TRUE(h.undo(v));
    EXPECT_EQ(v.page[0], 'b');
    EXPECT_EQ(v.x, 5); // where the step began, not where the one before ended
    EXPECT_EQ(v.fc, 5);
    EXPECT_EQ(v.current, 0x15);
    ASSERT_TRUE(h.undo(v));
    EXPECT_EQ(v.page[0], 'a');
    EXPECT_EQ(v.x, 1);
    EXPECT_FALSE(h.undo(v));
    ASSERT_TRUE(h.redo(v));
    EXPECT_EQ(v.page[0], 'b');
    EXPECT_EQ(v.x, 2);
    EXPECT_EQ(h.steps_to_undo(), 1u);
    EXPECT_EQ(h.steps_to_redo(), 1u);
    // A new step drops the one undone.
    EXPECT_TRUE(h.record(painted('b', 2), painted('d', 3)));
    EXPECT_FALSE(h.redo(v));
    EXPECT_EQ(h.steps_to_undo(), 2u);
}

TEST(undo_history, only_changes_of_the_painting_are_steps) {
    undo_history h;
    editor_view before = painted('a', 1);
    editor_view after = painted('a', 7); // the cursor and colours alone
    after.page[indicator_offset] = 0xA9;
    EXPECT_FALSE(h.record(before, after));
    EXPECT_EQ(h.steps_to_undo(), 0u);
    EXPECT_EQ(h.revision(), 0u);
}

TEST(undo_history, a_step_puts_back_the_file_it_changed) {
    undo_history h;
    editor_view before = painted('a', 1);
    editor_view after = painted('b', 1);
    after.files.newfile = false;
    after.files.selection[0] = 'X';
    after.files.stored[0] = 'b';
    h.record(before, after);
    editor_view v = after;
    h.undo(v);
    EXPECT_TRUE(v.files.newfile);
    EXPECT_EQ(v.files.selection[0], '\0');
    EXPECT_EQ(v.files.stored[0], 0);
    // A step that left the file alone does not touch it.
    h.redo(v);
    h.record(painted('b', 1), painted('c', 1));
    v.files.selection[0] = 'Y';
    h.undo(v);
    EXPECT_EQ(v.files.selection[0], 'Y');
}

TEST(undo_history, keeps_the_last_step_limit_steps) {
    static_assert(undo_history::step_limit >= 1000);
    undo_history h;
    const std::size_t steps = undo_history::step_limit + 5;
    editor_view v;
    for (std::size_t i = 0; i < steps; ++i) {
        const editor_view before = v;
        v.page[i * 2] = 'x';
        h.record(before, v);
    }
    std::size_t undone = 0;
    while (h.undo(v)) {
        ++undone;
    }
    EXPECT_EQ(undone, undo_history::step_limit);
    // The oldest five steps are gone: their cells stay painted.
    for (std::size_t i = 0; i < steps; ++i) {
        ASSERT_EQ(v.page[i * 2], i < 5 ? 'x' : 0) << i;
    }
}

} // namespace
} // namespace b800::test
