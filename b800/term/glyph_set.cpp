#include "b800/term/glyph_set_internal.h"

#include <iconv.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "b800/pc/code_page.h"
#include "b800/term/locale_charset_internal.h"

namespace b800::term {

namespace {
// The line-drawing character (as acsc names it, VT100's letters) nearest to each box and block
// character: double and mixed lines as the single ones, the dark shade and the full block as
// the solid block, or where there is none the checkerboard.
constexpr std::pair<char32_t, char> line_drawing[] = {
    {U'┌', 'l'}, {U'╔', 'l'}, {U'╒', 'l'}, {U'╓', 'l'}, {U'┐', 'k'}, {U'╗', 'k'}, {U'╕', 'k'},
    {U'╖', 'k'}, {U'└', 'm'}, {U'╚', 'm'}, {U'╘', 'm'}, {U'╙', 'm'}, {U'┘', 'j'}, {U'╝', 'j'},
    {U'╛', 'j'}, {U'╜', 'j'}, {U'─', 'q'}, {U'═', 'q'}, {U'│', 'x'}, {U'║', 'x'}, {U'┼', 'n'},
    {U'╬', 'n'}, {U'╪', 'n'}, {U'╫', 'n'}, {U'├', 't'}, {U'╠', 't'}, {U'╞', 't'}, {U'╟', 't'},
    {U'┤', 'u'}, {U'╣', 'u'}, {U'╡', 'u'}, {U'╢', 'u'}, {U'┴', 'v'}, {U'╩', 'v'}, {U'╧', 'v'},
    {U'╨', 'v'}, {U'┬', 'w'}, {U'╦', 'w'}, {U'╤', 'w'}, {U'╥', 'w'}, {U'▒', 'a'}, {U'░', 'h'},
    {U'█', '0'}, {U'▓', '0'}, {U'°', 'f'}, {U'±', 'g'}, {U'·', '~'}, {U'∙', '~'}, {U'≤', 'y'},
    {U'≥', 'z'}, {U'π', '{'}, {U'£', '}'}, {U'←', ','}, {U'→', '+'}, {U'↓', '.'}, {U'↑', '-'},
};

// The ASCII character nearest to `ch`.
char nearest_ascii(char32_t ch) {
    if (ch < 0x80) {
        return static_cast<char>(ch);
    }
    switch (ch) {
    case U'─':
    case U'═':
        return '-';
    case U'│':
    case U'║':
        return '|';
    case U'▄':
        return '_';
    case U'■':
    case U'•':
    case U'◘':
        return '*';
    case U'·':
    case U'∙':
        return '.';
    case U'←':
        return '<';
    case U'→':
        return '>';
    case U'↑':
        return '^';
    case U'↓':
        return 'v';
    case U'\u00A0':
        return ' ';
    default:
        break;
    }
    if (ch >= 0x2500 && ch < 0x2580) {
        return '+'; // the corners and junctions of the box lines
    }
    if (ch >= 0x2580 && ch < 0x25A0) {
        return '#'; // the blocks and shades
    }
    return '?';
}

// The terminal's character for each VT100 line-drawing letter its acsc names.
std::array<char, 128> line_drawing_set(const terminal_description& terminal) {
    std::array<char, 128> set{};
    const std::string& pairs = terminal.line_drawing_chars;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const auto letter = static_cast<unsigned char>(pairs[i]);
        if (letter < set.size()) {
            set[letter] = pairs[i + 1];
        }
    }
    return set;
}

// `ch` in the character set `converter` converts UTF-8 to, when the set has it.
std::optional<std::string> converted(iconv_t converter, char32_t ch) {
    std::string utf8;
    pc::append_utf8(utf8, ch);
    char out[8];
    char* in_at = utf8.data();
    std::size_t in_left = utf8.size();
    char* out_at = out;
    std::size_t out_left = sizeof out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1) ||
        in_left != 0) {
        return std::nullopt;
    }
    return std::string(out, out_at);
}

glyph glyph_of_bytes(const std::string& bytes, bool line_drawing) {
    glyph g;
    g.size = static_cast<int>(std::min(bytes.size(), g.bytes.size()));
    std::copy_n(bytes.begin(), g.size, g.bytes.begin());
    g.line_drawing = line_drawing;
    return g;
}
} // namespace

glyph_set glyphs_in(const std::string& codeset, const terminal_description& terminal) {
    glyph_set glyphs;
    if (is_utf8(codeset)) {
        for (int byte = 0; byte < 256; ++byte) {
            std::string bytes;
            pc::append_utf8(bytes, pc::glyph_of(static_cast<std::uint8_t>(byte)));
            glyphs[byte] = glyph_of_bytes(bytes, false);
        }
        return glyphs;
    }
    const iconv_t converter = iconv_open(codeset.c_str(), "UTF-8");
    const std::array<char, 128> drawing = line_drawing_set(terminal);
    const bool can_draw_lines =
        !terminal.line_drawing_on.empty() && !terminal.line_drawing_off.empty();
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t ch = pc::glyph_of(static_cast<std::uint8_t>(byte));
        if (ch < 0x80) {
            glyphs[byte] = glyph_of_bytes(std::string(1, static_cast<char>(ch)), false);
            continue;
        }
        if (converter != reinterpret_cast<iconv_t>(-1)) {
            if (const std::optional<std::string> bytes = converted(converter, ch)) {
                glyphs[byte] = glyph_of_bytes(*bytes, false);
                continue;
            }
        }
        const auto* entry = std::find_if(std::begin(line_drawing), std::end(line_drawing),
                                         [ch](const auto& e) { return e.first == ch; });
        char letter = entry != std::end(line_drawing) ? entry->second : '\0';
        // Without the light shade or the solid block, the checkerboard stands for them.
        if (letter != '\0' && drawing[static_cast<unsigned char>(letter)] == '\0' &&
            (letter == 'h' || letter == '0')) {
            letter = 'a';
        }
        if (can_draw_lines && letter != '\0' &&
            drawing[static_cast<unsigned char>(letter)] != '\0') {
            glyphs[byte] =
                glyph_of_bytes(std::string(1, drawing[static_cast<unsigned char>(letter)]), true);
            continue;
        }
        glyphs[byte] = glyph_of_bytes(std::string(1, nearest_ascii(ch)), false);
    }
    if (converter != reinterpret_cast<iconv_t>(-1)) {
        iconv_close(converter);
    }
    return glyphs;
}

} // namespace b800::term
