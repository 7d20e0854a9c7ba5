/*
 * Checks the page write_html makes by searching its text for pieces of the style rules and the
 * rows. Cells carry classes for their foreground and background, and the rules give those classes
 * their colours from the picture's palette or the VGA's. With a font in the picture, a cell holds
 * an element masked to the glyph's shape in place of the character.
 */
#include <gtest/gtest.h>

#include "formats/html.h"
#include "sample_pages.h"

namespace b800::formats {
namespace {

using testing::blank_picture;
using testing::put_text;
using testing::text_of;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(Html, SelfContainedGridOfCells) {
    picture pic = blank_picture(0x07, false);
    put_text(pic, 0, 0, "<a&b>", 0x1E);
    // 0x9C is foreground 12 with the top bit set over background 1. Without bright backgrounds
    // that bit means blinking, hence classes b1 and k; with them, at the end of this test, it
    // makes background 9 and k goes away.
    put_text(pic, 5, 0, "\xDB", 0x9C);
    // 0x82 is é in code page 437, and the title must come out as UTF-8.
    const std::string html = text_of(write_html(pic, "Caf\x82").bytes);
    EXPECT_TRUE(contains(html, "<meta charset=\"utf-8\">"));
    EXPECT_TRUE(contains(html, "<title>Café</title>"));
    EXPECT_TRUE(contains(html, ".f14{color:#FFFF55}"));
    EXPECT_TRUE(contains(html, ".b1{background:#0000AA}"));
    EXPECT_TRUE(contains(html, "width:8px;height:16px"));
    // The six characters leave 80 - 6 = 74 blanks, which share one element of 74 × 8 = 592 pixels.
    EXPECT_TRUE(contains(html, "<div><i class=\"f14 b1\">&lt;</i><i class=\"f14 b1\">a</i>"
                               "<i class=\"f14 b1\">&amp;</i><i class=\"f14 b1\">b</i>"
                               "<i class=\"f14 b1\">&gt;</i><i class=\"f12 b1 k\">█</i>"
                               "<i class=\"f7 b0\" style=\"width:592px\"> </i></div>\n"))
        << "a cell for each character, one for the 74 blanks that end the row";
    EXPECT_TRUE(contains(html, "@keyframes"));
    EXPECT_FALSE(contains(html, "<script")) << "nothing outside the file is needed";
    EXPECT_FALSE(contains(html, "http"));
    // Counting starts at the grid, because the style rules before it have line breaks of their
    // own.
    const auto rows = html.find("<div class=\"b800\">");
    EXPECT_EQ(std::count(html.begin() + static_cast<std::ptrdiff_t>(rows), html.end(), '\n'),
              25 + 4)
        << "a line a row, then the closing tags";

    pic.bright_backgrounds = true;
    EXPECT_TRUE(contains(text_of(write_html(pic, "").bytes), "<i class=\"f12 b9\">█</i>"));
}

TEST(Html, ThePicturesOwnPalette) {
    picture pic = make_picture(3, 2);
    pic.palette = vga_palette();
    // Palette components run from 0 to 63, so 63 becomes FF in the rule.
    pic.palette->colours[1] = {63, 0, 63};
    const std::string html = text_of(write_html(pic, "").bytes);
    EXPECT_TRUE(contains(html, ".b1{background:#FF00FF}"));
    EXPECT_TRUE(contains(html, ".f15{color:#FFFFFF}"));
    // The difference between two pages cancels the lines of the head and the style rules.
    const std::string one_row = text_of(write_html(make_picture(3, 1), "").bytes);
    EXPECT_EQ(std::count(html.begin(), html.end(), '\n') -
                  std::count(one_row.begin(), one_row.end(), '\n'),
              1)
        << "a row more, a line more";
    EXPECT_TRUE(contains(one_row, ".b1{background:#0000AA}")) << "the VGA's, without a palette";
}

TEST(Html, ThePicturesOwnFontAsMasksOfTheGlyphsItUses) {
    picture pic = make_picture(3, 1, 0x07);
    text_font font;
    font.characters = 512;
    font.height = 8;
    // Glyph n starts at byte n × 8, one byte a pixel row with the leftmost pixel in the top bit.
    font.glyphs.assign(512 * 8, 0);
    font.glyphs['A' * 8 + 2] = 0xC1;         // two pixels, a gap, one pixel
    font.glyphs[(256 + 'A') * 8 + 7] = 0x80; // the second 256
    pic.font = font;
    pic.at(0, 0) = {'A', 0x16};
    // 0x1E has bit 3 set, so the glyph is 256 + 65 = 321, and the colour keeps only the low three
    // bits: 14 becomes 6.
    pic.at(1, 0) = {'A', 0x1E}; // bit 3: the second 256, and the foreground 6 all the same
    pic.at(2, 0) = {'B', 0x16}; // an empty glyph is a blank
    const std::string html = text_of(write_html(pic, "").bytes);
    EXPECT_TRUE(contains(html, "<i class=\"f6 b1\"><b class=\"g65\"></b></i>"
                               "<i class=\"f6 b1\"><b class=\"g321\"></b></i>"
                               "<i class=\"f6 b1\"> </i>"));
    EXPECT_TRUE(contains(html, ".g65{-webkit-mask-image:"));
    // 0xC1 is 11000001 in pixel row 2: a run of two from column 0 and a run of one from column 7,
    // each drawn as a rectangle one pixel high.
    EXPECT_TRUE(contains(html, "M0 2h2v1h-2zM7 2h1v1h-1z"));
    EXPECT_TRUE(contains(html, ".g321{"));
    EXPECT_FALSE(contains(html, ".g66{")) << "no rule for a glyph without pixels";
    EXPECT_TRUE(contains(html, "height:8px")) << "cells as high as the font";
}

} // namespace
} // namespace b800::formats
