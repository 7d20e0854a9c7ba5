#include "tests/pictures/harbour_page.h"

#include <cstdint>
#include <string_view>

namespace b800::test {

namespace {

// Code page 437 characters the page is drawn with.
constexpr std::uint8_t light_shade = 0xB0, medium_shade = 0xB1, dark_shade = 0xB2;
constexpr std::uint8_t full_block = 0xDB, lower_half = 0xDC, upper_half = 0xDF;
constexpr std::uint8_t wave = 0xF7, sun = 0x0F, small_dot = 0xF9;

// Draws on a page with 1-based columns and rows, as the painter counts them.
class canvas {
  public:
    explicit canvas(formats::picture& pic) : pic_(pic) {}

    void put(int col, int row, std::uint8_t ch, std::uint8_t attr) {
        pic_.at(col - 1, row - 1) = {ch, attr};
    }
    void text(int col, int row, std::string_view s, std::uint8_t attr) {
        for (const char c : s) {
            put(col++, row, static_cast<std::uint8_t>(c), attr);
        }
    }
    void fill(int left, int top, int right, int bottom, std::uint8_t ch, std::uint8_t attr) {
        for (int row = top; row <= bottom; ++row) {
            for (int col = left; col <= right; ++col) {
                put(col, row, ch, attr);
            }
        }
    }
    // A grid of `cols` × `rows` boxes, each `w` × `h` cells inside, with its junctions; the
    // eleven characters are ┌ ┬ ┐ ├ ┼ ┤ └ ┴ ┘ ─ │ or their double-line forms.
    void grid(int left, int top, int cols, int rows, int w, int h, std::string_view set,
              std::uint8_t attr) {
        const auto at = [&](int i) { return static_cast<std::uint8_t>(set[i]); };
        const int right = left + cols * (w + 1);
        const int bottom = top + rows * (h + 1);
        for (int row = top; row <= bottom; ++row) {
            const bool line_row = (row - top) % (h + 1) == 0;
            const int v = row == top ? 0 : row == bottom ? 2 : 1;
            for (int col = left; col <= right; ++col) {
                const bool line_col = (col - left) % (w + 1) == 0;
                const int u = col == left ? 0 : col == right ? 2 : 1;
                if (line_row && line_col) {
                    put(col, row, at(v * 3 + u), attr);
                } else if (line_row) {
                    put(col, row, at(9), attr);
                } else if (line_col) {
                    put(col, row, at(10), attr);
                }
            }
        }
    }

  private:
    formats::picture& pic_;
};

constexpr std::string_view single_lines = "\xDA\xC2\xBF\xC3\xC5\xB4\xC0\xC1\xD9\xC4\xB3";
constexpr std::string_view double_lines = "\xC9\xCB\xBB\xCC\xCE\xB9\xC8\xCA\xBC\xCD\xBA";

// The frame: double lines round the page, a band for the title and a wall between the two
// halves, joined where they meet.
void draw_frame(canvas& c) {
    c.fill(1, 1, 80, 25, ' ', 0x1F);
    c.grid(2, 2, 1, 1, 76, 2, double_lines, 0x1E);
    c.grid(2, 5, 1, 1, 76, 18, double_lines, 0x1E);
    c.fill(44, 6, 44, 23, 0xBA, 0x1E);
    c.put(2, 5, 0xCC, 0x1E);
    c.put(44, 5, 0xCB, 0x1E);
    c.put(79, 5, 0xB9, 0x1E);
    c.put(44, 24, 0xCA, 0x1E);
    c.text(32, 3, " Harbour at dusk ", 0x4F);
    c.text(26, 4, "a page painted in b800paint", 0x1B);
}

// The scene: a sky fading into the sunset, the sun on the horizon and its reflection, the sea,
// and a lighthouse on a rock.
void draw_harbour(canvas& c) {
    c.fill(3, 6, 43, 8, ' ', 0x11);
    c.fill(3, 9, 43, 10, light_shade, 0x15);
    c.fill(3, 11, 43, 12, medium_shade, 0x45);
    c.fill(3, 13, 43, 14, dark_shade, 0x6C);
    for (const int col : {6, 13, 27, 33}) {
        c.put(col, 7, small_dot, 0x1F);
    }
    c.put(9, 6, small_dot, 0x17);
    c.put(40, 8, small_dot, 0x17);
    // The sun, half under the horizon at row 14.
    c.fill(21, 11, 23, 11, lower_half, 0x4E);
    c.fill(19, 12, 25, 12, full_block, 0x4E);
    c.put(18, 12, lower_half, 0x4E);
    c.put(26, 12, lower_half, 0x4E);
    c.fill(18, 13, 26, 13, full_block, 0x6E);
    c.fill(17, 14, 27, 14, full_block, 0x6E);
    // The sea, with the sun's path shimmering on it.
    for (int row = 15; row <= 23; ++row) {
        const bool odd = row % 2 != 0;
        c.fill(3, row, 43, row, odd ? wave : light_shade, odd ? 0x1B : 0x19);
        const int half = (row - 15) / 2;
        c.fill(20 - half, row, 24 + half, row, odd ? upper_half : light_shade, 0x1E);
    }
    // The lighthouse: striped tower, lantern and beam, on a rock.
    for (int row = 9; row <= 16; ++row) {
        c.fill(37, row, 39, row, full_block, row % 2 == 0 ? 0x4F : 0x4C);
    }
    c.fill(36, 8, 40, 8, upper_half, 0x17);
    c.put(38, 7, sun, 0x1E);
    c.text(30, 7, "\xC4\xC4\xC4\xC4\xC4\xC4", 0x1E);
    c.fill(34, 17, 42, 17, full_block, 0x08);
    c.fill(32, 18, 43, 18, dark_shade, 0x18);
}

// The other half: what the painter's keys make.
void draw_samples(canvas& c) {
    c.text(47, 7, "Lines that join", 0x1F);
    c.grid(47, 9, 3, 2, 2, 1, single_lines, 0x1A);
    c.grid(62, 9, 3, 2, 3, 1, double_lines, 0x1B);
    c.text(47, 15, "Sixteen colours", 0x1F);
    for (int colour = 0; colour < 16; ++colour) {
        c.fill(47 + colour * 2, 17, 48 + colour * 2, 17, full_block,
               static_cast<std::uint8_t>(colour));
    }
    c.text(47, 19, "Shades", 0x1F);
    constexpr std::uint8_t shades[] = {light_shade, medium_shade, dark_shade, full_block};
    constexpr std::uint8_t shade_colours[] = {0x1E, 0x1C, 0x1D, 0x1A, 0x1B, 0x1F};
    for (int i = 0; i < 6; ++i) {
        for (int s = 0; s < 4; ++s) {
            c.put(47 + i * 5 + s, 21, shades[s], shade_colours[i]);
        }
    }
    c.text(47, 23, "F1 help   F10 menu", 0x17);
}

} // namespace

formats::picture harbour_page() {
    formats::picture pic;
    canvas c(pic);
    draw_frame(c);
    draw_harbour(c);
    draw_samples(c);
    return pic;
}

} // namespace b800::test
