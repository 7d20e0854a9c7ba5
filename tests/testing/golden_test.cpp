// Golden screens: a planted one-cell difference, in the character and in the attribute, gives
// the report and the actual screen; the update mode rewrites the stored one. The picture of a
// difference comes from the writer the test hands in: here the painter's PNG writer. A screen
// of a larger mode is stored as XBin, which the painter's own reader reads back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "b800/screen/screen.h"
#include "b800/testing/gtest.h"
#include "b800/window/window.h"
#include "formats/png.h"
#include "formats/xbin.h"

namespace {

using namespace b800;
namespace bt = b800::testing;
namespace fs = std::filesystem;

// Draws a window with a short text, stores that screen as the golden one through the update mode,
// and then damages single bytes of the stored file. The drawn screen itself stays as it was, so in
// a report the planted value is the expected one and the drawn value the one found. The fixture
// keeps the intact bytes in memory: they are the base for each planted change and the measure of a
// rewritten file. Files are read back whole, and one that cannot be opened reads as empty.
std::vector<std::uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> png_of(const bt::screen& s) {
    formats::picture pic = formats::make_picture(s.columns(), s.rows());
    std::copy(s.cells().begin(), s.cells().end(),
              reinterpret_cast<std::uint8_t*>(pic.cells.data()));
    formats::write_result png = formats::write_png(pic, formats::vga_cells);
    return png.ok ? std::move(png.bytes) : std::vector<std::uint8_t>{};
}

// The update mode is an environment variable and so belongs to the whole process. It is cleared
// before the first comparison and again in TearDown, so that neither the caller's setting nor a
// test that leaves it set reaches another test.
class golden_test : public bt::machine_test {
  protected:
    void SetUp() override {
        machine_test::SetUp();
        ::unsetenv("B800_UPDATE_GOLDEN");
        dir_ = machine().folder();
        win_make(5, 3, 30, 4, single_frame, "Golden", 0x1E, 0x1E);
        // Positions count from the window's inside, which starts at column 5, row 3, so 2, 2 is
        // column 6, row 4 of the screen.
        print(2, 2, "Hello");
        golden_ = dir_ / "screens" / "hello.scn";
        // The stored screen, made from the screen as the test draws it.
        ::setenv("B800_UPDATE_GOLDEN", "1", 1);
        const auto made = bt::compare_golden(machine().screen(), golden_);
        ::unsetenv("B800_UPDATE_GOLDEN");
        ASSERT_TRUE(made.updated) << made.report;
        stored_ = read_bytes(golden_);
        // 80 columns by 25 rows, two bytes a cell. plant() writes exactly this many.
        ASSERT_EQ(stored_.size(), 4000u);
    }
    void TearDown() override {
        ::unsetenv("B800_UPDATE_GOLDEN");
        machine_test::TearDown();
    }

    // Changes one byte of the stored screen: cell col, row, character or attribute.
    void plant(int col, int row, bool attribute, std::uint8_t value) {
        // Starts from the intact bytes, not from the file, so a second call replaces the first
        // change, and planting the original value repairs the file.
        auto bytes = stored_;
        // The character comes first in a cell, then the attribute: column 7, row 4 is cell 3 * 80
        // + 6 = 246, so its character is byte 492 and its attribute byte 493.
        bytes[static_cast<std::size_t>(((row - 1) * 80 + col - 1) * 2 + (attribute ? 1 : 0))] =
            value;
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before a comparison reads it.
        std::ofstream(golden_, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), 4000);
    }

    fs::path dir_;
    fs::path golden_;
    std::vector<std::uint8_t> stored_;
};

TEST_F(golden_test, a_matching_screen_passes_and_writes_nothing) {
    const auto result = bt::compare_golden(machine().screen(), golden_);
    EXPECT_TRUE(result.matched) << result.report;
    EXPECT_TRUE(result.report.empty());
    EXPECT_FALSE(fs::exists(bt::actual_path_for(golden_)));
    EXPECT_THAT(machine().screen(), bt::MatchesGolden(golden_));
}

TEST_F(golden_test, a_character_difference_is_reported_and_the_actual_screen_written) {
    plant(7, 4, false, 'J'); // "Hello" is on row 4 from column 6
    const auto result = bt::compare_golden(machine().screen(), golden_, png_of);
    EXPECT_FALSE(result.matched);
    EXPECT_NE(result.report.find("in 1 row"), std::string::npos) << result.report;
    EXPECT_NE(result.report.find("row  4 "), std::string::npos) << result.report;
    EXPECT_NE(result.report.find("HJllo"), std::string::npos) << result.report;
    EXPECT_NE(result.report.find("Hello"), std::string::npos) << result.report;
    // The mark sits under the differing column in both halves: 7 columns of label, a bar.
    const auto marks_line =
        result.report.substr(result.report.find('\n', result.report.find("row  4 ")) + 1);
    EXPECT_EQ(marks_line.substr(0, 15), std::string(7, ' ') + "|" + std::string(6, ' ') + "^");
    EXPECT_EQ(result.report.find("attribute"), std::string::npos) << result.report;
    EXPECT_EQ(result.actual, bt::actual_path_for(golden_));
    EXPECT_EQ(read_bytes(result.actual), machine().screen().cells());
    EXPECT_EQ(result.actual.filename(), "hello.actual.scn");
    // And as a picture beside it.
    EXPECT_EQ(result.picture, bt::actual_picture_path_for(golden_));
    const auto png = read_bytes(result.picture);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    EXPECT_NE(result.report.find("and as a picture to " + result.picture.string()),
              std::string::npos)
        << result.report;

    // Once the screens agree again, the stale actual screen goes.
    plant(7, 4, false, 'e');
    EXPECT_TRUE(bt::compare_golden(machine().screen(), golden_).matched);
    EXPECT_FALSE(fs::exists(result.actual));
    EXPECT_FALSE(fs::exists(result.picture));
}

TEST_F(golden_test, an_attribute_difference_is_marked_and_named) {
    plant(7, 4, true, 0x1F);
    const auto result = bt::compare_golden(machine().screen(), golden_);
    // Without a picture writer only the screen image is written.
    EXPECT_TRUE(result.picture.empty());
    EXPECT_FALSE(fs::exists(bt::actual_picture_path_for(golden_)));
    EXPECT_EQ(result.report.find("picture"), std::string::npos) << result.report;
    EXPECT_FALSE(result.matched);
    const auto marks_line =
        result.report.substr(result.report.find('\n', result.report.find("row  4 ")) + 1);
    EXPECT_EQ(marks_line.substr(0, 15), std::string(7, ' ') + "|" + std::string(6, ' ') + "~");
    EXPECT_NE(result.report.find("column 7: attribute 1Fh white on blue expected, 1Eh yellow on "
                                 "blue found"),
              std::string::npos)
        << result.report;
    EXPECT_TRUE(fs::exists(result.actual));
    ::testing::StringMatchResultListener listener;
    EXPECT_FALSE(
        ::testing::ExplainMatchResult(bt::MatchesGolden(golden_), machine().screen(), &listener));
    EXPECT_NE(listener.str().find("white on blue"), std::string::npos);
    // The matcher hands its writer on.
    ::testing::StringMatchResultListener with_picture;
    EXPECT_FALSE(::testing::ExplainMatchResult(bt::MatchesGolden(golden_, png_of),
                                               machine().screen(), &with_picture));
    EXPECT_TRUE(fs::exists(bt::actual_picture_path_for(golden_)));
    EXPECT_NE(with_picture.str().find("as a picture"), std::string::npos);
}

TEST_F(golden_test, a_missing_or_short_stored_screen_fails) {
    // With nothing to compare against, the comparison still writes the actual screen beside the
    // missing file.
    const auto missing = bt::compare_golden(machine().screen(), dir_ / "none.scn");
    EXPECT_FALSE(missing.matched);
    EXPECT_NE(missing.report.find("no golden screen"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir_ / "none.actual.scn"));
    std::ofstream(golden_, std::ios::binary | std::ios::trunc) << "short";
    const auto short_one = bt::compare_golden(machine().screen(), golden_);
    EXPECT_FALSE(short_one.matched);
    EXPECT_NE(short_one.report.find("holds 5 bytes"), std::string::npos);
}

TEST_F(golden_test, the_update_mode_rewrites_instead_of_failing) {
    plant(7, 4, false, 'J');
    ::setenv("B800_UPDATE_GOLDEN", "1", 1);
    const auto result = bt::compare_golden(machine().screen(), golden_);
    EXPECT_TRUE(result.matched);
    EXPECT_TRUE(result.updated);
    // The planted J is gone: the file again holds the screen as drawn, byte for byte.
    EXPECT_EQ(read_bytes(golden_), stored_);
    // Another value is not the update mode.
    ::setenv("B800_UPDATE_GOLDEN", "0", 1);
    plant(7, 4, false, 'J');
    EXPECT_FALSE(bt::compare_golden(machine().screen(), golden_).matched);
}

// A 132 × 60 screen: stored with its size, read back by the painter's XBin reader cell for
// cell, and compared to its last row and column.
TEST(golden_large_mode, a_screen_of_another_mode_is_stored_with_its_size) {
    ::unsetenv("B800_UPDATE_GOLDEN");
    bt::machine m({.text_size = pc::text_size{132, 60}});
    win_make(110, 56, 20, 3, single_frame, " Far ", 0x1E, 0x1F);
    print(1, 1, "corner");
    const fs::path golden = m.folder() / "far.xb";
    ::setenv("B800_UPDATE_GOLDEN", "1", 1);
    ASSERT_TRUE(bt::compare_golden(m.screen(), golden).updated);
    ::unsetenv("B800_UPDATE_GOLDEN");

    std::vector<std::uint8_t> stored = read_bytes(golden);
    constexpr std::size_t header = 11;
    ASSERT_EQ(stored.size(), header + 132 * 60 * 2);
    formats::picture pic;
    const formats::read_result read = formats::read_xbin(stored, pic);
    ASSERT_TRUE(read.ok) << read.message;
    EXPECT_EQ(pic.width, 132);
    EXPECT_EQ(pic.height, 60);
    const auto* cells = reinterpret_cast<const std::uint8_t*>(pic.cells.data());
    const bt::screen shown = m.screen();
    EXPECT_TRUE(std::equal(shown.cells().begin(), shown.cells().end(), cells));
    EXPECT_TRUE(bt::compare_golden(m.screen(), golden).matched);

    // The frame's bottom right corner, at column 130 of row 59, differs.
    stored[header + ((59 - 1) * 132 + 130 - 1) * 2] = 'Q';
    std::ofstream(golden, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(stored.data()),
               static_cast<std::streamsize>(stored.size()));
    const auto result = bt::compare_golden(m.screen(), golden, png_of);
    EXPECT_FALSE(result.matched);
    EXPECT_NE(result.report.find("in 1 row"), std::string::npos) << result.report;
    EXPECT_NE(result.report.find("row 59 "), std::string::npos) << result.report;
    EXPECT_EQ(result.actual.filename(), "far.actual.xb");
    formats::picture actual;
    ASSERT_TRUE(formats::read_xbin(read_bytes(result.actual), actual).ok);
    EXPECT_EQ(actual.at(129, 58).ch, 0xD9);
    EXPECT_FALSE(read_bytes(result.picture).empty());

    // A screen of another size never matches it, and says why.
    const auto other = bt::compare_golden(bt::screen(), golden);
    EXPECT_FALSE(other.matched);
    EXPECT_NE(other.report.find("holds 132 × 60 cells; this screen has 80 × 25"), std::string::npos)
        << other.report;
}

} // namespace
