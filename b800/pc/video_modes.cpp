// The adapters' video modes as the BIOS sets them: the geometry of each text mode, its place
// in text memory, and what the BIOS data area says of it.
#include <algorithm>
#include <array>

#include "b800/pc/mouse_internal.h"
#include "b800/pc/video_state_internal.h"

namespace b800::pc {

namespace {
constexpr std::size_t bios_mode_byte = 0x449;
constexpr std::size_t bios_columns_word = 0x44A;
constexpr std::size_t bios_page_size_word = 0x44C;
constexpr std::size_t bios_page_start_word = 0x44E;
constexpr std::size_t bios_active_page_byte = 0x462;
constexpr std::size_t bios_mode_control_byte = 0x465;
constexpr std::size_t bios_last_row_byte = 0x484;
constexpr std::size_t bios_char_height_word = 0x485;
constexpr std::size_t page_rounding = 2 * 1024;

// text_modes looks up each of these numbers and uses the result directly, so its loop and this
// table must change together.
constexpr std::array<vesa_text_mode, 5> vesa_text_modes = {{
    {0x108, {80, 60}, 8},
    {0x109, {132, 25}, 16},
    {0x10A, {132, 43}, 8},
    {0x10B, {132, 50}, 8},
    {0x10C, {132, 60}, 8},
}};

std::uint8_t mode_control_value(int mode) {
    static constexpr std::uint8_t values[] = {0x2C, 0x28, 0x2D, 0x29, 0x2A, 0x2E, 0x1E};
    return mode >= 0 && mode <= 6 ? values[mode] : 0x29;
}

void fill_blanks(std::uint8_t* p, std::size_t bytes) {
    // Blanks are spaces with attribute 07h, not zeros. An odd last byte would be left as it is.
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
        p[i] = 0x20;
        p[i + 1] = 0x07;
    }
}

void put_word(machine& m, std::size_t at, std::size_t value) {
    m.memory[at] = static_cast<std::uint8_t>(value & 0xFF);
    m.memory[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

bool ega_class(const machine& m) {
    return m.config.adapter == adapter_kind::ega || m.config.adapter == adapter_kind::vga;
}

// Scan lines of the text modes: a VGA's as chosen (400 unless told), an EGA's enhanced colour
// display and the monochrome display 350, a colour graphics adapter 200.
int text_scan_lines(const machine& m) {
    switch (m.config.adapter) {
    case adapter_kind::vga:
        return m.vga_scan_lines;
    case adapter_kind::ega:
    case adapter_kind::mda:
        return 350;
    case adapter_kind::cga:
        return 200;
    }
    return 400;
}

// The font a mode set loads: the tallest that fits 25 rows into the scan lines.
int mode_font_height(const machine& m) {
    const int lines = text_scan_lines(m);
    // Each step gives 25 rows: 400 / 16, 350 / 14 and 200 / 8.
    return lines >= 400 ? 16 : (lines >= 350 ? 14 : 8);
}

text_size size_of_mode(const machine& m) {
    return {columns_of_mode(m.mode), m.rows};
}
} // namespace

bool is_text_mode(int mode) {
    return (mode >= 0 && mode <= 3) || mode == 7 || vesa_text_mode_of(mode).has_value();
}

int columns_of_mode(int mode) {
    // VESA modes take their width from the table and so must be asked first; a number that is
    // neither there nor in the list below counts as 80 columns wide.
    if (const auto vesa = vesa_text_mode_of(mode)) {
        return vesa->size.columns;
    }
    return (mode == 0 || mode == 1 || mode == 4 || mode == 5 || mode == 0x0D || mode == 0x13)
               ? 40
               : page_columns;
}

std::optional<vesa_text_mode> vesa_text_mode_of(int mode) {
    const auto found = std::find_if(vesa_text_modes.begin(), vesa_text_modes.end(),
                                    [mode](const vesa_text_mode& v) { return v.mode == mode; });
    if (found == vesa_text_modes.end()) {
        return std::nullopt;
    }
    return *found;
}

std::size_t page_size_of(text_size size) {
    const std::size_t bytes =
        static_cast<std::size_t>(size.columns) * static_cast<std::size_t>(size.rows) * cell_bytes;
    // Rounds up to whole 2 KiB steps: 80 × 50 is 8000 bytes and takes 8192, 132 × 60 is 15,840 and
    // takes 16,384.
    return (bytes + page_rounding - 1) / page_rounding * page_rounding;
}

// Depends on the rows as well as the mode: 80 × 25 has 8 pages, 80 × 50 has 4 and 132 × 60 has 2.
// 40 × 25 would fit 16 and is cut to 8. The rows must not be 0, or the page size divided by is 0.
int page_count(const machine& m) {
    return static_cast<int>(
        std::min<std::size_t>(8, text_region_size / page_size_of(size_of_mode(m))));
}

std::uint8_t* page_memory(machine& m, int page) {
    if (m.mode == 7) {
        return m.text_memory(mono_segment);
    }
    // The mask keeps the number within 0 … 7 before it is compared. In 80 × 50, page 2 starts at
    // byte 16,384, while page 5 is past the fourth and last page and shows page 0.
    const int shown = (page & 7) < page_count(m) ? (page & 7) : 0;
    return m.text_memory(colour_segment) +
           static_cast<std::size_t>(shown) * page_size_of(size_of_mode(m));
}

// Does not check `mode`; the VESA set function does so before it calls. The mode, rows and font
// height are stored first because the data area written at the end is worked out from them.
void bios_set_mode(machine& m, int mode, bool clear) {
    m.mode = mode;
    m.active_page = 0;
    m.cursor_col.fill(0);
    m.cursor_row.fill(0);
    if (const auto vesa = vesa_text_mode_of(mode)) {
        m.rows = vesa->size.rows;
        m.char_height = vesa->char_height;
    } else {
        m.char_height = mode_font_height(m);
        // A standard mode starts with 25 rows whatever was set before, which is why a font for
        // more rows has to be loaded after the mode set.
        m.rows = page_rows;
    }
    if (mode == 7) {
        if (clear) {
            // Blanks the whole 32 KiB, not just one page, so the rows that a smaller font adds
            // later are blank as well.
            fill_blanks(m.text_memory(mono_segment), text_region_size);
        }
        m.cursor_start = mono_cursor_shapes[cursor_underline].start;
        m.cursor_end = mono_cursor_shapes[cursor_underline].end;
        // Only the data area's copy changes here; cga_mode_control keeps the value of the last
        // mode other than 7.
        m.memory[bios_mode_control_byte] = mode_control_value(mode);
    } else {
        std::uint8_t* colour = m.text_memory(colour_segment);
        if (clear && is_text_mode(mode)) {
            fill_blanks(colour, text_region_size);
        } else if (clear) {
            // In a graphics mode the bytes are not character and attribute pairs, so they are
            // cleared to 0 instead of blanks.
            std::fill_n(colour, text_region_size, std::uint8_t{0});
        }
        m.cursor_start = colour_cursor_shapes[cursor_underline].start;
        m.cursor_end = colour_cursor_shapes[cursor_underline].end;
        m.cga_mode_control = mode_control_value(mode);
        m.memory[bios_mode_control_byte] = m.cga_mode_control;
    }
    m.blink_enabled = true;
    // Palette changes made by a program end with the mode set, even when text memory is kept.
    reset_palette(m);
    write_video_data(m);
    mouse_follow_mode(m);
}

void load_font(machine& m, int height) {
    m.char_height = height;
    // `height` must lie between 1 and the scan lines: 0 would divide by zero, and a taller font
    // would leave no rows. The cap matters for small fonts: 400 / 6 would give 66 rows and is held
    // to 60.
    m.rows = std::min(text_scan_lines(m) / height, max_rows);
    const int pages = page_count(m);
    // More rows mean larger pages and fewer of them. Going from 80 × 25 to 80 × 50 leaves 4 of 8
    // pages, so an active page 5 falls back to 0.
    if (m.active_page >= pages) {
        m.active_page = 0;
    }
    for (std::size_t page = 0; page < m.cursor_row.size(); ++page) {
        // Cursor rows count from 0. Going from 50 rows to 25 moves a cursor on row 40 to row 24;
        // columns need no such limit because a font does not change the width.
        m.cursor_row[page] = std::min(m.cursor_row[page], static_cast<std::uint8_t>(m.rows - 1));
    }
    write_video_data(m);
    mouse_follow_mode(m);
}

void write_video_data(machine& m) {
    // A VESA mode has no number of its own here; the byte keeps the low eight bits.
    m.memory[bios_mode_byte] = static_cast<std::uint8_t>(m.mode & 0xFF);
    put_word(m, bios_columns_word, static_cast<std::size_t>(columns_of_mode(m.mode)));
    const std::size_t page_size = page_size_of(size_of_mode(m));
    put_word(m, bios_page_size_word, page_size);
    // The same product page_memory uses for its offset, so the data area and the memory agree on
    // where a page starts. The largest, 7 × 4096 = 28,672, fits the word.
    put_word(m, bios_page_start_word, static_cast<std::size_t>(m.active_page) * page_size);
    m.memory[bios_active_page_byte] = static_cast<std::uint8_t>(m.active_page);
    // On the other adapters these bytes are left untouched. With 80 × 50 they hold 49 and 8.
    if (ega_class(m)) {
        m.memory[bios_last_row_byte] = static_cast<std::uint8_t>(m.rows - 1);
        put_word(m, bios_char_height_word, static_cast<std::size_t>(m.char_height));
    }
}

} // namespace b800::pc
