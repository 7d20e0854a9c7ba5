#pragma once
// The cells a multiplexer's pane holds, read from `tmux capture-pane -p -e -N` (each row's text
// with SGR escapes) by replaying that text into libvterm, and compared cell by cell with an
// 80 × 25 screen image: character, foreground, background and the attributes that show.
#include <vterm.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "b800/pc/code_page.h"
#include "term/pty_terminal.h"

namespace b800::test {

inline constexpr int page_rows = 25;
inline constexpr int page_columns = 80;
inline constexpr std::size_t page_bytes = page_rows * page_columns * 2;

// A screen image as the painter keeps it: character and attribute of each cell, row by row.
using screen_page = std::array<std::uint8_t, page_bytes>;

inline std::size_t cell_offset(int row, int col) {
    return static_cast<std::size_t>(row * page_columns + col) * 2;
}

// The first 4000 bytes of `file`; cells the file lacks stay zero.
inline screen_page read_screen_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    screen_page page{};
    for (std::size_t i = 0; i < page.size() && i < bytes.size(); ++i) {
        page[i] = static_cast<std::uint8_t>(bytes[i]);
    }
    return page;
}

inline void write_screen_file(const std::filesystem::path& file, const screen_page& page) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(page.data()),
               static_cast<std::streamsize>(page.size()));
}

// A colour as the pane reports it: the terminal's default, a palette entry or 24-bit RGB.
struct shown_colour {
    bool is_default = true;
    int index = -1;        // the palette entry it was given as, else -1
    std::uint32_t rgb = 0; // 0xRRGGBB: entries 0-15 as the VGA colours, 16-255 as xterm's
};

struct shown_cell {
    char32_t ch = 0;
    shown_colour fg;
    shown_colour bg;
    bool bold = false;
    bool blink = false;
    bool underline = false;
    bool reverse = false;
};

using shown_page = std::vector<shown_cell>; // page_rows × page_columns, row by row

namespace pane_detail {
inline shown_colour colour_of(const VTermColor& c) {
    shown_colour out;
    if (VTERM_COLOR_IS_DEFAULT_FG(&c) || VTERM_COLOR_IS_DEFAULT_BG(&c)) {
        return out;
    }
    out.is_default = false;
    if (VTERM_COLOR_IS_RGB(&c)) {
        out.rgb = static_cast<std::uint32_t>(c.rgb.red) << 16 |
                  static_cast<std::uint32_t>(c.rgb.green) << 8 | c.rgb.blue;
        return out;
    }
    const int index = c.indexed.idx;
    out.index = index;
    if (index < 16) {
        out.rgb = vga_palette[pc_of_standard[index & 7] + (index & 8)];
    } else if (index >= 232) {
        const auto grey = static_cast<std::uint32_t>(8 + (index - 232) * 10);
        out.rgb = grey << 16 | grey << 8 | grey;
    } else {
        constexpr std::uint32_t level[6] = {0, 95, 135, 175, 215, 255};
        const int cube = index - 16;
        out.rgb = level[cube / 36] << 16 | level[cube / 6 % 6] << 8 | level[cube % 6];
    }
    return out;
}

inline std::string hex(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", rgb);
    return text;
}

inline std::string byte_hex(std::uint8_t byte) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", byte);
    return text;
}

inline std::string describe(const shown_colour& c) {
    if (c.is_default) {
        return "default";
    }
    return c.index >= 0 ? "colour " + std::to_string(c.index) + " " + hex(c.rgb) : hex(c.rgb);
}

inline std::string quoted_glyph(char32_t ch) {
    std::string text = "'";
    pc::append_utf8(text, ch == 0 ? U' ' : ch);
    return text + "'";
}
} // namespace pane_detail

// The cells of a capture-pane -p -e -N text: each row's text is written at the start of its
// row; the escapes carry over from one row to the next, as tmux writes only the changes.
inline shown_page shown_cells(std::string_view capture) {
    VTerm* vt = vterm_new(page_rows, page_columns);
    vterm_set_utf8(vt, 1);
    VTermScreen* screen = vterm_obtain_screen(vt);
    vterm_screen_reset(screen, 1);
    int row = 0;
    while (row < page_rows && !capture.empty()) {
        const std::size_t end = capture.find('\n');
        const std::string_view line = capture.substr(0, end);
        const std::string home = "\x1b[" + std::to_string(row + 1) + ";1H";
        vterm_input_write(vt, home.data(), home.size());
        vterm_input_write(vt, line.data(), line.size());
        capture = end == std::string_view::npos ? std::string_view() : capture.substr(end + 1);
        ++row;
    }
    shown_page cells(static_cast<std::size_t>(page_rows * page_columns));
    for (int r = 0; r < page_rows; ++r) {
        for (int c = 0; c < page_columns; ++c) {
            VTermScreenCell cell{};
            vterm_screen_get_cell(screen, VTermPos{r, c}, &cell);
            shown_cell& out = cells[static_cast<std::size_t>(r * page_columns + c)];
            out.ch = cell.chars[0];
            out.fg = pane_detail::colour_of(cell.fg);
            out.bg = pane_detail::colour_of(cell.bg);
            out.bold = cell.attrs.bold;
            out.blink = cell.attrs.blink;
            out.underline = cell.attrs.underline != 0;
            out.reverse = cell.attrs.reverse;
        }
    }
    vterm_free(vt);
    return cells;
}

// The text of the cells, a line per row, for failure messages.
inline std::string shown_text(const shown_page& cells) {
    std::string text;
    for (int r = 0; r < page_rows; ++r) {
        for (int c = 0; c < page_columns; ++c) {
            const char32_t ch = cells[static_cast<std::size_t>(r * page_columns + c)].ch;
            pc::append_utf8(text, ch == 0 ? U' ' : ch);
        }
        text += '\n';
    }
    return text;
}

// Empty when the pane shows `expected` as the painter's terminal encoder draws it on a
// 256-colour terminal: each PC colour as the colour-cube entry nearest its VGA colour, no
// attribute besides; with `eight_colours`, as on a terminal of 8: the dark VGA colours, bold
// for a bright foreground. A blank's foreground does not show and is not compared; the pages the
// tests use leave attribute bit 7 (blink) clear. Otherwise it tells how many cells differ and
// which are the first, with rows and columns counted from 1.
inline std::string page_differences(const screen_page& expected, const shown_page& seen,
                                    bool eight_colours = false, int shown_at_most = 8) {
    using pane_detail::describe;
    using pane_detail::hex;
    std::string report;
    int differing = 0;
    for (int r = 0; r < page_rows; ++r) {
        for (int c = 0; c < page_columns; ++c) {
            const std::uint8_t ch = expected[cell_offset(r, c)];
            const std::uint8_t attr = expected[cell_offset(r, c) + 1];
            const shown_cell& s = seen[static_cast<std::size_t>(r * page_columns + c)];
            const char32_t glyph = pc::glyph_of(ch);
            const bool blank = glyph == U' ';
            const std::uint32_t fg =
                eight_colours ? vga_palette[attr & 0x07] : fixed_palette[attr & 0x0F];
            const std::uint32_t bg =
                (eight_colours ? vga_palette : fixed_palette)[(attr >> 4) & 0x07];
            const bool bold = eight_colours && (attr & 0x08) != 0;
            const bool same_char = blank ? (s.ch == 0 || s.ch == U' ') : s.ch == glyph;
            const bool same_bg = !s.bg.is_default && s.bg.rgb == bg;
            const bool same_fg = blank || (!s.fg.is_default && s.fg.rgb == fg);
            const bool plain =
                !s.reverse && !s.underline && (blank || (s.bold == bold && !s.blink));
            if (same_char && same_bg && same_fg && plain) {
                continue;
            }
            if (++differing > shown_at_most) {
                continue;
            }
            report +=
                "  row " + std::to_string(r + 1) + " col " + std::to_string(c + 1) + ": expected " +
                pane_detail::quoted_glyph(glyph) + " attribute " + pane_detail::byte_hex(attr) +
                " (" + (blank ? std::string() : "fg " + hex(fg) + " ") + "bg " + hex(bg) +
                "), seen " + pane_detail::quoted_glyph(s.ch) + " fg " + describe(s.fg) + " bg " +
                describe(s.bg) + (s.bold ? " bold" : "") + (s.blink ? " blink" : "") +
                (s.underline ? " underline" : "") + (s.reverse ? " reverse" : "") + "\n";
        }
    }
    if (differing == 0) {
        return {};
    }
    return std::to_string(differing) + " cells differ; the first:\n" + report;
}

} // namespace b800::test
