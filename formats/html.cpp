#include "formats/html.h"

#include <cstdio>
#include <vector>

#include "b800/pc/code_page.h"
#include "b800/pc/vga_colours.h"
#include "formats/html_glyphs.h"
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
        // The cast keeps codes from 80h up positive where char is signed.
        append_escaped(out, text_glyph(static_cast<std::uint8_t>(c)));
    }
    return out;
}

std::string hex_colour(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb));
    return text;
}

// The cells are inline blocks of whole pixels, so that no background leaves a seam; the font
// is small enough that a glyph, its descender included, fits inside its cell, and a row keeps
// the antialiased fringe of a full block from reaching into the next.
std::string style_sheet(const picture& pic) {
    const std::string w = std::to_string(html_cell_width);
    const std::string h = std::to_string(pic.font ? pic.font->height : html_cell_height);
    std::string css = "body{margin:0;background:#000}\n"
                      "div.b800{display:inline-block;margin:0;padding:0;"
                      "font-family:\"DejaVu Sans Mono\",\"Courier New\",monospace;font-size:13px;"
                      "line-height:" +
                      h + "px}\n" + "div.b800 div{height:" + h +
                      "px;white-space:pre;overflow:hidden}\n"
                      "div.b800 i{display:inline-block;vertical-align:top;font-style:normal;"
                      "text-align:center;width:" +
                      w + "px;height:" + h + "px}\n";
    if (pic.font) {
        // A glyph of the picture's font: the foreground through the glyph's mask.
        css += "div.b800 b{display:block;background:currentColor;width:" + w + "px;height:" + h +
               "px}\n";
        std::vector<bool> used(static_cast<std::size_t>(pic.font->characters), false);
        for (const pc::cell c : pic.cells) {
            used[static_cast<std::size_t>(glyph_of(*pic.font, c))] = true;
        }
        for (int glyph = 0; glyph < pic.font->characters; ++glyph) {
            if (used[static_cast<std::size_t>(glyph)] && !glyph_empty(*pic.font, glyph)) {
                css += glyph_mask_rule(*pic.font, glyph);
            }
        }
    }
    for (int colour = 0; colour < 16; ++colour) {
        const std::string n = std::to_string(colour);
        const std::string rgb =
            hex_colour(pic.palette ? pic.palette->rgb(colour) : pc::vga_rgb(colour));
        css.append(".f").append(n).append("{color:").append(rgb);
        css.append("}.b").append(n).append("{background:").append(rgb).append("}\n");
    }
    // The VGA hides a blinking foreground for half of each period.
    css += ".k{animation:b800-blink 1s step-end infinite}\n"
           "@keyframes b800-blink{50%{color:transparent}}\n";
    return css;
}

// With a font of 512 characters, bit 3 chooses the glyph and the foreground has 8 colours.
std::string cell_class(const picture& pic, std::uint8_t attr) {
    const bool bright_backgrounds = pic.bright_backgrounds;
    const bool bit7 = (attr & 0x80) != 0;
    const int bg = (attr >> 4) & (bright_backgrounds ? 0x0F : 0x07);
    const int fg = attr & (pic.font && pic.font->characters == 512 ? 0x07 : 0x0F);
    std::string cls = "f" + std::to_string(fg) + " b" + std::to_string(bg);
    if (bit7 && !bright_backgrounds) {
        cls += " k";
    }
    return cls;
}

bool blank(const picture& pic, pc::cell c) {
    return pic.font ? glyph_empty(*pic.font, glyph_of(*pic.font, c)) : text_glyph(c.ch) == U' ';
}
} // namespace

write_result write_html(const picture& pic, const std::string& title) {
    std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                      escaped(title.empty() ? std::string("b800 page") : title) +
                      "</title>\n<style>\n" + style_sheet(pic) +
                      "</style>\n</head>\n<body>\n<div class=\"b800\">\n";
    for (int row = 0; row < pic.height; ++row) {
        const pc::const_cell_row cells = pic.row(row);
        out += "<div>";
        for (std::size_t col = 0; col < cells.size();) {
            const pc::cell c = cells[col];
            out += "<i class=\"" + cell_class(pic, c.attr) + "\"";
            if (blank(pic, c)) {
                // Blanks in one attribute: one element, their run's width.
                std::size_t run = 1;
                while (col + run < cells.size() && cells[col + run].attr == c.attr &&
                       blank(pic, cells[col + run])) {
                    ++run;
                }
                if (run > 1) {
                    out += " style=\"width:" + std::to_string(run * html_cell_width) + "px\"";
                }
                out += "> </i>";
                col += run;
            } else if (pic.font) {
                out += "><b class=\"g" + std::to_string(glyph_of(*pic.font, c)) + "\"></b></i>";
                ++col;
            } else {
                out += ">";
                append_escaped(out, text_glyph(c.ch));
                out += "</i>";
                ++col;
            }
        }
        out += "</div>\n";
    }
    out += "</div>\n</body>\n</html>\n";
    return {true, {}, {out.begin(), out.end()}};
}

} // namespace b800::formats
