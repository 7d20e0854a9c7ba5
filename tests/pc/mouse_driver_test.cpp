// The mouse driver, INT 33h: scripted events in, the registers each function answers out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "b800/pc/machine.h"
#include "b800/pc/mouse.h"
#include "b800/pc/text_modes.h"
#include "support/headless.h"
#include "support/scripted_input.h"

namespace b800 {
namespace {

// Scripted mouse events are delivered to a headless machine, then INT 33h is called and the
// registers it hands back are compared. The table cases each reset the driver, play their events
// and ask one function; the later tests chain several calls to follow state that lasts between
// them, such as counters, limits, pointer visibility and the event handler. That state lives in
// the current machine, so a test begins with function 00h unless it checks what happens before
// one.
registers call33(std::uint16_t function, std::uint16_t bx = 0, std::uint16_t cx = 0,
                 std::uint16_t dx = 0) {
    registers r;
    r.ax = function;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    int33(r);
    return r;
}

using test::move;
using test::press;
using test::release;
using test::wheel;

// One row of the table: the events to deliver after a reset, the function to call with its BX, and
// the four registers expected back. Signed answers are written as 16-bit patterns: wheel steps of
// -3 and 1 add up to -2, which is 0xFE in BH, and a motion of -320 mickeys reads 0xFEC0.
struct driver_case {
    const char* name;
    std::vector<test::input_step> events;
    std::uint16_t function, bx_in;
    std::uint16_t ax, bx, cx, dx; // what the function answers
};

// Cells are 8 × 8 pixels: column c, row r is at ((c − 1) × 8, (r − 1) × 8).
const driver_case driver_cases[] = {
    {"position after reset is the middle, no buttons", {}, 0x03, 0, 0x0003, 0, 320, 100},
    {"left held at a cell", {press(11, 6)}, 0x03, 0, 0x0003, 0x0001, 80, 40},
    {"right and left held",
     {press(2, 2), press(3, 3, pc::mouse_right)},
     0x03,
     0,
     0x0003,
     0x0003,
     16,
     16},
    {"released where the drag ended",
     {press(1, 1), move(5, 5), release(9, 25)},
     0x03,
     0,
     0x0003,
     0,
     64,
     192},
    {"wheel steps add up in BH, signed",
     {wheel(-3, 4, 4), wheel(1, 4, 4)},
     0x03,
     0,
     0x0003,
     0xFE00,
     24,
     24},
    {"wheel down with the left button held",
     {press(1, 1), wheel(2, 1, 1)},
     0x03,
     0,
     0x0003,
     0x0201,
     0,
     0},
    {"left presses: count and last place",
     {press(3, 2), release(3, 2), press(5, 4)},
     0x05,
     0,
     0x0001,
     2,
     32,
     24},
    {"right releases: count and last place",
     {press(10, 10, pc::mouse_right), release(12, 10, pc::mouse_right)},
     0x06,
     1,
     0x0000,
     1,
     88,
     72},
    {"a third button the mouse has not", {press(7, 7, pc::mouse_middle)}, 0x05, 2, 0x0000, 0, 0, 0},
    {"no presses of the right button", {press(3, 2)}, 0x05, 1, 0x0001, 0, 0, 0},
    {"motion in mickeys, 16 pixels across and 12 down, twice as many down",
     {move(41, 14), move(43, 15)},
     0x0B,
     0,
     0x000B,
     0,
     16,
     24},
    {"motion back to the origin", {move(1, 1)}, 0x0B, 0, 0x000B, 0, 0xFEC0, 0xFF38},
    {"beyond the screen stays on it", {move(200, 90)}, 0x03, 0, 0x0003, 0, 639, 199},
};

class MouseDriver : public test::headless, public ::testing::WithParamInterface<driver_case> {};

TEST_P(MouseDriver, AnswersTheScriptedEvents) {
    const driver_case& c = GetParam();
    // The reset puts the pointer at 320, 100, which the motion cases count from: moving to column
    // 43, row 15 reaches 336, 112, so 16 pixels across and 12 down.
    const registers reset = call33(0x00);
    ASSERT_EQ(reset.ax, 0xFFFF);
    ASSERT_EQ(reset.bx, 2);
    for (const auto& event : c.events) {
        test::deliver(event);
    }
    // For functions 05h and 06h BX picks the button, 0 for left, 1 for right and 2 for middle.
    const registers r = call33(c.function, c.bx_in);
    EXPECT_EQ(r.ax, c.ax);
    EXPECT_EQ(r.bx, c.bx);
    EXPECT_EQ(r.cx, c.cx);
    EXPECT_EQ(r.dx, c.dx);
}

INSTANTIATE_TEST_SUITE_P(Table, MouseDriver, ::testing::ValuesIn(driver_cases),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter name, so every other character becomes an underscore. Two
                             // case names that differ only in punctuation would collide.
                             std::string name;
                             for (const char* p = info.param.name; *p != '\0'; ++p) {
                                 // The cast matters because isalnum is undefined for negative char
                                 // values.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

using MouseDriverState = test::headless;

TEST_F(MouseDriverState, CountersAndWheelStartAgainAfterEachRead) {
    call33(0x00);
    test::deliver(press(3, 3));
    test::deliver(release(3, 3));
    test::deliver(wheel(-1, 3, 3));
    test::deliver(move(4, 3));
    // Reading a count clears it, so the same call made again answers 0. Presses and releases are
    // counted apart.
    EXPECT_EQ(call33(0x05, 0).bx, 1);
    EXPECT_EQ(call33(0x05, 0).bx, 0);
    EXPECT_EQ(call33(0x06, 0).bx, 1);
    EXPECT_EQ(call33(0x06, 0).bx, 0);
    // One wheel step of -1 shows as 0xFF in BH, and function 03h clears it on reading.
    EXPECT_EQ(call33(0x03).bh(), 0xFF);
    EXPECT_EQ(call33(0x03).bh(), 0);
    // Column 4 lies at x = 24 and the reset left the pointer at 320, so the motion is -296,
    // compared as an unsigned 16-bit value.
    EXPECT_EQ(call33(0x0B).cx, static_cast<std::uint16_t>(24 - 320));
    EXPECT_EQ(call33(0x0B).cx, 0);
}

TEST_F(MouseDriverState, LimitsHoldThePointerAndSetPositionKeepsToThem) {
    call33(0x00);
    call33(0x07, 0, 160, 80); // either order
    call33(0x08, 0, 16, 64);
    // No event has come since the limits were set: the pointer at 320, 100 is pulled to the
    // nearest allowed place, 160, 64, by the limit calls themselves.
    registers r = call33(0x03);
    EXPECT_EQ(r.cx, 160);
    EXPECT_EQ(r.dx, 64);
    test::deliver(move(1, 1));
    r = call33(0x03);
    EXPECT_EQ(r.cx, 80);
    EXPECT_EQ(r.dx, 16);
    call33(0x04, 0, 120, 40);
    r = call33(0x03);
    EXPECT_EQ(r.cx, 120);
    EXPECT_EQ(r.dx, 40);
    call33(0x00); // a reset gives the whole screen back
    test::deliver(move(80, 25));
    r = call33(0x03);
    EXPECT_EQ(r.cx, 632);
    EXPECT_EQ(r.dx, 192);
}

TEST_F(MouseDriverState, ShowAndHideCountAndNeverTouchTextMemory) {
    call33(0x00);
    auto& m = pc::current();
    // A copy of the whole 80 × 25 page, two bytes a cell, to compare with after the pointer calls
    // and the move.
    const std::vector<std::uint8_t> before(m.text_memory(pc::colour_segment),
                                           m.text_memory(pc::colour_segment) + 4000);
    // A reset leaves the pointer hidden at -1; 0 means shown.
    EXPECT_EQ(m.mouse.pointer_counter, -1);
    call33(0x01);
    EXPECT_EQ(m.mouse.pointer_counter, 0);
    call33(0x01); // never above shown
    EXPECT_EQ(m.mouse.pointer_counter, 0);
    call33(0x02);
    call33(0x02);
    call33(0x01);
    EXPECT_EQ(m.mouse.pointer_counter, -1); // two hides need two shows
    test::deliver(move(10, 10));
    EXPECT_EQ(std::memcmp(before.data(), m.text_memory(pc::colour_segment), before.size()), 0);
}

TEST_F(MouseDriverState, EventsBeforeAResetAndWithoutAMouseAreNotTaken) {
    test::deliver(press(5, 5));
    // The odd register values are markers: if they come back unchanged, the call was not answered.
    registers r = call33(0x03, 0x1234, 0x5678, 0x9ABC);
    EXPECT_EQ(r.bx, 0x1234); // not installed: nothing answers
    call33(0x00);
    EXPECT_EQ(call33(0x05, 0).bx, 0);

    pc::machine_config none;
    // A machine with no mouse buttons has no mouse, so even the reset answers 0 in AX and later
    // calls leave the registers alone.
    none.mouse_buttons = 0;
    test::fresh_machine(none);
    r = call33(0x00);
    EXPECT_EQ(r.ax, 0);
    test::deliver(press(5, 5));
    EXPECT_EQ(call33(0x03, 0x1234).bx, 0x1234);
}

TEST_F(MouseDriverState, TheHandlerHearsTheEventsOfItsMask) {
    call33(0x00);
    std::vector<pc::mouse_event> heard;
    // The handler keeps a reference to the local vector, so it must not be called once this test
    // has returned.
    pc::set_mouse_event_handler(pc::mouse_left_pressed | pc::mouse_wheel_turned,
                                [&](const pc::mouse_event& e) { heard.push_back(e); });
    test::deliver(move(2, 2));
    test::deliver(press(3, 2));
    test::deliver(release(3, 2));
    test::deliver(wheel(2, 3, 2));
    ASSERT_EQ(heard.size(), 2u);
    // The mask decides whether the handler is called, not which bits it sees: the press also moved
    // the pointer from column 2 to 3, so the moved bit is reported though it was not asked for.
    EXPECT_EQ(heard[0].condition, pc::mouse_left_pressed | pc::mouse_moved);
    EXPECT_EQ(heard[0].buttons, 1);
    EXPECT_EQ(heard[0].x, 16);
    EXPECT_EQ(heard[0].y, 8);
    EXPECT_EQ(heard[1].condition, pc::mouse_wheel_turned);
    EXPECT_EQ(heard[1].wheel, 2);
    call33(0x00); // a reset removes the handler
    test::deliver(press(3, 2));
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(MouseDriverState, FortyColumnModesHaveWiderCells) {
    registers v;
    // Mode 1 has 40 columns over the same 640 pixels, so a cell is 16 wide and column 3 starts at
    // 32.
    v.ax = 0x0001;
    int10(v);
    call33(0x00);
    test::deliver(press(3, 2));
    const registers r = call33(0x03);
    EXPECT_EQ(r.cx, 32);
    EXPECT_EQ(r.dx, 8);
}

// A larger text mode has 8 × 8 pixels to each of its cells, and a mode set or font load after
// the reset gives the driver the new screen, as a driver hooked into the video BIOS takes it.
TEST_F(MouseDriverState, LargerModesSpanAllTheirCells) {
    struct size_case {
        pc::text_size size;
        std::uint16_t last_x, last_y;
    };
    for (const size_case c :
         {size_case{{132, 50}, 131 * 8, 49 * 8}, size_case{{80, 50}, 79 * 8, 49 * 8},
          size_case{{80, 25}, 79 * 8, 24 * 8}}) {
        test::fresh_machine();
        call33(0x00);
        // Were this limit to survive the mode set, y would stop at 100 instead of reaching 392 in
        // a 50-row mode.
        call33(0x07, 0, 0, 100); // limits the mode change gives back
        pc::set_text_mode(*pc::text_mode_for(pc::adapter_kind::vga, false, c.size));
        // The last cell shows the full extent: column 132 starts at 131 × 8 = 1048.
        test::deliver(move(c.size.columns, c.size.rows));
        registers r = call33(0x03);
        EXPECT_EQ(r.cx, c.last_x) << pc::to_string(c.size);
        EXPECT_EQ(r.dx, c.last_y) << pc::to_string(c.size);
        // The second round resets with the mode already set, so the size must come from the reset
        // as well as from the mode change.
        call33(0x00);
        test::deliver(move(c.size.columns, c.size.rows));
        r = call33(0x03);
        EXPECT_EQ(r.cx, c.last_x) << "after a reset in " << pc::to_string(c.size);
        EXPECT_EQ(r.dx, c.last_y);
    }
}

} // namespace
} // namespace b800
