// The editor on screens larger than 80 × 25: the view fills every row and column of the mode,
// the cursor walks to every cell of it before the view scrolls, and a page smaller than the
// screen shows the shade past its edges; the menu bar spans the screen's width, and F1's facts
// stand at the bottom.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "b800/input/keys.h"
#include "b800/pc/text_page.h"
#include "painter/help_key.h"
#include "painter/page_editor.h"
#include "painter_fixture.h"
#include "support/scripted_input.h"

namespace b800::test {
namespace {

constexpr std::uint8_t shade = 0xB0;

class editor_in_large_mode : public ::testing::TestWithParam<pc::text_size> {
  protected:
    void SetUp() override {
        pc::machine_config config{pc::adapter_kind::vga, 3, false, {{'C', dir.root().string()}}};
        config.start_size = GetParam();
        fresh_machine(config);
        input = std::make_unique<scripted_input>();
    }
    int columns() const { return GetParam().columns; }
    int rows() const { return GetParam().rows; }

    // Each key, with the cursor and the screen's characters recorded while the editor waits
    // for it.
    void keys(const std::vector<std::uint16_t>& codes) {
        for (auto code : codes) {
            input->then([this, code] {
                cursors.push_back(hardware_cursor());
                std::vector<std::uint8_t> shot;
                for (int row = 1; row <= rows(); ++row) {
                    for (int col = 1; col <= columns(); ++col) {
                        shot.push_back(colour_page()[pc::cell_offset(col, row, columns())]);
                    }
                }
                shots.push_back(shot);
                pc::push_key(code);
            });
        }
    }
    std::uint8_t char_at(std::size_t shot, int col, int row) const {
        return shots[shot][pc::cell_index(col, row, columns())];
    }
    void run(int width, int height) {
        keys({keys::esc}); // an unchanged page ends the editor without a question
        editor_options options;
        options.width = width;
        options.height = height;
        EXPECT_EQ(create_page(options), 0);
    }

    scratch_dir dir;
    std::unique_ptr<scripted_input> input;
    std::vector<cursor_state> cursors;
    std::vector<std::vector<std::uint8_t>> shots;
};

INSTANTIATE_TEST_SUITE_P(modes, editor_in_large_mode,
                         ::testing::Values(pc::text_size{80, 50}, pc::text_size{132, 43}),
                         [](const auto& info) {
                             return std::to_string(info.param.columns) + "x" +
                                    std::to_string(info.param.rows);
                         });

TEST_P(editor_in_large_mode, the_cursor_reaches_every_cell_of_the_view_before_it_scrolls) {
    // Along the top row to the right edge, then down the right edge, then one more step each
    // way, which scrolls the view instead of leaving the screen.
    std::vector<std::uint16_t> walk(static_cast<std::size_t>(columns()), keys::right);
    walk.insert(walk.end(), static_cast<std::size_t>(rows()), keys::down);
    keys(walk);
    keys({keys::ctrl_end, keys::ctrl_home, keys::home});
    run(300, 200);
    ASSERT_EQ(cursors.size(), walk.size() + 4);
    for (int col = 1; col <= columns(); ++col) {
        EXPECT_EQ(cursors[col - 1].col, col);
        EXPECT_EQ(cursors[col - 1].row, 1);
    }
    const std::size_t down = static_cast<std::size_t>(columns());
    for (int row = 1; row <= rows(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cursors[down + row - 1].col, columns());
        EXPECT_EQ(cursors[down + row - 1].row, row);
    }
    const cursor_state scrolled = cursors[walk.size()];
    EXPECT_EQ(scrolled.col, columns()) << "a step past the right edge scrolls the view";
    EXPECT_EQ(scrolled.row, rows()) << "a step past the bottom edge scrolls the view";
    const cursor_state far_corner = cursors[walk.size() + 1];
    EXPECT_EQ(far_corner.col, columns()) << "Ctrl-End: the page's last cell, in the corner";
    EXPECT_EQ(far_corner.row, rows());
    for (std::size_t i = 0; i < shots.size(); ++i) {
        EXPECT_NE(char_at(i, columns(), rows()), shade) << "the page is larger than the screen";
    }
}

TEST_P(editor_in_large_mode, a_new_page_stays_80_by_25_and_the_shade_fills_the_rest) {
    keys({keys::ctrl_end});
    run(0, 0);
    ASSERT_EQ(cursors.size(), 2u);
    EXPECT_EQ(cursors[1].col, 80) << "Ctrl-End: the new page's last cell";
    EXPECT_EQ(cursors[1].row, 25);
    for (int row = 1; row <= rows(); ++row) {
        for (int col = 1; col <= columns(); ++col) {
            if (col == 1 && row == rows()) {
                continue; // the chosen graphics character
            }
            const bool on_page = col <= 80 && row <= 25;
            ASSERT_EQ(char_at(1, col, row) == shade, !on_page)
                << "column " << col << ", row " << row;
        }
    }
}

TEST_P(editor_in_large_mode, the_menu_bar_spans_the_top_row) {
    keys({keys::f10, keys::esc});
    run(0, 0);
    ASSERT_GE(shots.size(), 2u);
    for (int col = 1; col <= columns(); ++col) {
        EXPECT_NE(char_at(1, col, 1), shade) << "column " << col;
    }
}

// The facts' box has its frame on the last row, across the middle of the screen's width,
// below the help browser's window.
TEST_P(editor_in_large_mode, f1_shows_the_facts_at_the_bottom_of_the_screen) {
    std::filesystem::copy_file(std::string(B800_BINARY_DIR) + "/share/b800/paint/" +
                                   painter_help_file,
                               dir.root() / painter_help_file);
    keys({keys::f1, keys::esc});
    run(0, 0);
    ASSERT_EQ(shots.size(), 3u);
    const auto row_text = [this](int row) {
        std::string text;
        for (int col = 1; col <= columns(); ++col) {
            text += static_cast<char>(char_at(1, col, row));
        }
        return text;
    };
    const std::string bottom = row_text(rows());
    const std::size_t left = bottom.find('\xC0');
    const std::size_t right = bottom.find('\xD9');
    ASSERT_NE(left, std::string::npos) << bottom;
    ASSERT_NE(right, std::string::npos) << bottom;
    EXPECT_EQ(right - left + 1, 78u) << "76 columns inside the frame";
    EXPECT_EQ(left, static_cast<std::size_t>(columns()) - 1 - right) << "as far from each edge";
    EXPECT_EQ(row_text(rows() - 2).find("File: new page"), left + 1);
    EXPECT_EQ(row_text(rows() - 1).find("Column 1, row 1"), left + 1);
    EXPECT_EQ(row_text(rows() - 3)[left], '\xDA');
    // The help's window, centred, ends above the facts' frame.
    int help_bottom = 0;
    for (int row = 1; row < rows() - 3; ++row) {
        if (row_text(row).find('\xC0') != std::string::npos) {
            help_bottom = row;
        }
    }
    EXPECT_GT(help_bottom, rows() / 2) << "the help browser is shown";
}

} // namespace
} // namespace b800::test
