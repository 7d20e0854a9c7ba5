#include "b800/dialog/button.h"

#include "b800/input/keys.h"
#include "dialog_fixture.h"

namespace b800::test {
namespace {

// A 60-column window at columns 11-70, rows 5-10, as the message box makes.
class button_row : public dialog_test {
  protected:
    void SetUp() override {
        dialog_test::SetUp();
        set_region(11, 5, 70, 10, 0x7F);
        cls();
    }
    // The row's text from the window's first column, as the screen shows it.
    static std::string row(int y) { return row_text(4 + y, 11, 60); }
};

TEST_F(button_row, yes_and_no_are_laid_out_centred_with_yes_highlighted) {
    std::string shown;
    feed_keys({keys::enter}, [&] { shown = row(3); });
    EXPECT_EQ(button(3, button_yes | button_no), 16);
    // YES at window columns 22-30, NO at 33-40.
    EXPECT_EQ(shown.substr(21, 9), "\x10  YES  \x11");
    EXPECT_EQ(shown.substr(32, 8), "   NO   ");
    EXPECT_EQ(attr_at(10 + 22, 7), 0x31);
    EXPECT_EQ(attr_at(10 + 30, 7), 0x31);
    EXPECT_EQ(attr_at(10 + 33, 7), 0x74);
    EXPECT_EQ(attr_at(10 + 31, 7), 0x7F); // the gap keeps the window's colour
    EXPECT_EQ(scr.normal, 0x74);
    EXPECT_EQ(scr.inverse, 0x31);
    EXPECT_EQ(hardware_cursor().start, 16); // hidden
}

TEST_F(button_row, left_and_right_wrap_around_the_row) {
    std::vector<std::string> shown;
    feed_keys({keys::right, keys::right, keys::left, keys::enter},
              [&] { shown.push_back(row(3).substr(21, 19)); });
    EXPECT_EQ(button(3, 0x30), 32);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], "\x10  YES  \x11     NO   ");
    EXPECT_EQ(shown[1], "   YES     \x10  NO  \x11");
    EXPECT_EQ(shown[2], "\x10  YES  \x11     NO   ");
    EXPECT_EQ(shown[3], "   YES     \x10  NO  \x11");
}

struct key_case {
    unsigned char type;
    std::vector<std::uint16_t> keys;
    int result;
};

TEST_F(button_row, enter_confirms_the_highlighted_button_and_y_n_choose_yes_no) {
    const std::vector<key_case> cases = {
        {0x30, {keys::enter}, 16},
        {0x30, {keys::right, keys::enter}, 32},
        {0x30, {keys::left, keys::enter}, 32},
        {0x30, {keys::right, key('Y')}, 16},
        {0x30, {key('N')}, 32},
        {0x30, {keys::right, key('y')}, 16},
        {0x30, {key('n')}, 32},
        {0x30, {keys::right, key('n')}, 32},
        {0x32, {keys::right, keys::right, key('Y')}, 16}, // from CANCEL
        {0x12, {key('N')}, 16},                           // no NO: the highlighted YES
        {0x22, {keys::right, key('y')}, 2},               // no YES: the highlighted CANCEL
        {0x01, {key('n')}, 1},
        {0x30, {0x320D}, 16}, // Ctrl-M is Enter's character
        {0x30, {keys::esc, keys::tab, key('x'), keys::up, keys::enter}, 16},
        {0x80, {keys::enter}, 128},
        {0x01, {keys::enter}, 1},
        {0x02, {keys::enter}, 2},
        {0x04, {keys::enter}, 4},
        {0x40, {keys::enter}, 64},
        {0x88, {keys::right, keys::enter}, 128},
        {0xFF, {keys::left, keys::enter}, 64}, // ABORT is the last of the row
        {0xFF, {keys::right, keys::right, keys::enter}, 16},
        {0x08, {keys::right, keys::enter}, 0},
        {0x00, {keys::enter}, 0},
    };
    for (const key_case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "type " << int(c.type) << ", " << c.keys.size() << " keys");
        feed_keys(c.keys, [] {});
        EXPECT_EQ(button(3, c.type), c.result);
        EXPECT_EQ(keys_left(), 0u);
    }
}

TEST_F(button_row, buttons_appear_in_table_order_not_bit_order) {
    feed_keys({keys::enter}, [] {});
    button(2, 0x80 | 0x02 | 0x01 | 0x40);
    // S = 10 + 8 + 10 + 9 = 37, so SAVE starts at 30 - 18 + 2 = 14.
    EXPECT_EQ(row(2).substr(13, 35), "\x10 SAVE \x11    OK     CANCEL    ABORT ");
}

TEST_F(button_row, a_row_wider_than_the_window_is_cut_not_wrapped) {
    const std::string below = row(4);
    feed_keys({keys::enter}, [] {});
    button(3, 0xFF); // S = 67 in 60 columns
    // SAVE would start at column 30 - 33 + 2 = -1: it is shown from column 1.
    EXPECT_EQ(row(3).substr(0, 14), "\x10 SAVE \x11  OK  ");
    EXPECT_EQ(row(3).substr(56, 4), " ABO");
    EXPECT_EQ(row(4), below);
    EXPECT_EQ(row_text(4), std::string(80, ' ')); // the row above the window: nothing scrolled
}

TEST_F(button_row, no_button_selected_draws_nothing) {
    const std::string before = row(3);
    feed_keys({keys::right, keys::enter}, [] {});
    EXPECT_EQ(button(3, 0x08), 0);
    EXPECT_EQ(row(3), before);
}

} // namespace
} // namespace b800::test
