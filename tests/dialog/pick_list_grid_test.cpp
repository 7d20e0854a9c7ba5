#include <cstdio>

#include "b800/dialog/pick_list.h"
#include "b800/input/keys.h"
#include "dialog_fixture.h"

namespace b800::test {
namespace {

constexpr std::uint8_t normal = 0x07;
constexpr std::uint8_t inverse = 0x70;

// A 60 × 15 window at columns 11-70, rows 6-20: exactly the grid.
class list_directory_test : public dialog_test {
  protected:
    void make_list(int count) {
        set_region(11, 6, 70, 20);
        scr.normal = normal;
        scr.inverse = inverse;
        texts_.clear();
        for (int i = 0; i < count; ++i) {
            char name[24];
            std::snprintf(name, sizeof name, "e%03d", i);
            texts_.push_back(name);
        }
        ptrs_.clear();
        for (const auto& t : texts_) {
            ptrs_.push_back(t.c_str());
        }
        ptrs_.push_back(nullptr);
    }

    int run(std::vector<std::uint16_t> keys) {
        feed_keys(std::move(keys), [] {});
        return list_directory(ptrs_.data());
    }

    // The text of grid cell k (row-major) as the screen shows it.
    static std::string cell(int k) { return row_text(6 + k / 4, 11 + (k % 4) * 15, 4); }
    static std::uint8_t cell_attr(int k) { return attr_at(11 + (k % 4) * 15, 6 + k / 4); }

    std::vector<std::string> texts_;
    std::vector<const char*> ptrs_;
};

std::vector<std::uint16_t> repeat(std::uint16_t k, int n) {
    return std::vector<std::uint16_t>(n, k);
}

std::vector<std::uint16_t> then(std::vector<std::uint16_t> a, std::vector<std::uint16_t> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(list_directory_test, arrows_stay_within_the_entries_and_the_page) {
    make_list(10);
    struct movement {
        std::vector<std::uint16_t> keys;
        int index;
    };
    const std::vector<movement> cases = {
        {repeat(keys::right, 10), 9},                    // Right from 9: nothing
        {then(repeat(keys::right, 6), {keys::down}), 6}, // there is no entry 10
        {then(repeat(keys::right, 5), {keys::down}), 9},
        {then(repeat(keys::right, 4), {keys::left}), 3}, // back to the end of the first row
        {{keys::left, keys::up}, 0},
        {{keys::down, keys::down, keys::down, keys::up}, 4},
        {{keys::pgdn, keys::pgup}, 0},
    };
    for (const movement& m : cases) {
        SCOPED_TRACE(m.index);
        EXPECT_EQ(run(then(m.keys, {keys::enter})), m.index);
    }
    EXPECT_EQ(run({keys::right, keys::esc}), -1);
}

TEST_F(list_directory_test, draws_four_columns_of_fifteen_rows) {
    make_list(70);
    run({keys::right, keys::down, keys::enter});
    EXPECT_EQ(cell(0), "e000");
    EXPECT_EQ(cell(3), "e003");
    EXPECT_EQ(cell(4), "e004");
    EXPECT_EQ(cell(59), "e059");
    EXPECT_EQ(cell_attr(5), inverse);
    EXPECT_EQ(cell_attr(4), normal);
    EXPECT_EQ(hardware_cursor().start, 16); // left hidden
}

TEST_F(list_directory_test, scrolling_and_paging_keep_index_and_cell_in_step) {
    make_list(200);
    // Down 14 times: cell 56 on the last row; twice more scrolls the grid by two rows.
    EXPECT_EQ(run(then(repeat(keys::down, 16), {keys::enter})), 64);
    EXPECT_EQ(cell(0), "e008");
    EXPECT_EQ(cell(56), "e064");
    EXPECT_EQ(cell_attr(56), inverse);
    // PgUp there: a whole page back is impossible, so the first page, same cell.
    EXPECT_EQ(run(then(repeat(keys::down, 16), {keys::pgup, keys::enter})), 56);
    EXPECT_EQ(cell(0), "e000");
    EXPECT_EQ(cell_attr(56), inverse);
    // PgDn, PgDn, PgUp move by whole pages; PgDn stops where fewer than 61 entries follow.
    EXPECT_EQ(run({keys::right, keys::pgdn, keys::pgdn, keys::pgup, keys::enter}), 61);
    EXPECT_EQ(cell(0), "e060");
    EXPECT_EQ(cell_attr(1), inverse);
    EXPECT_EQ(run({keys::pgdn, keys::pgdn, keys::pgdn, keys::pgdn, keys::enter}), 180);
    EXPECT_EQ(cell(19), "e199");
    EXPECT_EQ(cell(20), "    ");
    // Up on the grid's first row scrolls back by a row.
    EXPECT_EQ(run({keys::pgdn, keys::up, keys::enter}), 56);
    EXPECT_EQ(cell(0), "e056");
}

TEST_F(list_directory_test, an_empty_list_returns_at_once) {
    make_list(0);
    EXPECT_EQ(list_directory(ptrs_.data()), -1);
}

} // namespace
} // namespace b800::test
