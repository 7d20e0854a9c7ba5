/*
 * Converts a screen to the bytes of a golden file and back. On the way out the screen's size alone
 * picks the format; on the way in the XBin signature does, and a file without it must have exactly
 * the length of a plain screen image. For XBin the reader uses the header's flags to skip a
 * palette and font, then cuts out the cells.
 */
#include "b800/testing/detail/golden_image.h"

#include <array>
#include <cstring>

#include "b800/pc/text_page.h"

namespace b800::testing::detail {

namespace {
// XBin's header: "XBIN", 1Ah, width and height (16 bits, low byte first), the font's height
// and the flags.
constexpr std::array<std::uint8_t, 5> xbin_signature = {'X', 'B', 'I', 'N', 0x1A};
constexpr std::size_t xbin_header = 11;
constexpr std::uint8_t xbin_font_height = 16;
constexpr std::uint8_t has_palette = 0x01;
constexpr std::uint8_t has_font = 0x02;
constexpr std::uint8_t compressed = 0x04;
constexpr std::uint8_t has_512_characters = 0x10;
constexpr std::size_t palette_bytes = 48;

// The caller must know that `at + 1` lies within the file. Low byte first: 84h 00h gives 132.
int word_at(std::span<const std::uint8_t> file, std::size_t at) {
    return file[at] | (file[at + 1] << 8);
}

std::string size_text(std::size_t bytes) {
    return "holds " + std::to_string(bytes) + " bytes";
}
} // namespace

std::vector<std::uint8_t> golden_image_of(const screen& s) {
    if (s.columns() == pc::page_columns && s.rows() == pc::page_rows) {
        return s.cells();
    }
    std::vector<std::uint8_t> file(xbin_signature.begin(), xbin_signature.end());
    for (int value : {s.columns(), s.rows()}) {
        file.push_back(static_cast<std::uint8_t>(value & 0xFF));
        file.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    file.push_back(xbin_font_height);
    file.push_back(0); // no palette, font or compression: the cells follow as they are
    file.insert(file.end(), s.cells().begin(), s.cells().end());
    return file;
}

std::variant<screen, std::string> screen_of_golden_image(std::span<const std::uint8_t> file) {
    // The length is tested first so that memcmp and the header reads below stay within the file;
    // anything shorter is judged as a plain screen image.
    const bool xbin = file.size() >= xbin_header &&
                      std::memcmp(file.data(), xbin_signature.data(), xbin_signature.size()) == 0;
    if (!xbin) {
        if (file.size() != pc::page_bytes) {
            return size_text(file.size()) + ", neither a 4000-byte screen image nor XBin";
        }
        return screen::from_image(file);
    }
    const int columns = word_at(file, 5);
    const int rows = word_at(file, 7);
    const std::uint8_t flags = file[10];
    if ((flags & compressed) != 0) {
        return std::string("is a compressed XBin image, which golden screens never are");
    }
    std::size_t at = xbin_header;
    if ((flags & has_palette) != 0) {
        at += palette_bytes;
    }
    if ((flags & has_font) != 0) {
        // A font 16 lines high takes 16 × 256 = 4096 bytes, or 8192 with 512 characters. With a
        // palette before it, the smaller one puts the cells at 11 + 48 + 4096 = 4155.
        at += std::size_t{file[9]} * ((flags & has_512_characters) != 0 ? 512 : 256);
    }
    const std::size_t cell_bytes =
        static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows) * pc::cell_bytes;
    // This check keeps the iterators below inside the file. Only too few bytes are refused; those
    // after the last cell are ignored.
    if (columns < 1 || rows < 1 || file.size() < at + cell_bytes) {
        return size_text(file.size()) + ", too few for the " + std::to_string(columns) + " × " +
               std::to_string(rows) + " cells of its XBin header";
    }
    return screen(
        columns, rows,
        std::vector<std::uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(at),
                                  file.begin() + static_cast<std::ptrdiff_t>(at + cell_bytes)),
        cursor_info{}, 3);
}

} // namespace b800::testing::detail
