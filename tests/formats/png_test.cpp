#include <png.h>

#include <gtest/gtest.h>

#include "formats/png.h"
#include "sample_pages.h"

namespace b800::formats {
namespace {

using testing::blank_picture;

using testing::put_text;

// A PNG decoded to RGB with libpng.
struct rgb_image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    std::uint32_t at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return std::uint32_t{pixels[i]} << 16 | std::uint32_t{pixels[i + 1]} << 8 | pixels[i + 2];
    }
};

rgb_image decode(const std::vector<std::uint8_t>& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    rgb_image decoded;
    if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) {
        ADD_FAILURE() << "not a PNG: " << image.message;
        return decoded;
    }
    image.format = PNG_FORMAT_RGB;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    decoded.pixels.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr) == 0) {
        ADD_FAILURE() << "unreadable PNG: " << image.message;
    }
    return decoded;
}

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
    EXPECT_TRUE(written.ok) << written.message;
    return decode(written.bytes);
}

TEST(Png, EightPixelCellsPixelByPixel) {
    const rgb_image image = rendered(false, narrow_cells);
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 400);
    EXPECT_EQ(image.at(0, 0), yellow);
    EXPECT_EQ(image.at(7, 15), yellow);
    EXPECT_EQ(image.at(8, 0), blue);
    EXPECT_EQ(image.at(15, 15), blue);
    EXPECT_EQ(image.at(16 + 3, 8), light_red);
    EXPECT_EQ(image.at(24 + 3, 8), blue) << "a blinking cell is drawn in its steady colours";
    EXPECT_EQ(image.at(0, 16), black);
    EXPECT_EQ(image.at(639, 399), yellow);
    EXPECT_EQ(image.at(632, 384), yellow);
    EXPECT_EQ(image.at(631, 399), black);
}

TEST(Png, BrightBackgrounds) {
    const rgb_image image = rendered(true, narrow_cells);
    ASSERT_EQ(image.width, 640);
    EXPECT_EQ(image.at(16 + 3, 8), light_red);
    EXPECT_EQ(image.at(24 + 3, 8), light_blue);
}

TEST(Png, NinePixelCellsAsTheVgaShowsThem) {
    const rgb_image image = rendered(false, vga_cells);
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 400);
    EXPECT_EQ(image.at(8, 5), yellow) << "a block character carries its last column into the ninth";
    EXPECT_EQ(image.at(9, 5), blue);
    EXPECT_EQ(image.at(17, 5), blue);
    EXPECT_EQ(image.at(719, 399), yellow);
}

TEST(Png, TheWholePictureOfAnySize) {
    picture pic = make_picture(100, 30, 0x00);
    put_text(pic, 99, 29, "\xDB", 0x0E);
    const write_result written = write_png(pic, narrow_cells);
    ASSERT_TRUE(written.ok) << written.message;
    const rgb_image image = decode(written.bytes);
    ASSERT_EQ(image.width, 800);
    ASSERT_EQ(image.height, 480);
    EXPECT_EQ(image.at(799, 479), yellow);
    EXPECT_EQ(image.at(791, 479), black);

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
