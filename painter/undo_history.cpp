/*
 * Keeps all steps in one deque, split by done_ into those done and those undone. record() cuts off
 * the undone part and appends a step; undo() and redo() move the split by one. Both hand the step
 * they cross to apply(), which puts one side of it into the page and the view.
 */
#include "painter/undo_history.h"

namespace b800 {

bool undo_history::record(const editor_view& before, const editor_view& after,
                          page_changes changes) {
    if (changes.empty()) {
        return false;
    }
    step s;
    s.cells = std::move(changes);
    s.before = {before.x, before.y, before.fc, before.bc, before.current};
    s.after = {after.x, after.y, after.fc, after.bc, after.current};
    if (before.files != after.files || before.stored != after.stored) {
        s.files = std::make_unique<const file_change>(
            file_change{before.files, after.files, before.stored, after.stored});
    }
    // With 5 steps and done_ at 3, steps_[3] and steps_[4] go and the new step becomes steps_[3].
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    steps_.push_back(std::move(s));
    if (steps_.size() > step_limit) {
        steps_.pop_front();
    }
    // Taken after the pop, so done_ never points past the end once the oldest step is dropped.
    done_ = steps_.size();
    ++revision_;
    return true;
}

bool undo_history::undo(editor_view& view, painter_page& page) {
    if (done_ == 0) {
        return false;
    }
    // Lowered first, since steps_[done_] is then the last step done; redo() applies before raising
    // it.
    --done_;
    apply(steps_[done_], view, page, false);
    ++revision_;
    return true;
}

bool undo_history::redo(editor_view& view, painter_page& page) {
    if (done_ == steps_.size()) {
        return false;
    }
    apply(steps_[done_], view, page, true);
    ++done_;
    ++revision_;
    return true;
}

void undo_history::apply(const step& s, editor_view& view, painter_page& page, bool forward) {
    page.apply(s.cells, forward);
    const where& w = forward ? s.after : s.before;
    view.x = w.x;
    view.y = w.y;
    view.fc = w.fc;
    view.bc = w.bc;
    view.current = w.current;
    if (s.files) {
        view.files = forward ? s.files->after : s.files->before;
        view.stored = forward ? s.files->stored_after : s.files->stored_before;
        page.set_stored(view.stored);
    }
}

} // namespace b800
