// BIOS video service INT 10h of the emulated PC.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "b800/pc/bios.h"
#include "b800/pc/console.h"
#include "b800/pc/display_page.h"
#include "b800/pc/machine.h"
#include "b800/pc/ports.h"
#include "support/headless.h"
#include "video_calls.h"

namespace b800 {
namespace {

using pc::adapter_kind;
using test::call10;
using test::start_on;

// Everything the mode set has to reset is spoiled first: the text memory, the cursor of all eight
// pages and the cursor shape. Values that match afterwards can then only come from the mode set
// itself and not from the fresh machine.
TEST(CoreVideo, SetModeClearsItsTextMemoryAndResetsTheCursor) {
    struct mode_case {
        adapter_kind kind;
        int from;
        int to;
        std::uint16_t segment;
        std::size_t size;
        std::uint8_t cursor_start;
        std::uint8_t cursor_end;
    };
    // The first row sets the mode already in force, which must clear just as a change does. The
    // EGA and VGA rows cross between colour and mono, so the text memory moves to the other
    // segment.
    const mode_case cases[] = {
        {adapter_kind::mda, 7, 7, pc::mono_segment, pc::text_region_size, 11, 12},
        {adapter_kind::cga, 3, 1, pc::colour_segment, pc::text_region_size, 6, 7},
        {adapter_kind::ega, 3, 7, pc::mono_segment, pc::text_region_size, 11, 12},
        {adapter_kind::vga, 7, 3, pc::colour_segment, pc::text_region_size, 6, 7},
    };
    for (const auto& c : cases) {
        auto& m = start_on(c.kind, c.from);
        // The fill goes to the segment of the mode being set. From mode 3 to 7 on an EGA that is
        // mono memory, spoiled while the colour mode is still in force.
        std::memset(m.text_memory(c.segment), 0xAA, c.size);
        // The page number travels in BH, hence the shift by 8. DX 0A05h puts each cursor at row
        // 10, column 5.
        for (int page = 0; page < 8; ++page) {
            call10(0x0200, static_cast<std::uint16_t>(page << 8), 0, 0x0A05);
        }
        call10(0x0100, 0, 0x0007);

        call10(static_cast<std::uint16_t>(c.to));
        EXPECT_EQ(m.mode, c.to);
        const std::uint8_t* text = m.text_memory(c.segment);
        // A cell is two bytes, the character at the even offset and its attribute after it, so the
        // loop steps by 2 and checks for a blank in 07h across the whole region, not just the
        // first page.
        for (std::size_t i = 0; i < c.size; i += 2) {
            ASSERT_EQ(text[i], 0x20) << "mode " << c.to << " byte " << i;
            ASSERT_EQ(text[i + 1], 0x07) << "mode " << c.to << " byte " << i;
        }
        for (int page = 0; page < 8; ++page) {
            const auto r = call10(0x0300, static_cast<std::uint16_t>(page << 8));
            EXPECT_EQ(r.dx, 0) << "mode " << c.to << " page " << page;
            EXPECT_EQ(r.ch(), c.cursor_start);
            EXPECT_EQ(r.cl(), c.cursor_end);
        }
    }
}

// A refused mode must also leave the picture alone. The X in the first cell would turn into a
// blank if the memory were cleared before the mode number was checked.
TEST(CoreVideo, SetModeIgnoresModesTheAdapterLacks) {
    auto& m = start_on(adapter_kind::cga, 3);
    m.text_memory(pc::colour_segment)[0] = 'X';
    call10(0x0007);
    call10(0x0013);
    EXPECT_EQ(m.mode, 3);
    EXPECT_EQ(m.text_memory(pc::colour_segment)[0], 'X');
}

// Pages 0 and 3 get different positions and page 5 none, so page 5 must still read 0. A single
// shared position would give 1820h for all three.
TEST(CoreVideo, CursorPositionIsKeptPerPageAndShapeIsShared) {
    test::fresh_machine();
    call10(0x0200, 0x0000, 0, 0x0304); // page 0: row 3, column 4
    call10(0x0200, 0x0300, 0, 0x1820); // page 3: row 24, column 32
    call10(0x0100, 0, 0x2000);         // hidden cursor
    auto r0 = call10(0x0300, 0x0000);
    auto r3 = call10(0x0300, 0x0300);
    auto r5 = call10(0x0300, 0x0500);
    EXPECT_EQ(r0.dx, 0x0304);
    EXPECT_EQ(r3.dx, 0x1820);
    EXPECT_EQ(r5.dx, 0x0000);
    // The shape was set once, without naming a page, and must come back unchanged from each page,
    // including bit 5 of CH, which hides the cursor.
    for (const auto& r : {r0, r3, r5}) {
        EXPECT_EQ(r.cx, 0x2000);
    }
}

TEST(CoreVideo, ReadCharacterAtTheCursorOfAPage) {
    auto& m = test::fresh_machine();
    std::uint8_t* page0 = m.text_memory(pc::colour_segment);
    // Pages of 80 × 25 lie 1000h bytes apart: 80 * 25 * 2 is 4000 bytes, rounded up to 4096. Page
    // 2 therefore starts at offset 2000h.
    std::uint8_t* page2 = page0 + 2 * 0x1000;
    // Row 5, column 10, both counted from 0, is cell 410 and byte 820. The later DX of 050Ah names
    // the same cell. Different contents on the two pages show that BH picks both the memory and
    // the cursor used.
    page0[(5 * 80 + 10) * 2] = 0xC4;
    page0[(5 * 80 + 10) * 2 + 1] = 0x1E;
    page2[(5 * 80 + 10) * 2] = 'Q';
    page2[(5 * 80 + 10) * 2 + 1] = 0x70;
    call10(0x0200, 0x0000, 0, 0x050A);
    call10(0x0200, 0x0200, 0, 0x050A);
    // AH returns the attribute and AL the character, so the bytes C4h and 1Eh in memory come back
    // as 1EC4h.
    EXPECT_EQ(call10(0x0800, 0x0000).ax, 0x1EC4);
    EXPECT_EQ(call10(0x0800, 0x0200).ax, 0x7000 | 'Q');
    EXPECT_EQ(call10(0x0800, 0x0100).ax, 0x0720); // page 1, cursor home, blank
}

TEST(CoreVideo, ModeQueryGivesModeColumnsAndPage) {
    struct query_case {
        adapter_kind kind;
        int mode;
        int columns;
    };
    const query_case cases[] = {
        {adapter_kind::cga, 0, 40}, {adapter_kind::cga, 1, 40}, {adapter_kind::cga, 2, 80},
        {adapter_kind::cga, 3, 80}, {adapter_kind::mda, 7, 80}, {adapter_kind::vga, 7, 80},
    };
    for (const auto& c : cases) {
        start_on(c.kind, c.mode);
        // BX goes in as FFFFh, so the 0 expected in BH must have been written by the call.
        const auto r = call10(0x0F00, 0xFFFF);
        EXPECT_EQ(r.al(), c.mode);
        EXPECT_EQ(r.ah(), c.columns) << "mode " << c.mode;
        EXPECT_EQ(r.bh(), 0);
    }
    // Page 0 alone could not tell a real answer from a constant, so page 2 is selected and asked
    // for as well.
    test::fresh_machine();
    call10(0x0502);
    EXPECT_EQ(call10(0x0F00).bh(), 2);
}

TEST(CoreVideo, EgaInformationAnswersOnlyOnEgaAndVga) {
    struct info_case {
        adapter_kind kind;
        int mode;
        bool answers;
    };
    const info_case cases[] = {
        {adapter_kind::mda, 7, false},
        {adapter_kind::cga, 3, false},
        {adapter_kind::ega, 3, true},
        {adapter_kind::vga, 3, true},
    };
    for (const auto& c : cases) {
        start_on(c.kind, c.mode);
        // FFFFh in CX and 10h in BL serve as markers. An adapter with the call overwrites both,
        // and one without it must return them untouched, which is how programs detect an EGA.
        const auto r = call10(0x1200, 0x0010, 0xFFFF);
        if (c.answers) {
            EXPECT_NE(r.cx, 0xFFFF) << static_cast<int>(c.kind);
            EXPECT_NE(r.bl(), 0x10);
        } else {
            EXPECT_EQ(r.cx, 0xFFFF) << static_cast<int>(c.kind);
            EXPECT_EQ(r.bx, 0x0010);
        }
    }
    // Other subfunctions of 12h are not the information call.
    start_on(adapter_kind::vga, 3);
    EXPECT_EQ(call10(0x1200, 0x0011, 0xFFFF).cx, 0xFFFF);
}

TEST(CoreVideo, ShadowBufferOnlyWhenTheMachineHasOne) {
    for (bool shadow : {false, true}) {
        start_on(adapter_kind::vga, 3, shadow);
        registers r;
        // The call takes the segment the program assumes in ES:DI and returns the one to write to.
        // Without a shadow buffer the registers must come back as they went in, so a caller can
        // use ES:DI either way.
        r.set_ah(0xFE);
        r.es = pc::colour_segment;
        r.di = 0;
        int10(r);
        EXPECT_EQ(r.es, shadow ? pc::shadow_segment : pc::colour_segment);
        EXPECT_EQ(r.di, 0);
    }
}

// The fixture drives teletype output one character at a time and reads the cursor back through the
// BIOS. Cursor pairs are row, then column, counted from 0, while the screen helpers count from 1
// and char_at and attr_at take the column first.
class CoreTeletype : public test::headless {
  protected:
    void put(const std::string& s) {
        for (char c : s) {
            // The inner cast matters where char is signed: C4h would widen to FFC4h, and the OR
            // would turn the 0Eh in AH into FFh, a different function.
            call10(static_cast<std::uint16_t>(0x0E00 | static_cast<std::uint8_t>(c)));
        }
    }
    static std::pair<int, int> cursor() {
        const auto r = call10(0x0300);
        return {r.dh(), r.dl()};
    }
};

TEST_F(CoreTeletype, ControlCharactersMoveTheCursor) {
    put("AB");
    EXPECT_EQ(test::row_text(1, 1, 3), "AB ");
    EXPECT_EQ(cursor(), std::make_pair(0, 2));
    put("\r");
    EXPECT_EQ(cursor(), std::make_pair(0, 0));
    put("\b");
    EXPECT_EQ(cursor(), std::make_pair(0, 0)); // no backspace past column 0
    put("\n\n");
    EXPECT_EQ(cursor(), std::make_pair(2, 0)); // a line feed keeps the column
    put("xy\b");
    EXPECT_EQ(cursor(), std::make_pair(2, 1));
    EXPECT_EQ(test::row_text(3, 1, 2), "xy"); // backspace does not erase
    // The bell neither moves the cursor nor writes a cell: the y, on which the cursor now stands,
    // must still be there.
    put("\a");
    EXPECT_EQ(cursor(), std::make_pair(2, 1));
    EXPECT_EQ(test::char_at(2, 3), 'y');
}

TEST_F(CoreTeletype, WritesKeepTheAttributeAndWrapAtTheRightEdge) {
    // Byte 1 is the attribute of the top left cell. Teletype output in text mode replaces only the
    // character byte, so 4Eh must survive the Z.
    test::display_memory()[1] = 0x4E;
    put("Z");
    EXPECT_EQ(test::attr_at(1, 1), 0x4E);
    call10(0x0200, 0, 0, 0x004F); // row 0, column 79
    // The a fills column 79 and the cursor wraps to row 1, column 0. The b lands there and leaves
    // the cursor at column 1.
    put("ab");
    EXPECT_EQ(test::char_at(80, 1), 'a');
    EXPECT_EQ(test::char_at(1, 2), 'b');
    EXPECT_EQ(cursor(), std::make_pair(1, 1));
}

TEST_F(CoreTeletype, BottomLineScrollsTheScreenUp) {
    put("top");
    call10(0x0200, 0, 0, 0x1800); // row 24
    // The attribute is planted in the first cell of the bottom row. After the scroll it must turn
    // up one line higher, which shows that attributes move along with their characters.
    test::display_memory()[(24 * 80) * 2 + 1] = 0x1F;
    put("last\n");
    // The line feed scrolls instead of moving down, so the cursor stays on row 24, and it keeps
    // column 4, just after the word.
    EXPECT_EQ(cursor(), std::make_pair(24, 4));
    EXPECT_EQ(test::row_text(1, 1, 3), "   "); // the top line has left the screen
    EXPECT_EQ(test::row_text(24, 1, 4), "last");
    EXPECT_EQ(test::attr_at(1, 24), 0x1F);
    EXPECT_EQ(test::row_text(25), std::string(80, ' '));
    EXPECT_EQ(test::attr_at(1, 25), 0x07);

    call10(0x0200, 0, 0, 0x184F); // row 24, column 79: wrapping scrolls as well
    put("!");
    EXPECT_EQ(cursor(), std::make_pair(24, 0));
    EXPECT_EQ(test::char_at(80, 24), '!');
    EXPECT_EQ(test::row_text(23, 1, 4), "last");
}

TEST_F(CoreTeletype, CputsWritesAtTheCursorOfTheActivePage) {
    // The return value is the last character written, or 0 for an empty string. The text needs
    // both control characters, since a line feed alone would leave the second word at column 6.
    EXPECT_EQ(cputs("Device\r\nerror"), 'r');
    EXPECT_EQ(test::row_text(1, 1, 6), "Device");
    EXPECT_EQ(test::row_text(2, 1, 5), "error");
    EXPECT_EQ(cputs(""), 0);
}

} // namespace
} // namespace b800

namespace b800 {
namespace {

TEST(CoreVideo, CursorStaysOnThePageSoReadsStayInside) {
    pc::machine& m = start_on(adapter_kind::vga, 3);
    // Unclamped, row 255 and column 255 would be cell 20655, byte 41310, beyond the 32768 bytes of
    // text memory. Clamped to row 24, column 79, it is byte 3998, the last cell of the page.
    call10(0x0200, 0x0000, 0, 0xFFFF); // row 255, column 255
    EXPECT_EQ(m.cursor_row[0], 24);
    EXPECT_EQ(m.cursor_col[0], 79);
    m.text_memory(pc::colour_segment)[(24 * 80 + 79) * 2] = 'Z';
    EXPECT_EQ(call10(0x0800).al(), 'Z');
}

TEST(CoreVideo, SetModeWithBit7KeepsMemoryOnEgaClassAdaptersOnly) {
    pc::machine& vga = start_on(adapter_kind::vga, 3);
    vga.text_memory(pc::colour_segment)[0] = 'K';
    // AL 83h is mode 3 with bit 7 set. The machine is already in mode 3, so the K surviving means
    // the clear was left out. On the CGA below, the same request must still blank the cell.
    call10(0x0083);
    EXPECT_EQ(vga.text_memory(pc::colour_segment)[0], 'K');

    pc::machine& cga = start_on(adapter_kind::cga, 3);
    cga.text_memory(pc::colour_segment)[0] = 'K';
    call10(0x0083);
    EXPECT_EQ(cga.text_memory(pc::colour_segment)[0], ' ');
}

TEST(CoreVideo, BlinkOrBrightBackgroundsSwitch) {
    for (adapter_kind kind : {adapter_kind::cga, adapter_kind::ega, adapter_kind::vga}) {
        SCOPED_TRACE(static_cast<int>(kind));
        pc::machine& m = start_on(kind, 3);
        // The byte at 465h is the BIOS copy of the CGA mode control register, with bit 5 for
        // blink. The lambda reads it afresh at each use, so every check sees the state after the
        // latest call.
        const auto bios_control = [&] { return m.memory[0x465]; };
        EXPECT_TRUE(m.blink_enabled); // as every mode set leaves it
        EXPECT_EQ(bios_control() & 0x20, 0x20);
        call10(0x1003, 0x0000);
        EXPECT_FALSE(m.blink_enabled);
        EXPECT_EQ(bios_control() & 0x20, 0);
        EXPECT_EQ(bios_control() & ~0x20, 0x29 & ~0x20); // the rest of the byte kept
        call10(0x1003, 0x0002);                          // no such setting: nothing changes
        EXPECT_FALSE(m.blink_enabled);
        call10(0x1003, 0x0001);
        EXPECT_TRUE(m.blink_enabled);
        EXPECT_EQ(bios_control() & 0x20, 0x20);
        // Blink is switched off first. Otherwise the mode set would find it on already and the
        // check would prove nothing.
        call10(0x1003, 0x0000);
        call10(0x0003); // a mode set turns blink on again
        EXPECT_TRUE(m.blink_enabled);
        EXPECT_EQ(bios_control() & 0x20, 0x20);
    }
}

TEST(CoreVideo, BlinkRequestWithAnUnknownSettingChangesNothing) {
    for (adapter_kind kind : {adapter_kind::cga, adapter_kind::ega, adapter_kind::vga}) {
        SCOPED_TRACE(static_cast<int>(kind));
        pc::machine& m = start_on(kind, 3);
        // Setting 2 is tried from both states. Code that took it for on would pass when blink is
        // on already, and code that took it for off would pass in the other state.
        for (const bool blink : {true, false}) {
            call10(0x1003, blink ? 0x0001 : 0x0000);
            const std::uint8_t bios_control = m.memory[0x465];
            const std::uint8_t adapter_control = m.cga_mode_control;
            call10(0x1003, 0x0002);
            EXPECT_EQ(m.blink_enabled, blink);
            EXPECT_EQ(m.memory[0x465], bios_control);
            EXPECT_EQ(m.cga_mode_control, adapter_control);
        }
    }
}

TEST(CoreVideo, CgaModeControlPortSwitchesBlink) {
    pc::machine& m = start_on(adapter_kind::cga, 3);
    // 09h and 29h differ only in bit 5, so the port write alone, without a BIOS call, has to move
    // the blink state both ways.
    outp(pc::cga_mode_port, 0x09); // high resolution and video enable, no blink
    EXPECT_FALSE(m.blink_enabled);
    outp(pc::cga_mode_port, 0x29);
    EXPECT_TRUE(m.blink_enabled);
}

// A register call with a table at ES:DX, for the palette's block functions.
registers call10_table(std::uint16_t ax, std::uint16_t bx, std::uint16_t cx, std::uint16_t es,
                       std::uint16_t dx) {
    registers r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.es = es;
    r.dx = dx;
    int10(r);
    return r;
}

// Linear address 50000h lies in ordinary memory, well below the text memory at B0000h and B8000h,
// so filling the tables cannot disturb the screen.
constexpr std::uint16_t table_segment = 0x5000;

TEST(CoreVideo, PaletteCallsAnswerAsTheAdapterHasThem) {
    struct palette_case {
        adapter_kind kind;
        int mode;
        bool palette_registers; // 1000h and 1002h set them
        bool reads;             // 1007h and 1009h read them
        bool colour_registers;  // 1010h … 1017h
    };
    // The three abilities are separate because the EGA can set its palette registers but not read
    // them back, and has no colour registers.
    const palette_case cases[] = {
        {adapter_kind::mda, 7, false, false, false},
        {adapter_kind::cga, 3, false, false, false},
        {adapter_kind::ega, 3, true, false, false},
        {adapter_kind::vga, 3, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        pc::machine& m = start_on(c.kind, c.mode);
        const auto registers_before = m.palette_registers;
        const auto dac_before = m.colour_registers;

        call10(0x1000, 0x2A03); // register 3 gets 2Ah
        EXPECT_EQ(m.palette_registers[3], c.palette_registers ? 0x2A : registers_before[3]);
        // BX goes in as 0003h, so an adapter that does not answer leaves BH at 0.
        EXPECT_EQ(call10(0x1007, 0x0003).bh(), c.reads ? 0x2A : 0x00);

        std::uint8_t* table = m.text_memory(table_segment);
        // The table holds 16 palette registers and then the border, so byte i is 3Fh - i: byte 15
        // is 30h and byte 16 is 2Fh.
        for (int i = 0; i < 17; ++i) {
            table[i] = static_cast<std::uint8_t>(0x3F - i);
        }
        call10_table(0x1002, 0, 0, table_segment, 0);
        EXPECT_EQ(m.palette_registers[0], c.palette_registers ? 0x3F : registers_before[0]);
        EXPECT_EQ(m.palette_registers[15], c.palette_registers ? 0x30 : registers_before[15]);
        // The table is overwritten before reading back, or the values just sent would pass for an
        // answer.
        std::memset(table, 0xEE, 17);
        call10_table(0x1009, 0, 0, table_segment, 0);
        EXPECT_EQ(table[0], c.reads ? 0x3F : 0xEE);
        EXPECT_EQ(table[15], c.reads ? 0x30 : 0xEE);
        EXPECT_EQ(table[16], c.reads ? 0x2F : 0xEE); // the border

        call10(0x1010, 0x0041, 0x2211, 0x3300); // entry 41h: red 33h, green 22h, blue 11h
        const auto one = call10(0x1015, 0x0041, 0xFFFF, 0xFFFF);
        if (c.colour_registers) {
            EXPECT_EQ(one.dh(), 0x33);
            EXPECT_EQ(one.ch(), 0x22);
            EXPECT_EQ(one.cl(), 0x11);
        } else {
            EXPECT_EQ(m.colour_registers, dac_before);
            EXPECT_EQ(one.dx, 0xFFFF);
            EXPECT_EQ(one.cx, 0xFFFF);
        }

        // A block of three from entry FFh wraps to 0 and 1; values keep their 6 bits.
        const std::uint8_t block[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xC7, 0x08, 0x09};
        std::memcpy(table, block, sizeof block);
        // BX is the first entry and CX the count. Entry FFh takes 1, 2, 3, entry 0 takes 4, 5, 6
        // and entry 1 takes C7h, 8, 9, where C7h & 3Fh leaves 07h.
        call10_table(0x1012, 0x00FF, 3, table_segment, 0);
        std::memset(table, 0xEE, sizeof block);
        call10_table(0x1017, 0x00FF, 3, table_segment, 0);
        if (c.colour_registers) {
            const std::uint8_t read[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09};
            EXPECT_EQ(std::memcmp(table, read, sizeof read), 0);
            // Looking at the stored entry catches a write and a read that go wrong in the same
            // way, which the comparison above would miss.
            EXPECT_EQ(m.colour_registers[1][0], 0x07);
        } else {
            EXPECT_EQ(table[0], 0xEE);
        }
    }
}

TEST(CoreVideo, ModeSetRestoresThePaletteAndTheColoursFollowIt) {
    struct colour_case {
        adapter_kind kind;
        int mode;
        std::uint32_t colour_6; // attribute colour 6 after its register is pointed at 3Fh
        std::uint32_t colour_1; // attribute colour 1 after DAC entry 1 is set to 3Fh, 20h, 00h
    };
    // The CGA ignores both calls and the EGA only the second, so their rows keep default colours
    // there. On the VGA, 6-bit values stretch to 8 bits: 3Fh becomes FFh and 20h becomes 82h, not
    // the 80h of a plain shift.
    const colour_case cases[] = {
        {adapter_kind::cga, 3, 0xAA5500, 0x0000AA},
        {adapter_kind::ega, 3, 0xFFFFFF, 0x0000AA},
        {adapter_kind::vga, 3, 0xFFFFFF, 0xFF8200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        pc::machine& m = start_on(c.kind, c.mode);
        EXPECT_EQ(pc::displayed_page_of(m).colours, pc::vga_colour_table);
        call10(0x1000, 0x3F06);
        call10(0x1010, 0x0001, 0x2000, 0x3F00);
        const pc::colour_table changed = pc::displayed_page_of(m).colours;
        EXPECT_EQ(changed[6], c.colour_6);
        EXPECT_EQ(changed[1], c.colour_1);
        // Colour 2 is touched by neither call and guards against a change that spills over to
        // other colours.
        EXPECT_EQ(changed[2], 0x00AA00);

        call10(0x0003);
        EXPECT_EQ(pc::displayed_page_of(m).colours, pc::vga_colour_table);
        if (c.kind == adapter_kind::vga) {
            // Colour 6 normally points at DAC entry 14h, not 6. That entry holds 2Ah, 15h, 00h,
            // which stretches to AA5500h, the brown of the default table.
            EXPECT_EQ(call10(0x1007, 0x0006).bh(), 0x14);
            const auto brown = call10(0x1015, 0x0014);
            EXPECT_EQ(brown.dh(), 0x2A);
            EXPECT_EQ(brown.ch(), 0x15);
            EXPECT_EQ(brown.cl(), 0x00);
        }
    }
}

} // namespace
} // namespace b800
