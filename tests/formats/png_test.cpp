/*
 * Draws pictures of text cells with write_png, decodes the bytes with libpng and compares chosen
 * pixels with the expected colours. The shared page has coloured cells in its top left and bottom
 * right corners, and a flag that decides what attribute bit 7 means. Pixel positions follow from
 * the cell size: a cell's column times 8 or 9, and its row times 16. Other tests cover further
 * picture sizes and the requests that must be refused.
 */
#include <gtest/gtest.h>

#include "formats/png.h"
#include "png_decode.h"
#include "sample_pages.h"

namespace b800::formats {
namespace {

using testing::blank_picture;

using testing::put_text;

using testing::decode_png;
using testing::rgb_image;

// Packed as rgb_image::at returns a pixel, with red in the high byte, so that the two compare
// directly.
constexpr std::uint32_t blue = 0x0000AA;
constexpr std::uint32_t light_blue = 0x5555FF;
constexpr std::uint32_t yellow = 0xFFFF55;
constexpr std::uint32_t light_red = 0xFF5555;
constexpr std::uint32_t black = 0x000000;

picture known_page(bool bright) {
    picture pic = blank_picture(0x00, bright);
    put_text(pic, 0, 0, "\xDB ", 0x1E); // a full block: foreground pixels; a blank: background
    put_text(pic, 2, 0, "\xDB ", 0x9C); // bit 7: blink or a bright background
    put_text(pic, 79, 24, "\xDB", 0x0E);
    return pic;
}

// The known page drawn and decoded again.
rgb_image rendered(bool bright, int cell_width) {
    const write_result written = write_png(known_page(bright), cell_width);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and can't be
    // used in a function that returns one.
    EXPECT_TRUE(written.ok) << written.message;
    return decode_png(written.bytes);
}

TEST(Png, EightPixelCellsPixelByPixel) {
    const rgb_image image = rendered(false, narrow_cells);
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 400);
    EXPECT_EQ(image.at(0, 0), yellow);
    EXPECT_EQ(image.at(7, 15), yellow);
    EXPECT_EQ(image.at(8, 0), blue);
    EXPECT_EQ(image.at(15, 15), blue);
    // x = 16 + 3 is inside the block at column 2, and 24 + 3 inside the blank at column 3. Both
    // cells have attribute 9C.
    EXPECT_EQ(image.at(16 + 3, 8), light_red);
    EXPECT_EQ(image.at(24 + 3, 8), blue) << "a blinking cell is drawn in its steady colours";
    EXPECT_EQ(image.at(0, 16), black);
    EXPECT_EQ(image.at(639, 399), yellow);
    // The corner cell starts at 79 * 8 = 632 and 24 * 16 = 384, so x = 631 still belongs to the
    // empty cell beside it.
    EXPECT_EQ(image.at(632, 384), yellow);
    EXPECT_EQ(image.at(631, 399), black);
}

TEST(Png, BrightBackgrounds) {
    const rgb_image image = rendered(true, narrow_cells);
    ASSERT_EQ(image.width, 640);
    EXPECT_EQ(image.at(16 + 3, 8), light_red);
    // With bright backgrounds the high half of 9C is colour 9, light blue, rather than blue with
    // blink.
    EXPECT_EQ(image.at(24 + 3, 8), light_blue);
}

TEST(Png, NinePixelCellsAsTheVgaShowsThem) {
    const rgb_image image = rendered(false, vga_cells);
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 400);
    // Cell 0 covers x from 0 to 8, so x = 8 is its ninth column and x = 17 that of the blank
    // beside it.
    EXPECT_EQ(image.at(8, 5), yellow) << "a block character carries its last column into the ninth";
    EXPECT_EQ(image.at(9, 5), blue);
    EXPECT_EQ(image.at(17, 5), blue);
    EXPECT_EQ(image.at(719, 399), yellow);
}

TEST(Png, ABlinkingCellOnBlackStaysBlack) {
    // Taking bit 7 as intensity would give background 8, dark grey, and the loop below would fail.
    picture pic = make_picture(2, 1, 0x8F); // bit 7 blinks: the background is black
    const write_result written = write_png(pic, narrow_cells);
    ASSERT_TRUE(written.ok) << written.message;
    const rgb_image image = decode_png(written.bytes);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            ASSERT_EQ(image.at(x, y), black) << x << "," << y;
        }
    }
}

TEST(Png, TheWholePictureOfAnySize) {
    picture pic = make_picture(100, 30, 0x00);
    put_text(pic, 99, 29, "\xDB", 0x0E);
    const write_result written = write_png(pic, narrow_cells);
    ASSERT_TRUE(written.ok) << written.message;
    const rgb_image image = decode_png(written.bytes);
    ASSERT_EQ(image.width, 800);
    ASSERT_EQ(image.height, 480);
    EXPECT_EQ(image.at(799, 479), yellow);
    EXPECT_EQ(image.at(791, 479), black);

    // 8000 by 160000 pixels, 1.28 billion in all, must be refused with a message.
    const write_result huge = write_png(make_picture(1000, 10000), narrow_cells);
    EXPECT_FALSE(huge.ok);
    EXPECT_NE(huge.message.find("too large"), std::string::npos) << huge.message;
}

TEST(Png, OnlyEightOrNinePixelCells) {
    const write_result written = write_png(known_page(false), 10);
    EXPECT_FALSE(written.ok);
    EXPECT_TRUE(written.bytes.empty());
    EXPECT_NE(written.message.find("8 or 9"), std::string::npos);
}

} // namespace
} // namespace b800::formats
