#include "b800/pc/far.h"
#include "b800/pc/heap.h"
#include "b800/pc/text_modes.h"
#include "screen_fixture.h"

namespace b800::test {
namespace {

// Here found is the mode the machine is in beforehand and set is the one init_qwrite must leave it
// in; the rest are the values expected in scr.
struct startup_case {
    const char* name;
    pc::adapter_kind adapter;
    int found;
    int set;
    std::uint16_t segment;
    std::uint8_t normal;
    std::uint8_t inverse;
    int snow;
};

class startup : public ::testing::TestWithParam<startup_case> {};

// Modes 2, 3 and 7 are the ones that result. Mode 0 becomes 2 and mode 1 becomes 3, graphics modes
// 4 to 6 become 0, 13h becomes 3, and the monochrome 0Fh becomes 7. Mode 7 brings segment B000h
// and the 07h/70h pair, and snow is 1 just for the CGA rows.
TEST_P(startup, picks_mode_buffer_attributes_and_snow) {
    const auto& c = GetParam();
    fresh_machine({.adapter = c.adapter, .start_mode = c.found});
    init_qwrite();
    EXPECT_EQ(pc::current().mode, c.set);
    EXPECT_EQ(scr.mode, c.set);
    EXPECT_EQ(scr.buffer, MK_FP(c.segment, 0));
    EXPECT_EQ(scr.normal, c.normal);
    EXPECT_EQ(scr.inverse, c.inverse);
    EXPECT_EQ(scr.current, c.normal);
    EXPECT_EQ(scr.snow, c.snow);
    EXPECT_EQ(scr.rows, 25);
    EXPECT_EQ(scr.columns, 80);
    EXPECT_EQ(scr.update, 1);
}

INSTANTIATE_TEST_SUITE_P(
    adapters_and_modes, startup,
    ::testing::Values(
        startup_case{"mda_mode7", pc::adapter_kind::mda, 7, 7, 0xB000, 0x07, 0x70, 0},
        startup_case{"vga_mode7", pc::adapter_kind::vga, 7, 7, 0xB000, 0x07, 0x70, 0},
        startup_case{"vga_mode3", pc::adapter_kind::vga, 3, 3, 0xB800, 0x0F, 0xF0, 0},
        startup_case{"ega_mode3", pc::adapter_kind::ega, 3, 3, 0xB800, 0x0F, 0xF0, 0},
        startup_case{"cga_mode3", pc::adapter_kind::cga, 3, 3, 0xB800, 0x0F, 0xF0, 1},
        startup_case{"cga_mode1", pc::adapter_kind::cga, 1, 3, 0xB800, 0x0F, 0xF0, 1},
        startup_case{"cga_mode0", pc::adapter_kind::cga, 0, 2, 0xB800, 0x0F, 0xF0, 1},
        startup_case{"cga_mode4", pc::adapter_kind::cga, 4, 0, 0xB800, 0x0F, 0xF0, 1},
        startup_case{"cga_mode6", pc::adapter_kind::cga, 6, 0, 0xB800, 0x0F, 0xF0, 1},
        startup_case{"vga_mode5", pc::adapter_kind::vga, 5, 0, 0xB800, 0x0F, 0xF0, 0},
        startup_case{"vga_mode13h", pc::adapter_kind::vga, 0x13, 3, 0xB800, 0x0F, 0xF0, 0},
        startup_case{"ega_mode0Fh_mono", pc::adapter_kind::ega, 0x0F, 7, 0xB000, 0x07, 0x70, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(screen_test, fills_full_screen_window_and_handle_list) {
    EXPECT_EQ(scr.ptr, 0);
    EXPECT_EQ(scr.active, 0);
    for (int i = 0; i < 16; ++i) {
        // Each window handle starts in its own slot.
        EXPECT_EQ(scr.list[i], i);
    }
    EXPECT_EQ(w[0].top, 1);
    EXPECT_EQ(w[0].bottom, 25);
    EXPECT_EQ(w[0].left, 1);
    EXPECT_EQ(w[0].right, 80);
    EXPECT_EQ(w[0].attribute, scr.normal);
    EXPECT_EQ(w[0].frame, 0);
    // The mode set homed the cursor and gave it the colour text shape.
    EXPECT_EQ(w[0].x, 1);
    EXPECT_EQ(w[0].y, 1);
    EXPECT_EQ(w[0].start, 6);
    EXPECT_EQ(w[0].end, 7);
    // The extra parentheses keep the commas in the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array<int, 4>{scr.top, scr.bottom, scr.left, scr.right}),
              (std::array<int, 4>{1, 25, 1, 80}));
}

// The display found in a larger text mode stays in it: start-up sets the mode again (by VESA
// function 02h for a VESA mode, else by INT 10h 00h and a reload of the font it had) and takes
// the rows and columns from the BIOS. A 40-column mode gives way to the 80-column mode of its
// colour, as it always has, and keeps its rows. A later mode set of another size is seen.
TEST(startup_in_text_modes, keeps_every_size_of_the_adapter) {
    struct adapter_case {
        pc::adapter_kind kind;
        bool mono;
    };
    for (const adapter_case a :
         {adapter_case{pc::adapter_kind::vga, false}, adapter_case{pc::adapter_kind::vga, true},
          adapter_case{pc::adapter_kind::ega, false}, adapter_case{pc::adapter_kind::ega, true},
          adapter_case{pc::adapter_kind::cga, false}}) {
        for (const pc::text_mode& mode : pc::text_modes(a.kind, a.mono)) {
            const std::string name = std::to_string(static_cast<int>(a.kind)) + " " +
                                     pc::to_string(mode.size) + (a.mono ? " mono" : "");
            pc::machine_config config;
            config.adapter = a.kind;
            config.start_mode = a.mono ? 7 : 3;
            config.start_size = mode.size;
            fresh_machine(config);
            init_qwrite();
            const int columns = std::max(mode.size.columns, 80);
            EXPECT_EQ(pc::current_text_size(), (pc::text_size{columns, mode.size.rows})) << name;
            EXPECT_EQ(scr.rows, mode.size.rows) << name;
            EXPECT_EQ(scr.columns, columns) << name;
            EXPECT_EQ((std::array<int, 4>{w[0].top, w[0].bottom, w[0].left, w[0].right}),
                      (std::array<int, 4>{1, mode.size.rows, 1, columns}))
                << name;
            EXPECT_EQ((std::array<int, 4>{scr.top, scr.bottom, scr.left, scr.right}),
                      (std::array<int, 4>{1, mode.size.rows, 1, columns}))
                << name;
            EXPECT_FALSE(screen_size_changed()) << name;
            // A mode set under the screen is seen when it changes the rows or the columns the
            // screen has; starting again takes the new size.
            for (const pc::text_mode& other : pc::text_modes(a.kind, a.mono)) {
                pc::set_text_mode(other);
                const bool differs = other.size.rows != mode.size.rows ||
                                     std::max(other.size.columns, 80) != columns;
                EXPECT_EQ(screen_size_changed(), differs)
                    << name << " set to " << pc::to_string(other.size);
            }
            init_qwrite();
            EXPECT_FALSE(screen_size_changed()) << name;
        }
    }
}

TEST_F(screen_test, mode_set_clears_the_screen_to_grey_blanks) {
    // Plants a character that the second init_qwrite must wipe. The blanks get 07h from the mode
    // set, not the 0Fh that scr.normal holds.
    display_memory()[0] = 'Z';
    init_qwrite();
    for (int r = 1; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c) {
            ASSERT_EQ(char_at(c, r), 0x20);
            ASSERT_EQ(attr_at(c, r), 0x07);
        }
    }
}

TEST(startup_shadow, adopts_the_shadow_buffer_only_when_one_is_handed_out) {
    fresh_machine({.shadow_buffer = true});
    init_qwrite();
    EXPECT_EQ(scr.buffer, MK_FP(pc::shadow_segment, 0));
    // With a shadow buffer the text lands there and is not yet in the adapter's memory.
    print(1, 1, "X");
    EXPECT_EQ(*MK_FP(pc::shadow_segment, 0), 'X');
    EXPECT_NE(char_at(1, 1), 'X');

    fresh_machine({.shadow_buffer = false});
    init_qwrite();
    EXPECT_EQ(scr.buffer, MK_FP(0xB800, 0));
}

TEST_F(screen_test, update_margins_copies_the_active_windows_margins) {
    w[3].top = 4;
    w[3].bottom = 9;
    w[3].left = 11;
    w[3].right = 30;
    // Changing scr.active does not move the margins by itself; they follow when update_margins is
    // called.
    scr.active = 3;
    update_margins();
    EXPECT_EQ((std::array<int, 4>{scr.top, scr.bottom, scr.left, scr.right}),
              (std::array<int, 4>{4, 9, 11, 30}));
}

TEST_F(screen_test, starting_again_resets_every_piece_of_state) {
    // The library takes over this block: start-up frees it through the window table, so the test
    // must not.
    w[5].buffer = static_cast<std::uint8_t*>(pc::heap_alloc(100));
    scr.ptr = 3;
    mn.c_border = 0x1F;
    color.c_title = 0x4E;
    alt_screen(1);
    // Counted after both blocks exist, the save buffer and the off-screen copy, so a full release
    // lowers it by exactly two.
    const auto live = pc::heap_live_blocks();
    // Restarts while output is still redirected. The checks hold for this call and init_qwrite
    // together.
    fresh_machine();
    init_qwrite();
    EXPECT_EQ(pc::heap_live_blocks(), live - 2); // save buffer and off-screen copy released
    EXPECT_EQ(w[5].buffer, nullptr);
    EXPECT_EQ(scr.ptr, 0);
    EXPECT_EQ(mn.c_border, 0);
    EXPECT_EQ(color.c_title, 0);
    EXPECT_EQ(scr.buffer, MK_FP(0xB800, 0));
    EXPECT_EQ(scr.update, 1);
    print(1, 1, "Q");
    EXPECT_EQ(char_at(1, 1), 'Q'); // output reaches the screen, not a stale copy
}

} // namespace
} // namespace b800::test
