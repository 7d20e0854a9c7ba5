// Random sequences of window operations, checked after every step against a plain model: each
// open window owns its cells; a repaint shows them painted bottom first, raising a window paints
// it alone over the screen, and output into a covered window shows only at the next repaint.
#include <algorithm>
#include <cstring>
#include <random>
#include <sstream>
#include <string>

#include "window_fixture.h"

namespace b800::test {
namespace {

// A screen image holds the same pairs: cell i is byte 2 * i for the character and byte 2 * i + 1
// for the attribute.
struct cell {
    std::uint8_t ch;
    std::uint8_t attr;
};

// The margins give the interior in 1-based screen coordinates, while cells also holds the frame;
// the outer_ methods widen the interior by f() on each side. The defaults describe the unframed
// full screen. Position and contents are separate, so moving a window changes its margins and
// leaves cells alone.
struct model_window {
    int handle = 0;
    bool framed = false;
    int top = 1, bottom = 25, left = 1, right = 80; // interior
    std::uint8_t attribute = 0;
    std::vector<cell> cells; // outer rectangle, row after row

    int f() const { return framed ? 1 : 0; }
    int outer_top() const { return top - f(); }
    int outer_left() const { return left - f(); }
    int outer_width() const { return right - left + 1 + 2 * f(); }
    int outer_height() const { return bottom - top + 1 + 2 * f(); }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    // Interior cell (x, y), 1-based.
    cell& at(int x, int y) { return cells[(y - 1 + f()) * outer_width() + x - 1 + f()]; }
};

// draw_frame_cells reads these as top left, top right, bottom left, bottom right, horizontal edge,
// vertical edge. The six different letters of the last one reveal swapped corners or edges.
const char* const frame_strings[] = {single_frame, "\xC9\xBB\xC8\xBC\xCD\xBA", "abcdef"};
// The null and the empty title both leave the top edge bare. The last one has 32 characters, so it
// fits some of the random widths and is left out in narrower windows.
const char* const titles[] = {nullptr, "", "T", "Title", "A rather long title for a window"};

// stack_ runs from bottom to top, with the full screen, handle 0, fixed at position 0. screen_
// depends on history and cannot be derived from stack_: make, pop_top and output to the top window
// paint over it, while remove, move, redraw_all and an insert below the top rebuild it. Text
// printed into a covered window therefore sits in its cells but not in screen_ until such a
// rebuild. Using paint_all where paint_over stands would show it too early.
class reference_model {
  public:
    // The starting contents and attributes are read from the live display and scr, so the model
    // has to be built after the fixture's setup and before the first operation. The 2000 cells are
    // 25 rows of 80.
    reference_model() {
        model_window full;
        full.attribute = scr.normal;
        const std::uint8_t* screen = display_memory();
        for (int i = 0; i < 2000; ++i) {
            full.cells.push_back({screen[i * 2], screen[i * 2 + 1]});
        }
        stack_.push_back(full);
        screen_ = paint_all();
        // Handle 0 belongs to the full screen, which leaves 1 to 15. The front of free_ is the
        // next handle given out.
        for (int h = 1; h < 16; ++h) {
            free_.push_back(h);
        }
        current_ = scr.current;
    }

    // Operations as the window manager is to perform them. `starved` means the save buffer
    // of the window on top cannot be obtained.
    int make(int x, int y, int width, int height, const char* array, const char* title,
             std::uint8_t frame_attr, std::uint8_t win_attr, bool starved) {
        // Sixteen entries are the full screen plus 15 windows, so past this test free_ has a
        // handle to give. A refusal comes before any state changes.
        if (stack_.size() == 16 || starved) {
            return -1;
        }
        model_window win;
        win.framed = array[0] != '\0';
        const int f = win.f();
        // The size is limited before the window is shifted back onto the screen, so the shift
        // cannot push x or y below 1 + f. Example: framed, x 75, width 10 would put the right
        // frame in column 85; x becomes 70, the interior ends at 79 and the frame at 80.
        width = std::max(width, 1);
        height = std::max(height, 1);
        x = std::max(x, 1 + f);
        y = std::max(y, 1 + f);
        width = std::min(width, 80 - 2 * f);
        height = std::min(height, 25 - 2 * f);
        if (x + width - 1 + f > 80) {
            x = 80 - f - width + 1;
        }
        if (y + height - 1 + f > 25) {
            y = 25 - f - height + 1;
        }
        win.handle = free_.front();
        free_.erase(free_.begin());
        win.top = y;
        win.bottom = y + height - 1;
        win.left = x;
        win.right = x + width - 1;
        win.attribute = win_attr;
        win.cells.assign(win.outer_width() * win.outer_height(), {' ', win_attr});
        if (win.framed) {
            draw_frame_cells(win, array, title, frame_attr);
        }
        // Opening a window also selects its attribute for later printing. Removing, raising or
        // inserting a window leaves current_ alone, and set_attr changes only the window's fill
        // attribute.
        current_ = win_attr;
        stack_.push_back(win);
        paint_over(stack_.back());
        return win.handle;
    }

    // There is no starved parameter because a deletion is expected to succeed even while
    // allocations fail. The handle returns to the front of free_, so the next make reuses it:
    // deleting 3 with {5, 6} free gives {3, 5, 6}.
    void remove(int handle) {
        const int p = position(handle);
        if (handle == 0 || p < 0) {
            return;
        }
        stack_.erase(stack_.begin() + p);
        free_.insert(free_.begin(), handle);
        screen_ = paint_all();
    }

    // The window losing the top needs a save buffer, so starved cancels the whole operation. Only
    // the raised window is painted; the rest of screen_ keeps what it showed, even where covered
    // windows have newer contents.
    void pop_top(int handle, bool starved) {
        const int p = position(handle);
        if (handle == 0 || p < 0 || p == top_position() || starved) {
            return;
        }
        move_in_stack(p, top_position());
        paint_over(stack_.back());
    }

    // Valid positions run from 1 to the top, since 0 is kept for the full screen. A request for
    // the top goes through pop_top and so paints one window, whereas other positions repaint
    // everything. Here starved cancels the insert even if the top window would stay the same.
    void insert(int handle, int where, bool starved) {
        if (handle <= 0 || handle > 15 || where < 1 || where > top_position()) {
            return;
        }
        if (where == top_position()) {
            pop_top(handle, starved);
            return;
        }
        const int p = position(handle);
        if (p < 0 || p == where || starved) {
            return;
        }
        move_in_stack(p, where);
        screen_ = paint_all();
    }

    // dr, dc: the direction, one of them ±1.
    void move(int handle, int amount, int dr, int dc, bool starved) {
        const int p = position(handle);
        if (p < 0 || amount < 0) {
            return;
        }
        model_window& win = stack_[p];
        const int outer_bottom = win.outer_top() + win.outer_height() - 1;
        const int outer_right = win.outer_left() + win.outer_width() - 1;
        // Room is measured from the outer rectangle, so the frame stays on the screen too. A
        // framed window with interior left 11 has its frame in column 10 and room 9: moving it
        // left by 30 puts the interior at column 2. The full screen has room 0 in every direction
        // and never moves.
        const int room = dr < 0   ? win.outer_top() - 1
                         : dr > 0 ? 25 - outer_bottom
                         : dc < 0 ? win.outer_left() - 1
                                  : 80 - outer_right;
        if (room <= 0 || starved) {
            return;
        }
        // An amount of 0 gets here when there is room and still causes a full repaint, which can
        // bring pending output of covered windows to the screen.
        const int by = std::min(amount, room);
        win.top += dr * by;
        win.bottom += dr * by;
        win.left += dc * by;
        win.right += dc * by;
        screen_ = paint_all();
    }

    // print from (x, y) inside the interior: wraps at the right margin, scrolls at the bottom.
    void print(int handle, int x, int y, const std::string& text) {
        model_window& win = window(handle);
        int c = x;
        int r = y;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // The wrap waits until another character is due, so text ending exactly in the last
            // cell does not scroll. In a 10 by 3 interior, 14 characters from (9, 3) put 2 on the
            // last row, scroll, put 10, scroll again and put 2.
            if (c > win.width()) {
                c = 1;
                ++r;
                if (r > win.height()) {
                    scroll_up(handle, 1);
                    r = win.height();
                }
            }
            // Characters take current_, while the blanks a scroll brings in take the window's own
            // attribute. The reference win stays valid across scroll_up, which does not change
            // stack_.
            win.at(c, r) = {static_cast<std::uint8_t>(text[i]), current_};
            ++c;
        }
        show_if_active(win);
    }

    // Scrolling by the full height leaves no source row for any line, so the whole interior
    // becomes blanks in the fill attribute.
    void cls(int handle) { scroll_up(handle, window(handle).height()); }

    // Rows are filled from the top down so that each source row is read before it is overwritten.
    // If lines reaches or exceeds the height, everything turns blank.
    void scroll_up(int handle, int lines) {
        model_window& win = window(handle);
        for (int y = 1; y <= win.height(); ++y) {
            for (int x = 1; x <= win.width(); ++x) {
                win.at(x, y) =
                    y + lines <= win.height() ? win.at(x, y + lines) : cell{' ', win.attribute};
            }
        }
        show_if_active(win);
    }

    void scroll_down(int handle, int lines) {
        model_window& win = window(handle);
        for (int y = win.height(); y >= 1; --y) {
            for (int x = 1; x <= win.width(); ++x) {
                win.at(x, y) = y - lines >= 1 ? win.at(x, y - lines) : cell{' ', win.attribute};
            }
        }
        show_if_active(win);
    }

    void set_attr(int handle, std::uint8_t attribute) { window(handle).attribute = attribute; }
    void redraw_all() { screen_ = paint_all(); }

    // Checks of the toolkit's state against the model.
    ::testing::AssertionResult matches(std::int64_t blocks_held) const {
        // The first difference found is reported. The order counts: scr.ptr is known to equal
        // top_position() before it is used to index scr.list.
        const screen_image& expected = screen_;
        const screen_image actual = take_screen();
        for (int i = 0; i < 2000; ++i) {
            if (expected[i * 2] != actual[i * 2] || expected[i * 2 + 1] != actual[i * 2 + 1]) {
                return ::testing::AssertionFailure()
                       << "cell column " << i % 80 + 1 << " row " << i / 80 + 1 << ": expected "
                       << cell_text(expected, i) << ", found " << cell_text(actual, i);
            }
        }
        if (scr.ptr != top_position()) {
            return ::testing::AssertionFailure() << "scr.ptr " << scr.ptr;
        }
        for (int i = 0; i <= top_position(); ++i) {
            if (scr.list[i] != stack_[i].handle) {
                return ::testing::AssertionFailure() << "stack position " << i;
            }
        }
        // scr.list holds the open handles up to scr.ptr and the free ones right behind them. With
        // two windows open, scr.ptr is 2 and the next handle to be given out is in scr.list[3].
        for (std::size_t i = 0; i < free_.size(); ++i) {
            if (scr.list[scr.ptr + 1 + i] != free_[i]) {
                return ::testing::AssertionFailure() << "free handle order at " << i;
            }
        }
        const model_window& top = stack_.back();
        if (scr.active != top.handle) {
            return ::testing::AssertionFailure() << "active " << scr.active;
        }
        if (active_region() != margins{top.top, top.bottom, top.left, top.right}) {
            return ::testing::AssertionFailure() << "margins of the active region";
        }
        // Exactly the covered windows hold a save buffer, the full screen included once something
        // lies above it. The top window has none, as its contents are on the display.
        for (const model_window& win : stack_) {
            const bool covered = win.handle != top.handle;
            if (margins_of(win.handle) != margins{win.top, win.bottom, win.left, win.right} ||
                w[win.handle].frame != win.f() || (w[win.handle].buffer != nullptr) != covered) {
                return ::testing::AssertionFailure() << "entry of window " << win.handle;
            }
        }
        for (int h : free_) {
            if (w[h].buffer != nullptr) {
                return ::testing::AssertionFailure() << "free handle " << h << " holds a buffer";
            }
        }
        // The count finds a block that was allocated and is no longer referenced, which the
        // pointer checks above cannot see.
        if (blocks_held != top_position()) {
            return ::testing::AssertionFailure()
                   << blocks_held << " blocks held for " << top_position() << " covered windows";
        }
        if (scr.current != current_ || scr.update != 1 || scr.buffer != display_memory() ||
            scr.rows != 25 || scr.columns != 80) {
            return ::testing::AssertionFailure() << "screen state fields";
        }
        // The hardware cursor shows the active window's recorded cursor.
        const window_structure& a = w[scr.active];
        const auto hw = hardware_cursor();
        // The recorded cursor is relative to the interior, so it is converted and then held inside
        // the margins. With margins 11 to 20, an x of 11 would mean column 21 and is expected at
        // 20.
        const int col = std::clamp(a.x + scr.left - 1, int{scr.left}, int{scr.right});
        const int row = std::clamp(a.y + scr.top - 1, int{scr.top}, int{scr.bottom});
        if (hw.col != col || hw.row != row || hw.start != a.start || hw.end != a.end) {
            return ::testing::AssertionFailure() << "hardware cursor";
        }
        return ::testing::AssertionSuccess();
    }

    int top_position() const { return static_cast<int>(stack_.size()) - 1; }
    int handle_at(int p) const { return stack_[p].handle; }
    bool is_open(int handle) const { return position(handle) >= 0; }
    const model_window& window_of(int handle) const { return stack_[position(handle)]; }

  private:
    static std::string cell_text(const screen_image& s, int i) {
        std::ostringstream out;
        out << std::hex << int{s[i * 2]} << "/" << int{s[i * 2 + 1]};
        return out.str();
    }

    int position(int handle) const {
        for (std::size_t i = 0; i < stack_.size(); ++i) {
            if (stack_[i].handle == handle) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // The handle must be open, because position() returns -1 for others and that would index
    // before the first entry.
    model_window& window(int handle) { return stack_[position(handle)]; }

    // The target index counts after the erase: taking {0, 1, 2, 3} from 3 to 1 gives {0, 3, 1, 2},
    // and from 1 to 3 gives {0, 2, 3, 1}. The copy is needed because erase destroys or overwrites
    // the original entry.
    void move_in_stack(int from, int to) {
        model_window win = stack_[from];
        stack_.erase(stack_.begin() + from);
        stack_.insert(stack_.begin() + to, win);
    }

    // Needs a framed window whose cells are already sized. Columns and rows in put are 0-based
    // within the outer rectangle, so column 1 is the first interior column.
    static void draw_frame_cells(model_window& win, const char* array, const char* title,
                                 std::uint8_t attr) {
        const int ow = win.outer_width();
        const int oh = win.outer_height();
        auto put = [&](int c, int r, char ch) {
            win.cells[r * ow + c] = {static_cast<std::uint8_t>(ch), attr};
        };
        for (int c = 1; c < ow - 1; ++c) {
            put(c, 0, array[4]);
            put(c, oh - 1, array[4]);
        }
        for (int r = 1; r < oh - 1; ++r) {
            put(0, r, array[5]);
            put(ow - 1, r, array[5]);
        }
        put(0, 0, array[0]);
        put(ow - 1, 0, array[1]);
        put(0, oh - 1, array[2]);
        put(ow - 1, oh - 1, array[3]);
        const int width = win.width();
        // A title wider than the interior is dropped whole, not cut. One that fits replaces part
        // of the top edge: width 10 and length 5 start at 5 - 2 + 1 = 4 and fill columns 4 to 8,
        // clear of both corners.
        if (title != nullptr && static_cast<int>(std::strlen(title)) <= width) {
            const int length = static_cast<int>(std::strlen(title));
            for (int i = 0; i < length; ++i) {
                put(width / 2 - length / 2 + 1 + i, 0, title[i]);
            }
        }
    }

    // The outer rectangle must lie wholly on the screen, which the limits in make and move ensure;
    // there is no clipping here. An outer corner at row 5, column 10 starts at byte (4 * 80 + 9) *
    // 2 = 658.
    static void paint(screen_image& s, const model_window& win) {
        for (int r = 0; r < win.outer_height(); ++r) {
            for (int c = 0; c < win.outer_width(); ++c) {
                const cell& from = win.cells[r * win.outer_width() + c];
                const int at = ((win.outer_top() - 1 + r) * 80 + win.outer_left() - 1 + c) * 2;
                s[at] = from.ch;
                s[at + 1] = from.attr;
            }
        }
    }
    // Later entries overwrite earlier ones, which gives the stacking order. The full screen comes
    // first and fills all 4000 bytes.
    screen_image paint_all() const {
        screen_image s(4000);
        for (const model_window& win : stack_) {
            paint(s, win);
        }
        return s;
    }
    void paint_over(const model_window& win) { paint(screen_, win); }
    // The active window lives on the screen: what is written into it shows at once.
    void show_if_active(const model_window& win) {
        if (win.handle == stack_.back().handle) {
            paint_over(win);
        }
    }

    std::vector<model_window> stack_;
    std::vector<int> free_;
    screen_image screen_;
    std::uint8_t current_ = 0;
};

// Drives the toolkit and the model with the same random operations.
class random_run {
  public:
    explicit random_run(std::uint32_t seed) : rng_(seed) {}

    // Performs one random operation on both and returns what it was.
    std::string step(reference_model& model) {
        std::ostringstream op;
        // Now and then the allocations of the next operation fail.
        const int failures = pick(8) == 0 ? 1 + pick(3) : 0;
        // About one step in eight is starved, with one to three failing allocations.
        const bool starved = failures > 0;
        // Called directly before the toolkit call it is meant for. The printing, clearing,
        // scrolling and attribute cases leave it out, as their model methods know no failure.
        auto starve = [&] { pc::heap_fail_next(failures); };
        switch (pick(12)) {
        case 0:
        case 1: {
            const bool framed = pick(3) != 0;
            const char* array = framed ? frame_strings[pick(3)] : "";
            const char* title = titles[pick(5)];
            // A quarter of the new windows get positions and sizes that may be zero, negative or
            // beyond the screen, to exercise the limits in make.
            const bool far_out = pick(4) == 0;
            const int x = far_out ? range(-5, 90) : range(1, 70);
            const int y = far_out ? range(-5, 30) : range(1, 22);
            const int width = far_out ? range(-2, 90) : range(1, 40);
            const int height = far_out ? range(-2, 30) : range(1, 12);
            const auto frame_attr = static_cast<std::uint8_t>(pick(256));
            const auto win_attr = static_cast<std::uint8_t>(pick(256));
            op << "win_make(" << x << ", " << y << ", " << width << ", " << height
               << (framed ? ", framed" : ", plain") << (starved ? ") starved" : ")");
            starve();
            const int got = win_make(x, y, width, height, array, title, frame_attr, win_attr);
            const int expected =
                model.make(x, y, width, height, array, title, frame_attr, win_attr, starved);
            if (got != expected) {
                op << " returned " << got << ", expected " << expected;
                mismatch_ = true;
            }
            break;
        }
        case 2:
        case 3: {
            const int handle = any_handle(model);
            op << "win_delete(" << handle << (starved ? ") starved" : ")");
            starve();
            win_delete(handle);
            model.remove(handle);
            break;
        }
        case 4: {
            const int handle = any_handle(model);
            op << "win_pop_top(" << handle << (starved ? ") starved" : ")");
            starve();
            win_pop_top(handle);
            model.pop_top(handle, starved);
            break;
        }
        case 5: {
            const int handle = any_handle(model);
            // The range goes one below position 0 and one above the top, so refused positions
            // occur as well.
            const int where = range(-1, model.top_position() + 1);
            op << "win_insert(" << handle << ", " << where << (starved ? ") starved" : ")");
            starve();
            win_insert(handle, where);
            model.insert(handle, where, starved);
            break;
        }
        case 6: {
            const int handle = any_handle(model);
            const int amount = range(-2, 30);
            const int direction = pick(4);
            // The three tables share one index: direction 2 is win_left with dr 0 and dc -1.
            // Reordering one of them means reordering all.
            static void (*const moves[])(int, int) = {win_up, win_down, win_left, win_right};
            static const int dr[] = {-1, 1, 0, 0};
            static const int dc[] = {0, 0, -1, 1};
            op << "move " << direction << " of " << handle << " by " << amount
               << (starved ? " starved" : "");
            starve();
            moves[direction](handle, amount);
            model.move(handle, amount, dr[direction], dc[direction], starved);
            break;
        }
        case 7:
        case 8: {
            const int handle = open_handle(model);
            const auto& win = model.window_of(handle);
            const int x = range(1, win.width());
            const int y = range(1, win.height());
            // Lengths run from 0 to twice the width, enough for two wraps. The characters contain
            // no zero byte, so c_str() ends where the model's string does, and no control codes.
            std::string text(static_cast<std::size_t>(pick(2 * win.width() + 1)), ' ');
            for (char& c : text) {
                c = static_cast<char>(range(0x20, 0x7E));
            }
            op << "win_print(" << handle << ", " << x << ", " << y << ", " << text.size()
               << " chars)";
            win_print(handle, x, y, text.c_str());
            model.print(handle, x, y, text);
            break;
        }
        case 9: {
            const int handle = open_handle(model);
            op << "win_cls(" << handle << ")";
            win_cls(handle);
            model.cls(handle);
            break;
        }
        case 10: {
            const int handle = open_handle(model);
            const int lines = range(1, 4);
            const bool up = pick(2) == 0;
            op << (up ? "win_scroll_up(" : "win_scroll_down(") << handle << ", " << lines << ")";
            if (up) {
                win_scroll_up(handle, lines);
                model.scroll_up(handle, lines);
            } else {
                win_scroll_down(handle, lines);
                model.scroll_down(handle, lines);
            }
            break;
        }
        default: {
            const int handle = open_handle(model);
            const auto attr = static_cast<std::uint8_t>(pick(256));
            op << "win_set_attr(" << handle << ", " << int{attr} << ") and win_redraw_all";
            win_set_attr(handle, attr);
            model.set_attr(handle, attr);
            // The redraw makes earlier output into covered windows visible, so it is compared with
            // the model here.
            win_redraw_all();
            model.redraw_all();
            break;
        }
        }
        // A call that allocates less than expected, or nothing, would otherwise leave failures
        // pending for the next step.
        pc::heap_fail_next(0);
        return op.str();
    }

    bool mismatch() const { return mismatch_; }

  private:
    // Taking the remainder of mt19937 output, whose sequence the standard fixes, makes a seed
    // repeat the same numbers with any library. n must be positive.
    int pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
    int range(int lo, int hi) { return lo + pick(hi - lo + 1); }

    // Mostly open windows, sometimes a free handle or the full screen.
    int any_handle(const reference_model& model) {
        // The range 0 to 15 can hit closed handles, which the toolkit and the model must both
        // ignore.
        return pick(5) == 0 ? range(0, 15) : open_handle(model);
    }
    int open_handle(const reference_model& model) {
        return model.handle_at(pick(model.top_position() + 1));
    }

    std::mt19937 rng_;
    bool mismatch_ = false;
};

class window_model : public window_test {};

// Stopping at the first difference matters, since later steps would start from diverged states.
// The return value is checked before the state because its message already holds both values.
TEST_F(window_model, random_operations_agree_with_the_model) {
    constexpr int steps = 400;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        // GoogleTest calls SetUp once per test, so the loop repeats it for each seed, ahead of the
        // model that reads the screen.
        SetUp();
        reference_model model;
        random_run run(seed);
        for (int step = 0; step < steps; ++step) {
            const std::string op = run.step(model);
            ASSERT_FALSE(run.mismatch()) << "seed " << seed << " step " << step << ": " << op;
            ASSERT_TRUE(model.matches(blocks_held()))
                << "seed " << seed << " step " << step << ": " << op;
        }
    }
}

} // namespace
} // namespace b800::test
