/*
 * Turns a picture into ANSI art text, tracking the attribute a reader would have at each point so
 * that a sequence is written only where it changes. write_ansi goes row by row, trims trailing
 * blanks, and asks sgr_change for the step from the current attribute to the next cell's.
 * sgr_change compares two attributes split by state_of and picks between changing them in place
 * and starting from a reset. The finished bytes then go to end_with_sauce.
 */
#include "formats/ansi.h"

#include <string>

#include "b800/pc/vga_colours.h"
#include "formats/picture_sauce.h"

namespace b800::formats {

namespace {
constexpr char ice_colours_on[] = "\x1B[?33h";

bool carried(std::uint8_t ch) {
    return ch != 0x09 && ch != 0x0A && ch != 0x0D && ch != end_of_file && ch != 0x1B;
}

struct sgr_state {
    int fg; // 0 … 7
    int bg; // 0 … 7
    bool bright;
    bool blink; // bit 7
};

sgr_state state_of(std::uint8_t attr) {
    return {attr & 0x07, (attr >> 4) & 0x07, (attr & 0x08) != 0, (attr & 0x80) != 0};
}

void add(std::string& params, int value) {
    params += (params.empty() ? "" : ";") + std::to_string(value);
}

// Parameters that set what differs from `from`.
std::string changes(const sgr_state& from, const sgr_state& to) {
    std::string params;
    if (to.bright && !from.bright) {
        add(params, 1);
    }
    if (to.blink && !from.blink) {
        add(params, 5);
    }
    if (to.fg != from.fg) {
        add(params, 30 + pc::standard_colour(to.fg));
    }
    if (to.bg != from.bg) {
        add(params, 40 + pc::standard_colour(to.bg));
    }
    return params;
}

// The shortest sequence from attribute `from` to `to`. Bright and blink can only be turned
// off by a reset, after which every other difference from light grey on black is set again.
std::string sgr_change(std::uint8_t from, std::uint8_t to) {
    // Needed for correctness too: equal attributes would give empty steps below and so ESC [m,
    // which a reader takes as a reset.
    if (from == to) {
        return {};
    }
    const sgr_state was = state_of(from);
    const sgr_state next = state_of(to);
    // The reset route lists what differs from light grey on black, not from `from`. Going from
    // 0x0F to 0x87 must drop bright, so it gives "0;5".
    const std::string reset = "0" + [&] {
        const std::string rest = changes(state_of(default_attribute), next);
        return rest.empty() ? rest : ";" + rest;
    }();
    const bool in_steps = !(was.bright && !next.bright) && !(was.blink && !next.blink);
    const std::string steps = in_steps ? changes(was, next) : std::string{};
    // In-place steps win a tie. From 0x14 to 0x07 they need two colour parameters, five characters
    // with the semicolon, so the plain "0" is taken instead.
    return "\x1B[" + (in_steps && steps.size() <= reset.size() ? steps : reset) + "m";
}

bool trailing_blank(std::uint8_t ch, std::uint8_t attr) {
    return ch == blank_char && attr == default_attribute;
}
} // namespace

write_result write_ansi(const picture& pic, const sauce_text& text, sauce_use use) {
    std::string out = pic.bright_backgrounds ? ice_colours_on : "";
    std::uint8_t current = default_attribute;
    int uncarried = 0;
    for (int row = 0; row < pic.height; ++row) {
        const pc::const_cell_row cells = pic.row(row);
        // Trimming and output both go through this substitution, so an uncarried character in the
        // default attribute at a row's end is trimmed like a real blank.
        auto char_at = [&](int col) {
            const std::uint8_t ch = cells[col].ch;
            return carried(ch) ? ch : blank_char;
        };
        int end = pic.width;
        while (end > 0 && trailing_blank(char_at(end - 1), cells[end - 1].attr)) {
            --end;
        }
        for (int col = 0; col < end; ++col) {
            const std::uint8_t attr = cells[col].attr;
            out += sgr_change(current, attr);
            current = attr;
            out += static_cast<char>(char_at(col));
        }
        // Counts over the whole row, not up to `end`, so that replaced cells lost to trimming are
        // still in the note.
        for (const pc::cell c : cells) {
            uncarried += carried(c.ch) ? 0 : 1;
        }
        if (end < pic.width) {
            out += "\r\n";
        }
    }
    // Leaves the reader in light grey on black; adds nothing when the last cell already had that
    // attribute.
    out += sgr_change(current, default_attribute);

    write_result result{true, {}, {out.begin(), out.end()}};
    if (uncarried > 0) {
        result.message = std::to_string(uncarried) +
                         " cells hold 09h, 0Ah, 0Dh, 1Ah or 1Bh, which ANSI art cannot carry; "
                         "they are written as blanks";
    }
    const bool needed = pic.width != page_columns || pic.bright_backgrounds;
    end_with_sauce(result.bytes, pic, text, use,
                   {sauce_character, sauce_ansi, static_cast<std::uint16_t>(pic.width),
                    static_cast<std::uint16_t>(pic.height), needed});
    return result;
}

} // namespace b800::formats
