#pragma once
// The page editor's undo history: each step is one change of the page, kept as the cells it
// changed (their bytes before and after) together with the cursor and colours before and
// after, and the page's file where the step changed it (a load). Undo puts a view back as it
// was before the last step done; redo as it was after the step undone last. A new step drops
// the steps undone. The oldest steps go once step_limit are kept.
//
// Any change of the page is one step: record(before, after) with the views taken around it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "painter/file_commands.h"
#include "painter/page_image.h"

namespace b800 {

// What one step may change, and what undo and redo put back.
struct editor_view {
    page_image page{};
    int x = 1;
    int y = 1;
    std::uint8_t fc = 7;
    std::uint8_t bc = 0;
    std::uint8_t current = 0x07; // the attribute the editor writes in (scr.current)
    page_files files;
};

class undo_history {
  public:
    static constexpr std::size_t step_limit = 1000;

    // Records the change from `before` to `after` as one step; nothing when the two hold the
    // same painting (the indicator cell is not part of it). True when a step was recorded.
    bool record(const editor_view& before, const editor_view& after);
    // Turns `view` back to before the last step done; false when there is none.
    bool undo(editor_view& view);
    // Turns `view` to after the last step undone; false when there is none.
    bool redo(editor_view& view);

    std::size_t steps_to_undo() const { return done_; }
    std::size_t steps_to_redo() const { return steps_.size() - done_; }
    // Grows with every record, undo and redo, so that a caller can tell whether an action
    // already recorded its own steps.
    std::uint64_t revision() const { return revision_; }

  private:
    struct cell_change {
        std::uint16_t offset;
        std::uint8_t before;
        std::uint8_t after;
    };
    struct where {
        int x, y;
        std::uint8_t fc, bc, current;
    };
    struct step {
        std::vector<cell_change> cells;
        where before;
        where after;
        // Before and after; held apart because few steps change the file and a page_files
        // holds a whole page.
        std::unique_ptr<const std::pair<page_files, page_files>> files;
    };

    // The bytes that differ between the pages, the indicator cell left out.
    static std::vector<cell_change> changed_cells(const page_image& before,
                                                  const page_image& after);
    static void apply(const step& s, editor_view& view, bool forward);

    std::deque<step> steps_;
    std::size_t done_ = 0; // steps_[0 … done_ − 1] are done, the rest undone
    std::uint64_t revision_ = 0;
};

} // namespace b800
