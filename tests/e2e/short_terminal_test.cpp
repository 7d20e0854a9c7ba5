// The tour and the painter on a terminal a row shorter than their screen (80 × 24): the rows
// shown follow the cursor, the marker says which edge hides a row, and clicks land on the
// screen's own rows. A terminal a column short, or more rows short, is still asked to grow.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "e2e/painter_session.h"
#include "e2e/tour_fixture.h"

namespace b800::test {
namespace {

constexpr const char* rows_above_marker = "\u25B21";
constexpr const char* rows_below_marker = "\u25BC1";

// TERM and folders of the test's own for every program started.
environment own_folders(const testing::temporary_folder& home) {
    return {{"TERM", "xterm-256color"},
            {"HOME", home.root().string()},
            {"XDG_STATE_HOME", home.path("state")},
            {"XDG_CONFIG_HOME", home.path("config")}};
}

void click(pty_terminal& terminal, int col, int row) {
    const std::string at = std::to_string(col) + ";" + std::to_string(row);
    terminal.send("\x1b[<0;" + at + "M");
    terminal.send("\x1b[<0;" + at + "m");
}

class tour_on_24_rows : public ::testing::Test {
  protected:
    tour_on_24_rows() : terminal(24, 80) {}

    void start() {
        terminal.start_program(program_path("b800tour"), tour_data_dir(), own_folders(home));
    }
    bool screen_has(const std::string& text) {
        return terminal.wait_until(
            [&] { return terminal.screen_text().find(text) != std::string::npos; });
    }

    testing::temporary_folder home{"b800-short-terminal"};
    pty_terminal terminal;
};

// The desktop parks its hidden cursor on row 25, the menu's info line: the view shows rows
// 2 … 25 with the marker over row 2's right end. A click on the terminal's row 3 is on the
// menu's "Text entry" (row 4), whose submenu's Form (row 6) a click on row 5 opens.
TEST_F(tour_on_24_rows, shows_the_rows_around_the_cursor_and_clicks_land_on_them) {
    start();
    EXPECT_TRUE(terminal.wait_until([&] {
        return terminal.row_text(24).find("Overlapping windows and the screen beneath them") !=
               std::string::npos;
    })) << terminal.screen_text();
    EXPECT_TRUE(terminal.wait_for_text(1, 79, rows_above_marker)) << terminal.screen_text();
    EXPECT_TRUE(terminal.wait_for_text(2, 2, "\u2502Windows   \u2502")) << terminal.screen_text();
    EXPECT_EQ(terminal.screen_text().find("a tour of the text-mode toolkit"), std::string::npos);
    ASSERT_TRUE(terminal.wait_for_output("\x1b[?1006h"));

    click(terminal, 5, 3);
    ASSERT_TRUE(terminal.wait_for_text(5, 4, "Form")) << terminal.screen_text();
    click(terminal, 5, 5);
    EXPECT_TRUE(terminal.wait_for_text(6, 19, "Name: Ann Smith")) << terminal.screen_text();
    click(terminal, 27, 7); // the Street field's first column
    terminal.send("Main Street 1");
    EXPECT_TRUE(terminal.wait_for_text(7, 27, "Main Street 1")) << terminal.screen_text();
}

// 79 columns, or three rows short, are too small; grown to 80 × 24, the tour goes on.
TEST(short_terminal, a_column_short_or_three_rows_short_is_refused) {
    const testing::temporary_folder home{"b800-short-terminal"};
    for (const auto& [rows, columns] : {std::pair{25, 79}, std::pair{22, 80}}) {
        SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
        pty_terminal terminal(rows, columns);
        terminal.start_program(program_path("b800tour"), tour_data_dir(), own_folders(home));
        EXPECT_TRUE(terminal.wait_until([&] {
            return terminal.screen_text().find("b800tour needs a window of at least 80 \u00D7 25 "
                                               "characters") != std::string::npos;
        })) << terminal.screen_text();
        terminal.resize(24, 80);
        EXPECT_TRUE(terminal.wait_for_text(1, 79, rows_above_marker)) << terminal.screen_text();
    }
}

class painter_on_24_rows : public painter_session {
  protected:
    painter_on_24_rows() : painter_session(24) {}
};

// The editor's page from the top; the cursor taken to row 25 brings the indicator's row into
// view at the bottom. A click there and a typed x land on row 24 of the page, and the page
// saved holds the x and none of the markers.
TEST_F(painter_on_24_rows, follows_the_cursor_to_row_25_and_a_click_lands_on_the_page_row) {
    const testing::temporary_folder home{"b800-short-terminal"};
    start({{"TERM", "xterm-256color"},
           {"HOME", home.root().string()},
           {"XDG_CONFIG_HOME", home.path("config")}}); // and a state folder of the session's
    // The first start image from the top: its "Press any key" on row 25 is below.
    const std::string intro_row = image_row(dir_.root() / "intro.scn", 2);
    ASSERT_TRUE(terminal_.wait_until([&] { return terminal_.row_text(2) == intro_row; }))
        << terminal_.screen_text();
    terminal_.send(" ");
    ASSERT_TRUE(terminal_.wait_until([&] {
        return terminal_.screen_text().find("Licence") != std::string::npos;
    })) << terminal_.screen_text();
    terminal_.send(" ");
    ASSERT_TRUE(terminal_.wait_until([&] { return terminal_.row_text(1) == blank_row; }))
        << terminal_.screen_text();
    EXPECT_TRUE(terminal_.wait_for_text(24, 79, rows_below_marker)) << terminal_.screen_text();
    EXPECT_EQ(terminal_.row_text(24, 1, 1), " "); // the indicator's row 25 is below

    for (int i = 0; i < 24; ++i) {
        keys({xterm::down});
    }
    ASSERT_TRUE(terminal_.wait_for_text(24, 1, "\u2310")) << terminal_.screen_text();
    EXPECT_TRUE(terminal_.wait_for_text(1, 79, rows_above_marker)) << terminal_.screen_text();
    EXPECT_EQ(terminal_.row_text(24, 79, 2), "  ");
    EXPECT_TRUE(terminal_.wait_until([&] { return terminal_.cursor_row() == 24; }));

    ASSERT_TRUE(terminal_.wait_for_output("\x1b[?1006h"));
    click(terminal_, 10, 23);
    keys({"x"});
    ASSERT_TRUE(terminal_.wait_for_text(23, 10, "x")) << terminal_.screen_text();

    keys({xterm::f4});
    ASSERT_TRUE(terminal_.wait_until([&] {
        return terminal_.screen_text().find("Do you wish to save file as new name !") !=
               std::string::npos;
    })) << terminal_.screen_text();
    keys({xterm::enter});
    ASSERT_TRUE(terminal_.wait_until([&] {
        return terminal_.screen_text().find("Please enter new file name") != std::string::npos;
    })) << terminal_.screen_text();
    keys({"PIC1.SCN", xterm::enter});
    const std::filesystem::path saved = dir_.root() / "PIC1.SCN";
    ASSERT_TRUE(terminal_.wait_until([&] {
        std::error_code e;
        return std::filesystem::file_size(saved, e) == 4000;
    }));
    const std::string row24 = image_row(saved, 24);
    EXPECT_EQ(row24, std::string(9, ' ') + "x" + std::string(70, ' '));
    EXPECT_EQ(image_row(saved, 1), blank_row);
}

} // namespace
} // namespace b800::test
