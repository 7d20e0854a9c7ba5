// The toolkit in text modes larger than 80 × 25: the screen started in them, and every dialog
// placed by the mode's own rows and columns. Each case runs at 80 × 50 and at 132 × 60, where
// a routine that still counted on 80 × 25 would centre on column 40 and row 12, or stop at
// row 25. Beside the placement, each dialog's whole screen is compared with a golden screen
// stored as <dialog>_<columns>x<rows>.xb in golden/ (B800_UPDATE_GOLDEN=1 rewrites them).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "b800/dialog/button.h"
#include "b800/dialog/error_handler.h"
#include "b800/dialog/file_picker.h"
#include "b800/dialog/help.h"
#include "b800/dialog/messagebox.h"
#include "b800/dialog/pick_list.h"
#include "b800/dialog/vmenu.h"
#include "b800/input/field.h"
#include "b800/pc/dos.h"
#include "b800/screen/screen.h"
#include "b800/testing/gtest.h"
#include "b800/testing/machine.h"
#include "b800/window/window.h"

namespace {

using namespace b800;
namespace bt = b800::testing;
using bt::run_state;

class large_mode : public ::testing::TestWithParam<pc::text_size> {
  protected:
    large_mode() : machine_({.text_size = GetParam()}) {}

    int columns() const { return GetParam().columns; }
    int rows() const { return GetParam().rows; }

    // The top window, once the dialog waits for a key.
    bt::window_info top_window_of(const std::function<void()>& dialog) {
        EXPECT_EQ(machine_.run(dialog), run_state::waiting);
        const std::vector<bt::window_info> open = machine_.windows();
        return open.back();
    }

    // The window's interior is centred on the screen, to a cell.
    void expect_centred(const bt::window_info& box) {
        EXPECT_NE(box.handle, 0) << "the dialog opened no window";
        EXPECT_LE(std::abs((box.left + box.right) / 2 - columns() / 2), 1)
            << box.left << "-" << box.right << " of " << columns();
        EXPECT_LE(std::abs((box.top + box.bottom) / 2 - rows() / 2), 1)
            << box.top << "-" << box.bottom << " of " << rows();
    }

    // A window one row high across the whole bottom row: the info line of forms and menus.
    bool has_bottom_info_line() {
        for (const bt::window_info& w : machine_.windows()) {
            if (w.handle != 0 && w.top == rows() && w.bottom == rows() && w.left == 1 &&
                w.right == columns()) {
                return true;
            }
        }
        return false;
    }

    // The screen as it stands matches the dialog's golden screen in this mode.
    void expect_golden(const std::string& dialog) {
        const std::string path = std::string(B800_LARGE_MODES_GOLDEN_DIR) + "/" + dialog + "_" +
                                 std::to_string(columns()) + "x" + std::to_string(rows()) + ".xb";
        EXPECT_THAT(machine_.screen(), bt::MatchesGolden(path));
    }

    bt::machine machine_;
};

TEST_P(large_mode, the_screen_starts_in_the_mode_and_window_0_is_all_of_it) {
    EXPECT_EQ(scr.rows, rows());
    EXPECT_EQ(scr.columns, columns());
    EXPECT_EQ(machine_.windows(),
              (std::vector<bt::window_info>{{0, false, 1, 1, columns(), rows()}}));
    const bt::screen shown = machine_.screen();
    EXPECT_EQ(shown.rows(), rows());
    EXPECT_EQ(shown.columns(), columns());
    // The last cell is reached and shown.
    print(columns(), rows(), "Z");
    EXPECT_EQ(machine_.screen().ch(columns(), rows()), 'Z');
}

TEST_P(large_mode, message_box_and_input_box_are_centred) {
    expect_centred(top_window_of(
        [] { messagebox("Save the page?", " Save ", single_frame, button_yes | button_no); }));
    expect_golden("messagebox");
    static std::array<char, 20> answer{};
    expect_centred(top_window_of([] { inputbox("Name:", single_frame, answer.data(), 12); }));
    machine_.type("Ada");
    EXPECT_EQ(machine_.resume(), run_state::waiting);
    expect_golden("inputbox");
}

// A long prompt wraps into as many lines as the screen holds: more than the 19 of 25 rows.
TEST_P(large_mode, a_long_prompt_wraps_into_the_rows_of_the_mode) {
    static std::string prompt;
    prompt.clear();
    for (int i = 0; i < 1000; ++i) {
        prompt += "word ";
    }
    const bt::window_info box =
        top_window_of([] { messagebox(prompt.c_str(), " Long ", single_frame, button_ok); });
    EXPECT_EQ(box.bottom - box.top + 1, rows() - 2) << "the framed box fills the screen's height";
    // The prompt starts on the box's second row: its last line is on row rows() − 4.
    const std::string last_line =
        machine_.screen().text(rows() - 4, box.left, box.right - box.left + 1);
    EXPECT_NE(last_line.find("word"), std::string::npos) << last_line;
    expect_golden("messagebox_long");
}

TEST_P(large_mode, help_browser_is_centred) {
    const std::string file = (machine_.folder() / "HELP.TXT").string();
    std::ofstream(file) << "#Main\\\n;The only page.\n";
    expect_centred(top_window_of([] { helpbrowser("Main", "C:\\HELP.TXT"); }));
    expect_golden("help");
}

TEST_P(large_mode, menus_and_forms_keep_their_info_line_on_the_last_row) {
    static vmenu_structure menu[] = {{"-FFile", dummyfun, 1, 1, "Files"}, {""}};
    EXPECT_EQ(machine_.run([] { v_menu(menu, 3, 3); }), run_state::waiting);
    EXPECT_TRUE(has_bottom_info_line());
    EXPECT_EQ(machine_.screen().text(rows(), 1).find("Files") != std::string::npos, true);
    expect_golden("vmenu");

    static field_structure form[] = {{"Name", nullptr, "Your name", 1, 10, 1, 1},
                                     {nullptr, nullptr, nullptr, 0, 0, 0, 0}};
    EXPECT_EQ(machine_.run([] {
        field_make(form);
        field_input(form, 5, 5, 0x1F, 0x70, " Card ");
    }),
              run_state::waiting);
    EXPECT_TRUE(has_bottom_info_line());
    expect_golden("form");
    machine_.end_run();
    field_delete(form);
}

// Asked for beyond the far corner, the picker, and a pick list in a window there, stay on the
// screen with their frames on its last column and row.
TEST_P(large_mode, file_picker_and_pick_list_stay_inside_at_the_far_corner) {
    std::filesystem::create_directory(machine_.folder() / "ART");
    std::ofstream(machine_.folder() / "NOTES.TXT") << "notes";
    static std::array<char, xdir_path_size> path{};
    static char attr = 0;
    const bt::window_info picker =
        top_window_of([] { xdir(500, 500, "*.*", " Open ", path.data(), &attr); });
    EXPECT_EQ(picker.right, columns() - 1);
    EXPECT_EQ(picker.bottom, rows() - 1);
    expect_golden("file_picker");

    static const char* const names[] = {"alpha", "beta", "gamma", nullptr};
    const bt::window_info list = top_window_of([] {
        win_make(500, 500, 12, 3, single_frame, "", 0x1F, 0x1F);
        list_selection(names);
    });
    EXPECT_EQ(list.right, columns() - 1);
    EXPECT_EQ(list.bottom, rows() - 1);
    EXPECT_EQ(machine_.screen().text(rows() - 3, columns() - 12, 5), "alpha");
    expect_golden("pick_list");
}

// The prompt is written at the cursor by the console: on the last row of the mode it stays
// there, and the page scrolls at the mode's last row.
TEST_P(large_mode, critical_error_prompt_comes_on_the_last_row) {
    machine_.fail_disk(bt::disk_fault::not_ready, pc::dos_op::open, 1);
    EXPECT_EQ(machine_.run([this] {
        harderr(error_handler);
        gotoxy(1, rows());
        dos_fopen("C:\\DATA.TXT", "rb");
    }),
              run_state::waiting);
    EXPECT_EQ(machine_.screen().text(rows(), 1, 43), "Drive C: not ready - Abort, Retry, Ignore? ");
    expect_golden("critical_error");
}

INSTANTIATE_TEST_SUITE_P(sizes, large_mode,
                         ::testing::Values(pc::text_size{80, 50}, pc::text_size{132, 60}),
                         [](const auto& info) {
                             return std::to_string(info.param.columns) + "x" +
                                    std::to_string(info.param.rows);
                         });

// A window moved as far right and down as it goes ends in the corner of 132 × 50, frame and
// all, and is drawn there.
TEST(large_mode_windows, a_window_moves_to_the_far_corner_of_132_by_50) {
    bt::machine machine({.text_size = pc::text_size{132, 50}});
    const int handle = win_make(10, 10, 20, 5, single_frame, " Far ", 0x1F, 0x1E);
    win_print(handle, 1, 1, "corner");
    win_right(handle, 500);
    win_down(handle, 500);
    EXPECT_EQ(machine.windows().back(), (bt::window_info{handle, true, 112, 45, 131, 49}));
    const bt::screen shown = machine.screen();
    EXPECT_EQ(shown.ch(132, 50), 0xD9);
    EXPECT_EQ(shown.ch(111, 44), 0xDA);
    EXPECT_EQ(shown.text(45, 112, 6), "corner");
    // Where the window stood, the full screen shows again.
    EXPECT_EQ(shown.ch(11, 11), ' ');
}

} // namespace
