// The encoder following the adapter's palette: the strings of the colours it changed, and the
// rows that show them drawn again.
#include "b800/term/cell_encoder_internal.h"

namespace b800::term {

void cell_encoder::follow_colours(const pc::colour_table& colours) {
    colours_ = colours;
    const std::array<std::string, 16> foreground_before = foreground_;
    const std::array<std::string, 16> background_before = background_;
    const std::array<cell_look, 256> looks_before = looks_[looks_in_use_];
    colour_map shown_as = same_colours;
    switch (terminal_.depth) {
    case colour_depth::direct:
        for (std::size_t c = 0; c < colours.size(); ++c) {
            foreground_[c] = direct_colour(38, colours[c]);
            background_[c] = direct_colour(48, colours[c]);
        }
        break;
    case colour_depth::cube:
        for (std::size_t c = 0; c < colours.size(); ++c) {
            const auto entry = static_cast<std::size_t>(pc::nearest_fixed_colour(colours[c]));
            foreground_[c] = terminal_.entry_foreground[entry];
            background_[c] = terminal_.entry_background[entry];
        }
        break;
    case colour_depth::sixteen:
    case colour_depth::eight:
    case colour_depth::none:
        shown_as = nearest_pc_colours(colours);
        break;
    }
    make_looks(shown_as);
    read_sgr_parameters();

    // A cell is drawn again where its look changed or a colour of its look is set otherwise.
    std::array<bool, 256> changed{};
    for (std::size_t attr = 0; attr < changed.size(); ++attr) {
        const cell_look& look = looks_[looks_in_use_][attr];
        changed[attr] = look != looks_before[attr] ||
                        (look.fg >= 0 && foreground_[look.fg] != foreground_before[look.fg]) ||
                        (look.bg >= 0 && background_[look.bg] != background_before[look.bg]);
    }
    for (int row = 0; row < rows_drawn(); ++row) {
        for (const pc::cell c : shown_row(row)) {
            if (changed[c.attr]) {
                row_known_[row] = false;
                break;
            }
        }
    }
    pen_known_ = false; // the pen's colours may be set otherwise now
    pen_attr_ = -1;
}

} // namespace b800::term
