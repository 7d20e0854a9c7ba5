// The text modes beyond 80 × 25: font loads, a VGA's scan lines and the VESA functions, with
// what the BIOS data area says of each mode.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "b800/pc/bios.h"
#include "b800/pc/machine.h"
#include "b800/pc/text_modes.h"
#include "support/headless.h"
#include "video_calls.h"

namespace b800 {
namespace {

using pc::adapter_kind;
using test::call10;
using test::start_on;

int bios_word(const pc::machine& m, std::size_t at) {
    return m.memory[at] | (m.memory[at + 1] << 8);
}

// What the BIOS data area and the mode query say of the mode in force.
struct video_data {
    int mode_byte, columns, page_size, last_row, char_height;
    bool operator==(const video_data&) const = default;
};

video_data video_data_of(const pc::machine& m) {
    return {m.memory[0x449], bios_word(m, 0x44A), bios_word(m, 0x44C), m.memory[0x484],
            bios_word(m, 0x485)};
}

std::string describe(const video_data& d) {
    return "mode byte " + std::to_string(d.mode_byte) + ", columns " + std::to_string(d.columns) +
           ", page size " + std::to_string(d.page_size) + ", last row " +
           std::to_string(d.last_row) + ", font " + std::to_string(d.char_height);
}

// Each adapter's BIOS modes, with the scan lines chosen first (0: as they are) and a font
// loaded after (0: none): the rows that come of it and the data bytes. A font the adapter has
// not got leaves the mode as its set left it.
TEST(CoreTextModes, FontLoadsGiveTheRowsOfEachAdapter) {
    struct font_case {
        adapter_kind kind;
        int mode;
        std::uint16_t scan_lines_call; // AX of AH 12h BL 30h, or 0
        std::uint16_t font_call;       // AX of AH 11h, or 0
        int rows;
        video_data data;
    };
    const font_case cases[] = {
        {adapter_kind::vga, 3, 0, 0, 25, {3, 80, 4096, 24, 16}},
        {adapter_kind::vga, 3, 0, 0x1111, 28, {3, 80, 6144, 27, 14}},
        {adapter_kind::vga, 3, 0, 0x1112, 50, {3, 80, 8192, 49, 8}},
        {adapter_kind::vga, 3, 0, 0x1114, 25, {3, 80, 4096, 24, 16}},
        {adapter_kind::vga, 3, 0x1201, 0x1112, 43, {3, 80, 8192, 42, 8}},
        {adapter_kind::vga, 3, 0x1201, 0, 25, {3, 80, 4096, 24, 14}},
        {adapter_kind::vga, 1, 0, 0x1112, 50, {1, 40, 4096, 49, 8}},
        {adapter_kind::vga, 7, 0, 0x1112, 50, {7, 80, 8192, 49, 8}},
        {adapter_kind::ega, 3, 0, 0, 25, {3, 80, 4096, 24, 14}},
        {adapter_kind::ega, 3, 0, 0x1112, 43, {3, 80, 8192, 42, 8}},
        {adapter_kind::ega, 3, 0, 0x1111, 25, {3, 80, 4096, 24, 14}},
        {adapter_kind::ega, 3, 0, 0x1114, 25, {3, 80, 4096, 24, 14}},     // no 8 × 16 font
        {adapter_kind::ega, 3, 0x1202, 0x1112, 43, {3, 80, 8192, 42, 8}}, // no choice of lines
        {adapter_kind::ega, 7, 0, 0x1112, 43, {7, 80, 8192, 42, 8}},
        {adapter_kind::cga, 3, 0, 0x1112, 25, {3, 80, 4096, 0, 0}}, // no fonts, no row byte
        {adapter_kind::mda, 7, 0, 0x1112, 25, {7, 80, 4096, 0, 0}},
    };
    for (const font_case& c : cases) {
        const std::string name = "adapter " + std::to_string(static_cast<int>(c.kind)) + " mode " +
                                 std::to_string(c.mode) + " scan " +
                                 std::to_string(c.scan_lines_call) + " font " +
                                 std::to_string(c.font_call);
        pc::machine& m = start_on(c.kind, c.mode);
        if (c.scan_lines_call != 0) {
            call10(c.scan_lines_call, 0x30);
        }
        call10(static_cast<std::uint16_t>(c.mode));
        if (c.font_call != 0) {
            call10(c.font_call);
        }
        EXPECT_EQ(m.rows, c.rows) << name;
        EXPECT_EQ(video_data_of(m), c.data) << name << ": " << describe(video_data_of(m));
        // The font information call (EGA and VGA) agrees with the data area.
        const registers info = call10(0x1130, 0, 0xFFFF);
        if (c.kind == adapter_kind::ega || c.kind == adapter_kind::vga) {
            EXPECT_EQ(info.cx, c.data.char_height) << name;
            EXPECT_EQ(info.dl(), c.rows - 1) << name;
        } else {
            EXPECT_EQ(info.cx, 0xFFFF) << name;
        }
    }
}

TEST(CoreTextModes, ScanLineChoiceAnswersOnlyOnAVga) {
    struct scan_case {
        adapter_kind kind;
        std::uint8_t answer;
    };
    for (const scan_case c :
         {scan_case{adapter_kind::vga, 0x12}, scan_case{adapter_kind::ega, 0x01},
          scan_case{adapter_kind::cga, 0x01}}) {
        start_on(c.kind, 3);
        EXPECT_EQ(call10(0x1201, 0x30).al(), c.answer) << static_cast<int>(c.kind);
    }
}

// In 80 × 50 the rows past 25 are real: the cursor reaches them, teletype scrolls at the
// 50th, and the pages are 8 KiB apart.
TEST(CoreTextModes, FiftyRowsReachTheCursorTeletypeAndPages) {
    pc::machine& m = start_on(adapter_kind::vga, 3);
    call10(0x1112);
    call10(0x0200, 0, 0, 0x3C00); // row 60: kept on the last row
    EXPECT_EQ(call10(0x0300).dh(), 49);
    std::uint8_t* text = m.text_memory(pc::colour_segment);
    text[pc::cell_offset(1, 50)] = 'L';
    text[pc::cell_offset(1, 2)] = 'S';
    call10(0x0E0A); // a line feed on the last row scrolls the page up by one
    EXPECT_EQ(text[pc::cell_offset(1, 49)], 'L');
    EXPECT_EQ(text[pc::cell_offset(1, 1)], 'S');
    EXPECT_EQ(text[pc::cell_offset(1, 50)], ' ');
    call10(0x0503);
    EXPECT_EQ(m.active_page, 3);
    EXPECT_EQ(bios_word(m, 0x44E), 3 * 8192);
    call10(0x0505); // 32 KiB hold four pages of 8 KiB: there is no page 5
    EXPECT_EQ(m.active_page, 3);
}

TEST(CoreTextModes, VesaControllerListsTheTextModes) {
    pc::machine& m = start_on(adapter_kind::vga, 3);
    registers r;
    r.ax = 0x4F00;
    r.es = 0x2000;
    r.di = 0x0010;
    int10(r);
    ASSERT_EQ(r.ax, 0x004F);
    const std::uint8_t* block = m.text_memory(0x2000) + 0x10;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block), 4), "VESA");
    EXPECT_EQ(block[4] | (block[5] << 8), 0x0102);
    const int list_offset = block[0x0E] | (block[0x0F] << 8);
    const int list_segment = block[0x10] | (block[0x11] << 8);
    const std::uint8_t* list =
        m.text_memory(static_cast<std::uint16_t>(list_segment)) + list_offset;
    std::vector<int> listed;
    for (int i = 0; (list[i * 2] | (list[i * 2 + 1] << 8)) != 0xFFFF && i < 32; ++i) {
        listed.push_back(list[i * 2] | (list[i * 2 + 1] << 8));
    }
    EXPECT_EQ(listed, (std::vector<int>{0x108, 0x109, 0x10A, 0x10B, 0x10C}));
}

// Each VESA text mode: the information block, the mode set and the data bytes. Modes that
// are not text modes fail with AX 014Fh and leave the mode alone.
TEST(CoreTextModes, VesaTextModesDescribeAndSetThemselves) {
    struct vesa_case {
        int mode, columns, rows, char_height, page_size;
    };
    const vesa_case cases[] = {
        {0x108, 80, 60, 8, 10240},  {0x109, 132, 25, 16, 8192}, {0x10A, 132, 43, 8, 12288},
        {0x10B, 132, 50, 8, 14336}, {0x10C, 132, 60, 8, 16384},
    };
    for (const vesa_case& c : cases) {
        pc::machine& m = start_on(adapter_kind::vga, 3);
        std::memset(m.text_memory(pc::colour_segment), 0xAA, pc::text_region_size);
        registers r;
        r.ax = 0x4F01;
        r.cx = static_cast<std::uint16_t>(c.mode);
        r.es = 0x2000;
        int10(r);
        ASSERT_EQ(r.ax, 0x004F) << c.mode;
        const std::uint8_t* info = m.text_memory(0x2000);
        EXPECT_EQ(info[0] & 0x11, 0x01) << "supported, and not a graphics mode";
        EXPECT_EQ(info[0x08] | (info[0x09] << 8), 0xB800);
        EXPECT_EQ(info[0x10] | (info[0x11] << 8), c.columns * 2);
        EXPECT_EQ(info[0x12] | (info[0x13] << 8), c.columns);
        EXPECT_EQ(info[0x14] | (info[0x15] << 8), c.rows);
        EXPECT_EQ(info[0x17], c.char_height);
        EXPECT_EQ(info[0x1B], 0) << "memory model: text";

        EXPECT_EQ(call10(0x4F02, static_cast<std::uint16_t>(c.mode)).ax, 0x004F);
        EXPECT_EQ(m.mode, c.mode);
        EXPECT_EQ(call10(0x4F03).bx, c.mode);
        EXPECT_EQ(call10(0x0F00).ah(), c.columns);
        const video_data data = video_data_of(m);
        EXPECT_EQ(data,
                  (video_data{c.mode & 0xFF, c.columns, c.page_size, c.rows - 1, c.char_height}))
            << describe(data);
        // The whole page, and nothing but blanks, up to the end of the 32 KiB.
        const std::uint8_t* text = m.text_memory(pc::colour_segment);
        for (std::size_t i = 0; i < pc::text_region_size; i += 2) {
            ASSERT_EQ(text[i], 0x20) << c.mode << " byte " << i;
        }
        call10(0x0200, 0, 0, static_cast<std::uint16_t>(((c.rows + 5) << 8) | (c.columns + 5)));
        EXPECT_EQ(call10(0x0300).dx, ((c.rows - 1) << 8) | (c.columns - 1));
    }
    pc::machine& m = start_on(adapter_kind::vga, 3);
    EXPECT_EQ(call10(0x4F02, 0x101).ax, 0x014F) << "a graphics mode";
    EXPECT_EQ(call10(0x4F01, 0, 0x10D).ax, 0x014F);
    EXPECT_EQ(m.mode, 3);
    EXPECT_EQ(call10(0x4F02, 0x8109).ax, 0x004F) << "bit 15 keeps the memory";
}

TEST(CoreTextModes, OnlyAVgaAnswersTheVesaFunctions) {
    for (adapter_kind kind : {adapter_kind::mda, adapter_kind::cga, adapter_kind::ega}) {
        pc::machine& m = start_on(kind, kind == adapter_kind::mda ? 7 : 3);
        const int before = m.mode;
        EXPECT_EQ(call10(0x4F00).ax, 0x4F00) << static_cast<int>(kind);
        EXPECT_EQ(call10(0x4F02, 0x109).ax, 0x4F02);
        EXPECT_EQ(call10(0x4F03).ax, 0x4F03);
        EXPECT_EQ(m.mode, before);
    }
}

// The sizes each adapter offers, and that the BIOS calls of each give the size promised.
TEST(CoreTextModes, EveryOfferedSizeIsReachedThroughTheBios) {
    struct offer_case {
        adapter_kind kind;
        bool mono;
        std::vector<pc::text_size> sizes;
    };
    const offer_case cases[] = {
        {adapter_kind::mda, true, {{80, 25}}},
        {adapter_kind::mda, false, {}},
        {adapter_kind::cga, false, {{40, 25}, {80, 25}}},
        {adapter_kind::ega, false, {{40, 25}, {40, 43}, {80, 25}, {80, 43}}},
        {adapter_kind::ega, true, {{80, 25}, {80, 43}}},
        {adapter_kind::vga,
         false,
         {{40, 25},
          {40, 28},
          {40, 43},
          {40, 50},
          {80, 25},
          {80, 28},
          {132, 25},
          {80, 43},
          {80, 50},
          {80, 60},
          {132, 43},
          {132, 50},
          {132, 60}}},
        {adapter_kind::vga, true, {{80, 25}, {80, 28}, {80, 43}, {80, 50}}},
    };
    for (const offer_case& c : cases) {
        const auto modes = pc::text_modes(c.kind, c.mono);
        std::vector<pc::text_size> sizes;
        for (const pc::text_mode& mode : modes) {
            sizes.push_back(mode.size);
            pc::machine& m = start_on(c.kind, c.mono ? 7 : 3);
            pc::set_text_mode(mode);
            EXPECT_EQ(pc::current_text_size(), mode.size)
                << static_cast<int>(c.kind) << " " << pc::to_string(mode.size);
            EXPECT_EQ(m.mode == 7, c.mono);
        }
        EXPECT_EQ(sizes, c.sizes) << static_cast<int>(c.kind) << (c.mono ? " mono" : " colour");
    }
}

TEST(CoreTextModes, LargestFittingTakesTheMostCells) {
    const auto modes = pc::text_modes(adapter_kind::vga, false);
    struct fit_case {
        pc::text_size room;
        std::optional<pc::text_size> chosen;
    };
    const fit_case cases[] = {
        {{132, 50}, pc::text_size{132, 50}}, {{200, 60}, pc::text_size{132, 60}},
        {{80, 25}, pc::text_size{80, 25}},   {{100, 45}, pc::text_size{80, 43}},
        {{131, 60}, pc::text_size{80, 60}},  {{80, 24}, std::nullopt},
    };
    for (const fit_case& c : cases) {
        const auto best = pc::largest_fitting(modes, c.room);
        ASSERT_EQ(best.has_value(), c.chosen.has_value()) << pc::to_string(c.room);
        if (best) {
            EXPECT_EQ(best->size, *c.chosen) << pc::to_string(c.room);
        }
    }
}

TEST(CoreTextModes, AMachineStartsInAGivenSizeOrNotAtAll) {
    pc::machine_config config;
    config.start_size = pc::text_size{132, 50};
    pc::machine& m = pc::start(config);
    EXPECT_EQ(m.mode, 0x10B);
    EXPECT_EQ(pc::current_text_size(), (pc::text_size{132, 50}));
    const std::uint64_t run = m.run;
    config.adapter = adapter_kind::ega;
    EXPECT_THROW(pc::start(config), std::invalid_argument);
    EXPECT_EQ(pc::current().run, run) << "the previous machine stays";
}

} // namespace
} // namespace b800
