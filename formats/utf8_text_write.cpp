/*
 * Builds the text of a picture row by row in one string and returns its bytes. A plain row is
 * trimmed and holds glyphs only. A coloured row turns each cell's attribute into a look, compares
 * it with the look of the cell before and writes an SGR sequence only for what differs, so
 * neighbours of one look cost no extra bytes.
 */
#include <optional>
#include <string>

#include "b800/pc/code_page.h"
#include "b800/pc/vga_colours.h"
#include "formats/text_glyph.h"
#include "formats/utf8_text.h"

namespace b800::formats {

namespace {
struct look {
    int fg; // PC colours 0 … 15
    int bg;
    bool blink;
    bool operator==(const look&) const = default;
};

// Bit 7 means either a bright background or blinking, never both: 9Eh gives background 9 without
// blink when `bright_backgrounds` is set, else background 1 with blink.
look look_of_cell(std::uint8_t attr, bool bright_backgrounds) {
    const bool bit7 = (attr & 0x80) != 0;
    return {attr & 0x0F, (attr >> 4) & (bright_backgrounds ? 0x0F : 0x07),
            bit7 && !bright_backgrounds};
}

void add(std::string& params, const std::string& param) {
    params += (params.empty() ? "" : ";") + param;
}

// SGR parameters for PC colour `colour` as a foreground (base 30) or background (base 40).
std::string colour_param(int colour, int base, text_colours colours) {
    switch (colours) {
    case text_colours::direct: {
        const auto rgb = static_cast<int>(pc::vga_rgb(colour));
        // The base becomes 38 or 48, and the packed colour is taken apart from the top byte down:
        // AA5500h as a foreground gives 38;2;170;85;0.
        return std::to_string(base + 8) + ";2;" + std::to_string(rgb >> 16) + ";" +
               std::to_string((rgb >> 8) & 0xFF) + ";" + std::to_string(rgb & 0xFF);
    }
    case text_colours::cube:
        return std::to_string(base + 8) + ";5;" +
               std::to_string(pc::nearest_fixed_colour(pc::vga_rgb(colour)));
    default: {
        const int standard = pc::standard_colour(colour);
        // The upper eight colours lie 60 above the lower ones: 4 gives 34 as a foreground, 12
        // gives 30 + 60 + 12 - 8 = 94.
        return std::to_string(standard < 8 ? base + standard : base + 60 + standard - 8);
    }
    }
}

// What changes the terminal from `from` (nothing known at the start of a row) to `to`.
std::string sgr_change(const std::optional<look>& from, const look& to, text_colours colours) {
    std::string params;
    if (!from || from->blink != to.blink) {
        if (to.blink) {
            add(params, "5");
        } else if (from) {
            // Blinking is switched off only after an earlier cell; at the start of a row there is
            // nothing to undo.
            add(params, "25");
        }
    }
    if (!from || from->fg != to.fg) {
        add(params, colour_param(to.fg, 30, colours));
    }
    if (!from || from->bg != to.bg) {
        add(params, colour_param(to.bg, 40, colours));
    }
    // With no change nothing may be written, since a sequence with empty parameters is itself a
    // reset.
    return params.empty() ? params : "\x1B[" + params + "m";
}

void plain_row(std::string& out, const picture& pic, int row) {
    const pc::const_cell_row cells = pic.row(row);
    int end = pic.width;
    // Tests the glyph and not the byte or its attribute, so a blank on a coloured background is
    // cut too; an all-blank row becomes a bare line feed.
    while (end > 0 && text_glyph(cells[end - 1].ch) == U' ') {
        --end;
    }
    for (int col = 0; col < end; ++col) {
        pc::append_utf8(out, text_glyph(cells[col].ch));
    }
    out += '\n';
}

void coloured_row(std::string& out, const picture& pic, int row, text_colours colours) {
    std::optional<look> current;
    for (const pc::cell c : pic.row(row)) {
        const look next = look_of_cell(c.attr, pic.bright_backgrounds);
        out += sgr_change(current, next, colours);
        current = next;
        pc::append_utf8(out, text_glyph(c.ch));
    }
    // The reset comes before the line feed so that the last cell's background is no longer set
    // when the terminal moves to the next line.
    out += "\x1B[0m\n";
}
} // namespace

write_result write_utf8_text(const picture& pic, text_colours colours) {
    std::string out;
    for (int row = 0; row < pic.height; ++row) {
        if (colours == text_colours::plain) {
            plain_row(out, pic, row);
        } else {
            coloured_row(out, pic, row, colours);
        }
    }
    return {true, {}, {out.begin(), out.end()}};
}

} // namespace b800::formats
