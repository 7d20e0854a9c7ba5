/*
 * Runs message boxes and an input box against scripted keys and checks what is on the screen while
 * they are open and after they close. A box blocks until its keys are used up and is gone when the
 * call returns, so the tests look at it from the callback that feed_keys runs before a key is
 * delivered. SetUp fills the screen with a known text and keeps a copy, which the tests compare
 * with the screen afterwards. For framed boxes, run() ties these steps together and returns a
 * snapshot in which the box was located by its corner characters.
 */
#include "b800/dialog/messagebox.h"

#include <cstring>

#include "b800/input/keys.h"
#include "dialog_fixture.h"

namespace b800::test {
namespace {

// The message box of n lines has its 60-column interior at columns 10-69 and rows
// 12 - (n + 4) / 2 … on the 80 × 25 screen.
struct box_view {
    int top = 0;    // first interior row, 0 when no box is shown
    int height = 0; // interior rows
    std::vector<std::string> rows;
    std::uint8_t frame_attr = 0;
    std::uint8_t interior_attr = 0;
    std::string title_row;
};

// For a string of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the first erase
// empties it. The second erase then needs its npos case, where it removes size() characters, which
// is none.
std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
    return s;
}

// Finds the box by the left corners of its frame in column 9, so it works only for boxes drawn
// with 0xDA and 0xC0 there. With corners in rows 8 and 15, top is 9 and height is 15 - 9 = 6.
// Without an upper corner the view stays at its defaults, with no rows.
box_view look_at_box() {
    box_view v;
    for (int r = 1; r <= 25; ++r) {
        if (char_at(9, r) == 0xDA) {
            v.top = r + 1;
        }
        if (char_at(9, r) == 0xC0 && v.top != 0) {
            v.height = r - v.top;
        }
    }
    if (v.top == 0) {
        return v;
    }
    for (int r = v.top; r < v.top + v.height; ++r) {
        v.rows.push_back(row_text(r, 10, 60));
    }
    v.frame_attr = attr_at(9, v.top);
    v.interior_attr = attr_at(10, v.top);
    // The title sits in the upper frame line, one row above the interior; 62 columns are the 60
    // inside plus both corners.
    v.title_row = row_text(v.top - 1, 9, 62);
    return v;
}

// The prompt lines a box shows: its rows 2 … height - 3, trimmed.
std::vector<std::string> shown_lines(const box_view& v) {
    std::vector<std::string> lines;
    // A box of n lines is n + 4 rows high, so i runs from 1 to n; a height of 4 gives no lines.
    for (int i = 1; i + 3 < v.height; ++i) {
        lines.push_back(trimmed(v.rows[i]));
    }
    return lines;
}

class messagebox_test : public dialog_test {
  protected:
    void SetUp() override {
        dialog_test::SetUp();
        for (int r = 1; r <= 25; ++r) {
            // Rows 1 to 25 get the letters b to z, one letter per row, so a row restored in the
            // wrong place shows up in the comparison.
            print(1, r, std::string(80, static_cast<char>('a' + r % 26)).c_str());
        }
        before_ = screen();
    }

    static std::string screen() {
        std::string s;
        for (int r = 1; r <= 25; ++r) {
            s += row_text(r);
        }
        return s;
    }

    // Runs `show` with `keys`, looking at the box before the first key.
    box_view run(const std::function<void()>& show, std::vector<std::uint16_t> keys) {
        box_view v;
        bool first = true;
        // The callback writes to the locals v and first, so show() has to run before this function
        // returns. Later keys leave the snapshot as it was.
        feed_keys(std::move(keys), [&] {
            if (first) {
                v = look_at_box();
                first = false;
            }
        });
        show();
        return v;
    }

    std::string before_;
};

TEST_F(messagebox_test, prompt_lines_are_centred_and_empty_lines_dropped) {
    // A writable array, because the call puts a terminator into it at the first line break.
    char prompt[] = "Save?\n\nReally?";
    int result = 0;
    const box_view v =
        run([&] { result = messagebox(prompt, " Save File ", "\xDA\xBF\xC0\xD9\xC4\xB3", 0x30); },
            {keys::right, keys::enter});
    EXPECT_EQ(result, 32);
    // Stops the test on another height, since the checks below index rows 0 to 5. Two lines give 2
    // + 4 = 6 rows, starting at 12 - 6 / 2 = 9.
    ASSERT_EQ(v.height, 6);
    EXPECT_EQ(v.top, 9);
    EXPECT_EQ(v.rows[1].substr(28, 5), "Save?");   // column 30 - 2 + 1 = 29
    EXPECT_EQ(v.rows[2].substr(27, 7), "Really?"); // column 28
    EXPECT_EQ(trimmed(v.rows[0]), "");
    EXPECT_EQ(trimmed(v.rows[3]), "");
    // The snapshot precedes the Right key, so YES is still the marked button here, while the
    // result above comes from the button to its right.
    EXPECT_EQ(v.rows[4].substr(21, 9), "\x10  YES  \x11");
    EXPECT_EQ(trimmed(v.rows[5]), "");
    EXPECT_EQ(v.frame_attr, 0x74);
    EXPECT_EQ(v.interior_attr, 0x7F);
    EXPECT_NE(v.title_row.find(" Save File "), std::string::npos);
    // Split in place: the prompt now ends after its first line.
    EXPECT_STREQ(prompt, "Save?");
    // The box is gone, the screen beneath restored, the button colours left set.
    EXPECT_EQ(screen(), before_);
    EXPECT_EQ(scr.normal, 0x74);
    EXPECT_EQ(scr.inverse, 0x31);
}

TEST_F(messagebox_test, the_number_of_lines_sets_the_height) {
    struct prompt_case {
        const char* prompt;
        std::vector<std::string> lines;
    };
    const std::vector<prompt_case> cases = {
        {"", {}},
        {"\n\n", {}},
        {"\nSave?\n", {"Save?"}},
        {"a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk", {"a", "b", "c", "d", "e", "f", "g", "h", "i"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompt);
        // A value set just before the call, so the check below shows that the box puts the current
        // attribute back.
        scr.current = 0x2A;
        const char* constant = c.prompt; // not writable: left as it is
        const box_view v =
            run([&] { messagebox(constant, "t", "\xDA\xBF\xC0\xD9\xC4\xB3", 1); }, {keys::enter});
        const int n = static_cast<int>(c.lines.size());
        EXPECT_EQ(v.height, n + 4);
        EXPECT_EQ(v.top, 12 - (n + 4) / 2);
        EXPECT_EQ(shown_lines(v), c.lines);
        EXPECT_EQ(trimmed(v.rows[n + 2]), "\x10 OK \x11");
        EXPECT_EQ(scr.current, 0x2A);
        EXPECT_EQ(screen(), before_);
    }
}

TEST_F(messagebox_test, lines_wider_than_the_box_wrap_between_words) {
    struct wrap_case {
        const char* name;
        std::string prompt;
        std::vector<std::string> lines;
    };
    const std::string w60(60, 'W');
    // 58 characters, so it fits in the 60 columns without a break.
    const std::string sixty_letters = "The page holds characters which ANSI art cannot show here.";
    const std::vector<wrap_case> cases = {
        {"a line of exactly 60 stays whole", w60, {w60}},
        {"a word longer than the line is broken",
         std::string(70, 'W'),
         {w60, std::string(10, 'W')}},
        {"the break comes after the last word that fits",
         "The page holds characters which ANSI art cannot show, so they are written as blanks.",
         {"The page holds characters which ANSI art cannot show, so",
          "they are written as blanks."}},
        {"a blank right at the edge is the break",
         std::string(60, 'a') + " bc",
         {std::string(60, 'a'), "bc"}},
        {"runs of blanks at the break are dropped",
         std::string(58, 'a') + "    bc",
         {std::string(58, 'a'), "bc"}},
        {"a long word after a short one moves whole when it fits",
         "ab " + std::string(59, 'c'),
         {"ab", std::string(59, 'c')}},
        {"each line wraps on its own",
         "Only the first 80 columns of the picture are taken; the rest is left out.\nShort.",
         {"Only the first 80 columns of the picture are taken; the rest", "is left out.",
          "Short."}},
        {"a line that fits is not touched", sixty_letters, {sixty_letters}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const box_view v =
            run([&] { messagebox(c.prompt.c_str(), "t", "\xDA\xBF\xC0\xD9\xC4\xB3", 1); },
                {keys::enter});
        const int n = static_cast<int>(c.lines.size());
        EXPECT_EQ(v.height, n + 4) << "the box grows by the wrapped rows";
        EXPECT_EQ(shown_lines(v), c.lines);
        EXPECT_EQ(trimmed(v.rows[n + 2]), "\x10 OK \x11");
        EXPECT_EQ(screen(), before_);
    }
}

TEST_F(messagebox_test, wrapped_lines_stay_inside_the_box_and_stop_where_the_screen_ends) {
    std::string line;
    // Without a frame there are no corners for look_at_box to find, so the row is read directly.
    // Columns 9 and 70 lie just outside the box and must still show the background, which is k in
    // row 10.
    feed_keys({keys::enter}, [&] {
        // No frame: two lines make the interior columns 10-69, rows 9-14; the lines on 10, 11.
        line = row_text(10, 9, 62);
    });
    messagebox(std::string(70, 'W').c_str(), "", "", 1);
    EXPECT_EQ(line, "k" + std::string(60, 'W') + "k");

    // Four words a row make 25 rows; 19 are shown, in a box that fills the screen's height.
    std::string many;
    // Each word takes 15 columns with its blank, so four fill a row of 60. This is a single prompt
    // line, so the limit of nine lines does not cut it; the screen does: 19 + 4 interior rows and
    // 2 frame rows make 25.
    for (int i = 0; i < 100; ++i) {
        many += "abcdefghijklmn ";
    }
    int shown_rows = 0;
    feed_keys({keys::enter}, [&] {
        for (int r = 1; r <= 25; ++r) {
            shown_rows += row_text(r, 10, 60).find("abcdefghijklmn") != std::string::npos;
        }
    });
    messagebox(many.c_str(), "t", "\xDA\xBF\xC0\xD9\xC4\xB3", 1);
    EXPECT_EQ(shown_rows, 19);
    EXPECT_EQ(screen(), before_);
}

TEST_F(messagebox_test, inputbox_places_the_field_below_the_prompt) {
    // Room for the 20 characters passed as the limit, plus the terminator.
    char str[21] = "old";
    std::uint8_t field_left = 0, field_right = 0, outside = 0;
    std::string prompt_row;
    feed_keys({keys::backspace, keys::backspace, keys::backspace, key('n'), key('e'), key('w'),
               keys::enter},
              [&] {
                  // Interior columns 27-52, rows 10-14; the field 21 columns from column 30.
                  prompt_row = row_text(11, 27, 26);
                  field_left = attr_at(30, 13);
                  field_right = attr_at(50, 13);
                  outside = attr_at(51, 13);
              });
    inputbox("Enter name", "\xDA\xBF\xC0\xD9\xC4\xB3", str, 20);
    EXPECT_STREQ(str, "new");
    // The ten letters are centred in 26 columns, with (26 - 10) / 2 = 8 blanks on each side.
    EXPECT_EQ(prompt_row, "        Enter name        ");
    EXPECT_EQ(field_left, 0x34);
    EXPECT_EQ(field_right, 0x34);
    // The field covers columns 30 to 50, so column 51 already has the colour of the box.
    EXPECT_EQ(outside, 0x1F);
    EXPECT_EQ(screen(), before_);

    // Esc drops the typed x, and the caller's buffer keeps its earlier text.
    feed_keys({key('x'), keys::esc}, [] {});
    inputbox("Enter name", "", str, 20);
    EXPECT_STREQ(str, "new");
}

} // namespace
} // namespace b800::test
