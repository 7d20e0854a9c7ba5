/*
 * Checks alt_screen, which sends output to a heap copy of the screen and later shows it in one
 * step. While redirected, scr.buffer points at the copy and scr.update is 0, so cells and cursor
 * changes stay hidden; switching back copies them out, restores the state and frees the copy.
 */
#include "b800/pc/heap.h"
#include "screen_fixture.h"

namespace b800::test {
namespace {

class off_screen : public screen_test {};

TEST_F(off_screen, output_shows_only_when_the_copy_is_shown) {
    print(1, 1, "old");
    gotoxy(2, 2);
    alt_screen(1);
    EXPECT_EQ(scr.update, 0);
    print(1, 1, "new");
    gotoxy(10, 5);
    cursor(2);
    // row_text reads the adapter's memory, not scr.buffer, so it still sees the old text.
    EXPECT_EQ(row_text(1, 1, 3), "old");
    EXPECT_EQ(hardware_cursor().col, 2);
    EXPECT_EQ(hardware_cursor().start, 6);
    alt_screen(0);
    EXPECT_EQ(row_text(1, 1, 3), "new");
    EXPECT_EQ(hardware_cursor().col, 10);
    EXPECT_EQ(hardware_cursor().row, 5);
    EXPECT_EQ(hardware_cursor().start, 0);
}

TEST_F(off_screen, switches_do_not_nest_and_restore_the_state) {
    const auto* buffer = scr.buffer;
    alt_screen(0); // not redirected: nothing
    EXPECT_EQ(scr.buffer, buffer);
    alt_screen(1);
    auto* copy = scr.buffer;
    alt_screen(1); // already redirected: nothing
    EXPECT_EQ(scr.buffer, copy);
    print(1, 1, "Z");
    alt_screen(0);
    EXPECT_EQ(char_at(1, 1), 'Z');
    EXPECT_EQ(scr.buffer, buffer);
    EXPECT_EQ(scr.update, 1);
    alt_screen(0);
    // A value other than 0 and 1 is ignored, so output stays direct.
    alt_screen(2);
    EXPECT_EQ(scr.buffer, buffer);
}

TEST(off_screen_cga, restores_snow_and_copies_with_blanking) {
    fresh_machine({.adapter = pc::adapter_kind::cga});
    init_qwrite();
    pc::current().snow_writes = 0;
    alt_screen(1);
    // The copy is ordinary memory, where writes cannot snow, so waiting for the retrace is
    // switched off until the copy is shown.
    EXPECT_EQ(scr.snow, 0);
    print(1, 1, "composed");
    alt_screen(0);
    EXPECT_EQ(scr.snow, 1);
    EXPECT_EQ(pc::current().snow_writes, 0u);
    EXPECT_EQ(row_text(1, 1, 8), "composed");
}

TEST_F(off_screen, an_unobtainable_copy_leaves_output_direct) {
    const auto live = pc::heap_live_blocks();
    // Makes the next allocation fail. Redirection is then skipped without an error, and the
    // closing alt_screen(0) finds nothing to show or free.
    pc::heap_fail_next(1);
    alt_screen(1);
    EXPECT_EQ(scr.update, 1);
    print(1, 1, "direct");
    EXPECT_EQ(row_text(1, 1, 6), "direct");
    alt_screen(0);
    EXPECT_EQ(pc::heap_live_blocks(), live);
}

TEST_F(off_screen, the_copy_is_released_when_shown) {
    const auto live = pc::heap_live_blocks();
    alt_screen(1);
    EXPECT_EQ(pc::heap_live_blocks(), live + 1);
    alt_screen(0);
    EXPECT_EQ(pc::heap_live_blocks(), live);
}

} // namespace
} // namespace b800::test
