#include "formats/html.h"

#include <cstdio>

#include "b800/pc/code_page.h"
#include "b800/pc/vga_colours.h"
#include "formats/text_glyph.h"

namespace b800::formats {

namespace {
void append_escaped(std::string& out, char32_t ch) {
    switch (ch) {
    case U'&':
        out += "&amp;";
        break;
    case U'<':
        out += "&lt;";
        break;
    case U'>':
        out += "&gt;";
        break;
    case U'"':
        out += "&quot;";
        break;
    default:
        pc::append_utf8(out, ch);
    }
}

// A code page 437 text as escaped UTF-8.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        append_escaped(out, text_glyph(static_cast<std::uint8_t>(c)));
    }
    return out;
}

std::string hex_colour(int pc_colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(pc::vga_rgb(pc_colour)));
    return text;
}

std::string style_sheet() {
    std::string css = "pre.b800{display:inline-block;margin:0;padding:0;"
                      "font-family:\"Courier New\",Courier,monospace;line-height:1;}\n";
    for (int colour = 0; colour < 16; ++colour) {
        const std::string n = std::to_string(colour);
        css.append(".f").append(n).append("{color:").append(hex_colour(colour));
        css.append("}.b").append(n).append("{background:").append(hex_colour(colour)).append("}\n");
    }
    // The VGA hides a blinking foreground for half of each period.
    css += ".k{animation:b800-blink 1s step-end infinite}\n"
           "@keyframes b800-blink{50%{color:transparent}}\n";
    return css;
}

std::string span_class(std::uint8_t attr, bool bright_backgrounds) {
    const bool bit7 = (attr & 0x80) != 0;
    const int bg = (attr >> 4) & (bright_backgrounds ? 0x0F : 0x07);
    std::string cls = "f" + std::to_string(attr & 0x0F) + " b" + std::to_string(bg);
    if (bit7 && !bright_backgrounds) {
        cls += " k";
    }
    return cls;
}
} // namespace

write_result write_html(const picture& pic, const std::string& title) {
    std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                      escaped(title.empty() ? std::string("b800 page") : title) +
                      "</title>\n<style>\n" + style_sheet() +
                      "</style>\n</head>\n<body>\n<pre class=\"b800\">";
    for (int row = 0; row < pic.height; ++row) {
        const pc::const_cell_row cells = pic.row(row);
        int col = 0;
        while (col < pic.width) {
            const std::uint8_t attr = cells[col].attr;
            out += "<span class=\"" + span_class(attr, pic.bright_backgrounds) + "\">";
            for (; col < pic.width && cells[col].attr == attr; ++col) {
                append_escaped(out, text_glyph(cells[col].ch));
            }
            out += "</span>";
        }
        out += '\n';
    }
    out += "</pre>\n</body>\n</html>\n";
    return {true, {}, {out.begin(), out.end()}};
}

} // namespace b800::formats
