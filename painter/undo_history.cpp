#include "painter/undo_history.h"

#include <algorithm>
#include <cstring>

namespace b800 {

namespace {

bool same_files(const page_files& a, const page_files& b) {
    return a.newfile == b.newfile && a.selection == b.selection && a.stored == b.stored &&
           a.picture_name == b.picture_name;
}

} // namespace

bool undo_history::record(const editor_view& before, const editor_view& after) {
    if (same_painting(before.page, after.page)) {
        return false;
    }
    step s;
    // A key changes a few bytes of the page: blocks that are equal are passed over whole.
    constexpr std::size_t block = 64;
    const std::uint8_t* was = before.page.data();
    const std::uint8_t* now = after.page.data();
    for (std::size_t from = 0; from < before.page.size(); from += block) {
        const std::size_t to = std::min(from + block, before.page.size());
        if (std::memcmp(was + from, now + from, to - from) == 0) {
            continue;
        }
        for (std::size_t i = from; i < to; ++i) {
            if (was[i] != now[i] && i != indicator_offset && i != indicator_offset + 1) {
                s.cells.push_back({static_cast<std::uint16_t>(i), was[i], now[i]});
            }
        }
    }
    s.before = {before.x, before.y, before.fc, before.bc, before.current};
    s.after = {after.x, after.y, after.fc, after.bc, after.current};
    if (!same_files(before.files, after.files)) {
        s.files.emplace(before.files, after.files);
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
