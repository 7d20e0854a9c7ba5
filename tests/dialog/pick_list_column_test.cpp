#include "b800/dialog/pick_list.h"

#include <cstdio>

#include "b800/input/keys.h"
#include "dialog_fixture.h"

namespace b800::test {
namespace {

constexpr int left = 21;
constexpr int top = 5;
constexpr std::uint8_t normal = 0x07;
constexpr std::uint8_t inverse = 0x70;

// What the list shows: the first row's entry, and the highlighted row and its entry.
struct view {
    std::string first;
    int row = 0; // 0: no row highlighted
    std::string highlighted;
};

class list_selection_test : public dialog_test {
  protected:
    void open_list(int height, std::vector<std::string> entries) {
        set_region(left, top, left + 19, top + height - 1);
        height_ = height;
        texts_ = std::move(entries);
        ptrs_.clear();
        for (const auto& t : texts_) {
            ptrs_.push_back(t.c_str());
        }
        ptrs_.push_back(nullptr);
        scr.normal = normal;
        scr.inverse = inverse;
    }

    static std::string trimmed(std::string s) {
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }

    view look() const {
        view v;
        v.first = trimmed(row_text(top, left, 20));
        for (int y = 1; y <= height_; ++y) {
            if (attr_at(left, top + y - 1) == inverse) {
                v.row = y;
                v.highlighted = trimmed(row_text(top + y - 1, left, 20));
            }
        }
        return v;
    }

    // Runs the list on `keys`, recording the view before each key.
    int run(std::vector<std::uint16_t> keys, std::vector<view>* views = nullptr) {
        feed_keys(std::move(keys), [this, views] {
            if (views != nullptr) {
                views->push_back(look());
            }
        });
        return list_selection(ptrs_.data());
    }

    static std::vector<std::string> numbered(int count) {
        std::vector<std::string> entries;
        for (int i = 0; i < count; ++i) {
            char name[24];
            std::snprintf(name, sizeof name, "entry %02d", i);
            entries.push_back(name);
        }
        return entries;
    }

    int height_ = 0;
    std::vector<std::string> texts_;
    std::vector<const char*> ptrs_;
};

TEST_F(list_selection_test, typing_searches_incrementally) {
    open_list(5, {"apple", "apricot", "banana", "  cherry"});
    std::vector<view> v;
    const int chosen = run({key('a'), key('p'), key('r'), key('x'), key('b'), keys::left, key('c'),
                            key('p'), key('A'), key('Q'), keys::enter},
                           &v);
    ASSERT_EQ(v.size(), 11u);
    const std::vector<std::string> expected = {
        "apple",    // before any key: the first entry
        "apple",    // a
        "apple",    // ap
        "apricot",  // apr
        "apricot",  // aprx: no entry, the search ends
        "banana",   // b starts a new search
        "banana",   // Left ends it
        "  cherry", // c: found by its first non-blank
        "  cherry", // cp: none, the search ends
        "apple",    // A starts a new one, case ignored
        "apple",    // Q: no entry begins with it
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(v[i].highlighted, expected[i]) << "after " << i << " keys";
    }
    EXPECT_EQ(chosen, 0);
}

TEST_F(list_selection_test, a_hit_off_the_page_keeps_the_highlighted_row) {
    auto entries = numbered(30);
    entries[25] = "zebra";
    entries[2] = "kiwi";
    open_list(10, entries);
    std::vector<view> v;
    run({keys::down, keys::down, key('z'), keys::down, keys::down, key('k'), keys::esc}, &v);
    EXPECT_EQ(v[3].first, "entry 23"); // zebra on row 3, as the highlight was
    EXPECT_EQ(v[3].row, 3);
    EXPECT_EQ(v[3].highlighted, "zebra");
    // The highlight went on to row 5; kiwi (entry 2) lies above the page: top = 2 - 4 < 0.
    EXPECT_EQ(v[5].row, 5);
    EXPECT_EQ(v[6].first, "entry 00");
    EXPECT_EQ(v[6].highlighted, "kiwi");
    EXPECT_EQ(v[6].row, 3);
}

TEST_F(list_selection_test, a_hit_above_the_page_lands_four_rows_up) {
    auto entries = numbered(30);
    entries[12] = "kiwi";
    open_list(10, entries);
    std::vector<view> v;
    // Down 24 times: page 15 … 24, highlight on row 10; Up 5 times: row 5, entry 19.
    std::vector<std::uint16_t> keys(24, keys::down);
    keys.insert(keys.end(), 5, keys::up);
    keys.push_back(key('k'));
    keys.push_back(keys::enter);
    EXPECT_EQ(run(keys, &v), 12);
    EXPECT_EQ(v[29].row, 5);
    EXPECT_EQ(v[29].first, "entry 15");
    EXPECT_EQ(v[30].first, "entry 08"); // 12 - 4
    EXPECT_EQ(v[30].row, 5);
}

TEST_F(list_selection_test, pages_move_by_the_window_height) {
    open_list(10, numbered(25));
    std::vector<view> v;
    const int chosen = run({keys::down, keys::down, keys::pgdn, keys::pgdn, keys::pgdn, keys::pgdn,
                            keys::pgup, keys::pgup, keys::pgup, keys::enter},
                           &v);
    ASSERT_EQ(v.size(), 10u);
    auto expect = [&](int i, const char* first, int row, const char* highlighted) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v[i].first, first);
        EXPECT_EQ(v[i].row, row);
        EXPECT_EQ(v[i].highlighted, highlighted);
    };
    expect(3, "entry 10", 3, "entry 12");
    expect(4, "entry 20", 3, "entry 22");
    expect(5, "entry 24", 1, "entry 24"); // the last entry alone
    expect(6, "entry 24", 1, "entry 24"); // PgDn at the last entry: nothing
    expect(7, "entry 14", 1, "entry 14");
    expect(8, "entry 04", 1, "entry 04");
    expect(9, "entry 00", 1, "entry 00"); // past the start: the first page, same row
    EXPECT_EQ(chosen, 0);
}

TEST_F(list_selection_test, moving_past_the_edges_scrolls_one_row) {
    open_list(3, numbered(5));
    std::vector<view> v;
    EXPECT_EQ(run({keys::up, keys::down, keys::down, keys::down, keys::down, keys::down, keys::up,
                   keys::up, keys::up, keys::enter},
                  &v),
              1);
    EXPECT_EQ(v[1].highlighted, "entry 00"); // Up on the first entry: nothing
    EXPECT_EQ(v[4].first, "entry 01");       // Down from the bottom row scrolled
    EXPECT_EQ(v[4].row, 3);
    EXPECT_EQ(v[5].first, "entry 02");
    EXPECT_EQ(v[6].highlighted, "entry 04"); // Down on the last entry: nothing
    EXPECT_EQ(v[9].first, "entry 01");       // Up from row 1 scrolled back
    EXPECT_EQ(v[9].row, 1);
    EXPECT_EQ(row_text(top + 1, left, 8), "entry 02");
    EXPECT_EQ(attr_at(left, top + 1), normal);
}

TEST_F(list_selection_test, esc_cancels_and_restores_cursor_and_attribute) {
    open_list(5, numbered(3));
    set_cursor(0, 7);
    scr.current = 0x1E;
    EXPECT_EQ(run({keys::down, keys::esc}), -1);
    EXPECT_EQ(hardware_cursor().start, 0);
    EXPECT_EQ(hardware_cursor().end, 7);
    EXPECT_EQ(scr.current, normal);
    EXPECT_EQ(run({keys::down, 0x320D}), 1); // Ctrl-M is Enter
}

TEST_F(list_selection_test, wide_entries_stay_on_their_row) {
    open_list(3, {std::string(30, 'w'), "short"});
    EXPECT_EQ(run({keys::enter}), 0);
    EXPECT_EQ(row_text(top, left, 21), std::string(20, 'w') + " ");
    EXPECT_EQ(row_text(top + 1, left, 5), "short");
}

TEST_F(list_selection_test, an_empty_list_returns_at_once) {
    open_list(3, {});
    EXPECT_EQ(list_selection(ptrs_.data()), -1); // no key queued: reading one would throw
}

} // namespace
} // namespace b800::test
