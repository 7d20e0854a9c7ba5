#pragma once
// The page editor's undo history: each step is one change of the page, kept as the cells it
// changed (their values before and after; the whole page before and after where its size
// changed) together with the cursor and colours before and after, and the page's file and the
// page last loaded or saved where the step changed them (a load). Undo puts a view back as it
// was before the last step done; redo as it was after the step undone last. A new step drops
// the steps undone. The oldest steps go once step_limit are kept.
//
// Any change of the page is one step: record(before, after, changes) with the views taken
// around it and the page's changes in between.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>

#include "painter/file_commands.h"
#include "painter/painter_page.h"

namespace b800 {

// What one step may change besides the page's cells, and what undo and redo put back.
struct editor_view {
    int x = 1;
    int y = 1;
    std::uint8_t fc = 7;
    std::uint8_t bc = 0;
    std::uint8_t current = 0x07; // the attribute the editor writes in (scr.current)
    page_files files;
    std::shared_ptr<const page_grid> stored; // the page last loaded or saved
};

class undo_history {
  public:
    static constexpr std::size_t step_limit = 1000;

    // Records the change from `before` to `after`, with the page's `changes` between them, as
    // one step; nothing when the page's cells did not change. True when a step was recorded.
    bool record(const editor_view& before, const editor_view& after, page_changes changes);
    // Turns `view` and `page` back to before the last step done; false when there is none.
    bool undo(editor_view& view, painter_page& page);
    // Turns `view` and `page` to after the last step undone; false when there is none.
    bool redo(editor_view& view, painter_page& page);

    std::size_t steps_to_undo() const { return done_; }
    std::size_t steps_to_redo() const { return steps_.size() - done_; }
    // Grows with every record, undo and redo, so that a caller can tell whether an action
    // already recorded its own steps.
    std::uint64_t revision() const { return revision_; }

  private:
    struct where {
        int x, y;
        std::uint8_t fc, bc, current;
    };
    struct file_change {
        page_files before, after;
        std::shared_ptr<const page_grid> stored_before, stored_after;
    };
    struct step {
        page_changes cells;
        where before;
        where after;
        // Held apart because few steps change the file.
        std::unique_ptr<const file_change> files;
    };

    static void apply(const step& s, editor_view& view, painter_page& page, bool forward);

    std::deque<step> steps_;
    std::size_t done_ = 0; // steps_[0 … done_ − 1] are done, the rest undone
    std::uint64_t revision_ = 0;
};

} // namespace b800
