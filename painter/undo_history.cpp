#include "painter/undo_history.h"

#include <cstring>
#include <tuple>

namespace b800 {

bool undo_history::record(const editor_view& before, const editor_view& after) {
    step s;
    s.cells = changed_cells(before.page, after.page);
    if (s.cells.empty()) {
        return false;
    }
    s.before = {before.x, before.y, before.fc, before.bc, before.current};
    s.after = {after.x, after.y, after.fc, after.bc, after.current};
    if (before.files != after.files) {
        s.files =
            std::make_unique<const std::pair<page_files, page_files>>(before.files, after.files);
    }
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    steps_.push_back(std::move(s));
    if (steps_.size() > step_limit) {
        steps_.pop_front();
    }
    done_ = steps_.size();
    ++revision_;
    return true;
}

bool undo_history::undo(editor_view& view) {
    if (done_ == 0) {
        return false;
    }
    --done_;
    apply(steps_[done_], view, false);
    ++revision_;
    return true;
}

bool undo_history::redo(editor_view& view) {
    if (done_ == steps_.size()) {
        return false;
    }
    apply(steps_[done_], view, true);
    ++done_;
    ++revision_;
    return true;
}

// A key changes a cell or a few, so whole rows are compared first, and in a row that differs
// only the words that differ are walked byte by byte.
std::vector<undo_history::cell_change> undo_history::changed_cells(const page_image& before,
                                                                   const page_image& after) {
    constexpr std::size_t row_bytes = std::size_t{page_columns} * 2;
    constexpr std::size_t word_bytes = sizeof(std::uint64_t);
    static_assert(std::tuple_size_v<page_image> % row_bytes == 0 && row_bytes % word_bytes == 0);
    std::vector<cell_change> cells;
    for (std::size_t row = 0; row < before.size(); row += row_bytes) {
        if (std::memcmp(before.data() + row, after.data() + row, row_bytes) == 0) {
            continue;
        }
        for (std::size_t word = row; word < row + row_bytes; word += word_bytes) {
            if (std::memcmp(before.data() + word, after.data() + word, word_bytes) == 0) {
                continue;
            }
            for (std::size_t i = word; i < word + word_bytes; ++i) {
                const bool indicator = i == indicator_offset || i == indicator_offset + 1;
                if (!indicator && before[i] != after[i]) {
                    cells.push_back({static_cast<std::uint16_t>(i), before[i], after[i]});
                }
            }
        }
    }
    return cells;
}

void undo_history::apply(const step& s, editor_view& view, bool forward) {
    for (const cell_change& c : s.cells) {
        view.page[c.offset] = forward ? c.after : c.before;
    }
    const where& w = forward ? s.after : s.before;
    view.x = w.x;
    view.y = w.y;
    view.fc = w.fc;
    view.bc = w.bc;
    view.current = w.current;
    if (s.files) {
        view.files = forward ? s.files->second : s.files->first;
    }
}

} // namespace b800
