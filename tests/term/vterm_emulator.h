/*
 * Output bytes run through libvterm's parser into its screen buffer, from which single cells and
 * the cursor are read back as plain values, with rows and columns counted from 0.
 */
#pragma once
// libvterm as the terminal that the encoder's bytes are fed to, and what each of its cells shows.
#include <vterm.h>

#include <cstdint>
#include <string>

#include "b800/pc/text_page.h"

namespace b800::term {

// libvterm as the terminal, 80 × `rows`.
class emulator {
  public:
    explicit emulator(int rows = pc::page_rows) {
        vt_ = vterm_new(rows, pc::page_columns);
        // Without UTF-8 mode the bytes of a multi-byte character would be decoded separately.
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        vterm_screen_reset(screen_, 1);
    }
    // Frees the screen as well, which belongs to vt_; a copy would free both twice.
    ~emulator() { vterm_free(vt_); }
    emulator(const emulator&) = delete;
    emulator& operator=(const emulator&) = delete;

    // The parser keeps its state between calls, so a sequence may be split across them.
    void feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

    struct cell {
        char32_t ch;
        std::uint32_t fg, bg;
        bool bold, blink, underline, reverse;
        bool operator==(const cell&) const = default;
    };
    cell at(int row, int col) const {
        VTermScreenCell c{};
        vterm_screen_get_cell(screen_, VTermPos{row, col}, &c);
        // An empty cell holds 0 and reads as a space; combining characters after the first are
        // dropped.
        return {c.chars[0] == 0 ? U' ' : c.chars[0],
                rgb(c.fg),
                rgb(c.bg),
                c.attrs.bold != 0,
                c.attrs.blink != 0,
                c.attrs.underline != 0,
                c.attrs.reverse != 0};
    }
    VTermPos cursor() const {
        VTermPos pos{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
        return pos;
    }

  private:
    // Converts its own copy in place, indexed colours included, and packs it as 0xRRGGBB: 170, 85,
    // 0 gives 0xAA5500.
    std::uint32_t rgb(VTermColor c) const {
        vterm_screen_convert_color_to_rgb(screen_, &c);
        return static_cast<std::uint32_t>(c.rgb.red) << 16 | c.rgb.green << 8 | c.rgb.blue;
    }
    VTerm* vt_;
    VTermScreen* screen_;
};

} // namespace b800::term
