// The HTML export in a real browser: headless chromium's screenshot of the page against the
// PNG export of the same picture, cell by cell.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "formats/html.h"
#include "formats/png.h"
#include "png_decode.h"
#include "sample_pages.h"

namespace b800::formats {
namespace {

namespace fs = std::filesystem;

// Blanks of every background beside one another (a seam would show between them), full
// blocks of every foreground, and text with descenders.
picture colour_cells() {
    picture pic = make_picture(20, 6, 0x00);
    for (int n = 0; n < 16; ++n) {
        pic.at(n, 0) = {' ', static_cast<std::uint8_t>(n << 4)};
        pic.at(n, 1) = {' ', static_cast<std::uint8_t>(n << 4)};
        pic.at(n, 2) = {0xDB, static_cast<std::uint8_t>(n)};
        pic.at(n, 4) = {0xDB, static_cast<std::uint8_t>((15 - n) | 0x10)};
    }
    testing::put_text(pic, 0, 3, "gjpqy[] Typing g", 0x1E);
    pic.at(18, 5) = {' ', 0x9F}; // blinking on black: a black background
    pic.bright_backgrounds = true;
    return pic;
}

class HtmlInBrowser : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) / ("b800_html_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "home");
    }
    void TearDown() override { fs::remove_all(dir_); }

    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    // Chromium's screenshot of `html` in a window `width` × `height`; empty when it cannot
    // start. Its profile and every folder it writes are the test's own.
    std::vector<std::uint8_t> screenshot(const std::string& html, int width, int height) const {
        const fs::path shot = dir_ / "shot.png";
        const std::string home = (dir_ / "home").string();
        const std::string command =
            "env HOME='" + home + "' XDG_CONFIG_HOME='" + home + "/config' XDG_CACHE_HOME='" +
            home + "/cache' XDG_STATE_HOME='" + home + "/state' XDG_DATA_HOME='" + home +
            "/data' timeout 120 chromium --headless --no-sandbox --disable-gpu "
            "--hide-scrollbars --force-device-scale-factor=1 --user-data-dir='" +
            home + "/profile' --window-size=" + std::to_string(width) + "," +
            std::to_string(height) + " --screenshot='" + shot.string() + "' 'file://" +
            (dir_ / html).string() + "' > '" + home + "/log' 2>&1";
        if (std::system(command.c_str()) != 0 || !fs::exists(shot)) {
            return {};
        }
        std::ifstream in(shot, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
};

TEST_F(HtmlInBrowser, CellsAreWhereThePngHasThemInItsColours) {
    const picture pic = colour_cells();
    write("page.html", write_html(pic, "").bytes);
    const int width = pic.width * html_cell_width;
    const int height = pic.height * html_cell_height;
    // The window is larger than the page: a headless window's viewport is smaller than it.
    const auto shot = screenshot("page.html", width + 200, height + 200);
    if (shot.empty()) {
        GTEST_SKIP() << "chromium cannot start here (scripts/install-deps.sh installs it)";
    }
    const testing::rgb_image browser = testing::decode_png(shot);
    const write_result png = write_png(pic, narrow_cells);
    ASSERT_TRUE(png.ok) << png.message;
    const testing::rgb_image drawn = testing::decode_png(png.bytes);
    ASSERT_GE(browser.width, width);
    ASSERT_GE(browser.height, height);
    ASSERT_EQ(drawn.width, width);
    for (int row = 0; row < pic.height; ++row) {
        for (int col = 0; col < pic.width; ++col) {
            const pc::cell c = pic.at(col, row);
            const int x = col * html_cell_width;
            const int y = row * html_cell_height;
            if (c.ch == ' ') {
                // Every pixel of a blank: a seam or a neighbour's glyph would show.
                for (int dy = 0; dy < html_cell_height; ++dy) {
                    for (int dx = 0; dx < html_cell_width; ++dx) {
                        ASSERT_EQ(browser.at(x + dx, y + dy), drawn.at(x + dx, y + dy))
                            << "cell " << col << "," << row << " pixel " << dx << "," << dy;
                    }
                }
            } else if (c.ch == 0xDB) {
                EXPECT_EQ(browser.at(x + 4, y + 8), drawn.at(x + 4, y + 8))
                    << "block at " << col << "," << row;
            }
        }
    }
    // Row 4's text: a descender reaches below the middle of its cell and stays inside it.
    bool descender = false;
    for (int dy = 11; dy < html_cell_height; ++dy) {
        for (int dx = 0; dx < html_cell_width; ++dx) {
            descender = descender || browser.at(dx, 3 * 16 + dy) == 0xFFFF55u;
        }
    }
    EXPECT_TRUE(descender) << "the g's tail is drawn";
    for (int dx = 0; dx < html_cell_width; ++dx) {
        EXPECT_NE(browser.at(dx, 4 * 16), 0xFFFF55u) << "nothing of the g below its row";
    }
}

// A picture in a font and palette of its own, every pixel of every cell as the PNG has it.
TEST_F(HtmlInBrowser, ThePicturesOwnFontPixelForPixel) {
    picture pic = make_picture(16, 3, 0x00);
    text_font font;
    font.glyphs.resize(256 * 16);
    std::uint32_t bits = 12345;
    for (std::uint8_t& line : font.glyphs) {
        bits = bits * 1103515245u + 12345u;
        line = static_cast<std::uint8_t>(bits >> 16);
    }
    pic.font = font;
    pic.palette = vga_palette();
    pic.palette->colours[1] = {63, 0, 63};
    pic.palette->colours[14] = {10, 40, 20};
    for (int col = 0; col < 16; ++col) {
        pic.at(col, 0) = {static_cast<std::uint8_t>('A' + col), 0x1E};
        pic.at(col, 1) = {static_cast<std::uint8_t>(col * 16), static_cast<std::uint8_t>(col)};
        pic.at(col, 2) = {' ', 0x10};
    }
    pic.bright_backgrounds = true;
    write("font.html", write_html(pic, "").bytes);
    const int width = pic.width * html_cell_width;
    const int height = pic.height * 16;
    const auto shot = screenshot("font.html", width + 200, height + 200);
    if (shot.empty()) {
        GTEST_SKIP() << "chromium cannot start here (scripts/install-deps.sh installs it)";
    }
    const testing::rgb_image browser = testing::decode_png(shot);
    const write_result png = write_png(pic, narrow_cells);
    ASSERT_TRUE(png.ok) << png.message;
    const testing::rgb_image drawn = testing::decode_png(png.bytes);
    ASSERT_EQ(drawn.width, width);
    ASSERT_EQ(drawn.height, height);
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            differing += browser.at(x, y) == drawn.at(x, y) ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0) << "of " << width * height << " pixels";
    EXPECT_EQ(browser.at(2, 2 * 16 + 5), 0xFF00FFu) << "the palette's own background 1";
}

} // namespace
} // namespace b800::formats
