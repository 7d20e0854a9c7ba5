#include "formats/png.h"

#include <ansilove.h>
#include <sys/mman.h>

#include <string>
#include <vector>

namespace b800::formats {

namespace {
// Frees what the renderer obtained. The cells are ours, so the renderer must not unmap them.
struct render_context {
    ansilove_ctx ctx{};
    ~render_context() {
        ctx.buffer = static_cast<std::uint8_t*>(MAP_FAILED);
        ansilove_clean(&ctx);
    }
};

// The renderer's PNG of binary text `cells`, `columns` wide. The one place the renderer is
// called.
write_result render_binary_text(std::vector<std::uint8_t>& cells, int columns, int cell_width,
                                bool bright_backgrounds) {
    render_context render;
    ansilove_options options{};
    if (ansilove_init(&render.ctx, &options) != 0) {
        return {
            false, std::string("cannot start the renderer: ") + ansilove_error(&render.ctx), {}};
    }
    render.ctx.buffer = cells.data();
    render.ctx.length = cells.size();
    options.columns = static_cast<std::int16_t>(columns);
    options.bits = static_cast<std::uint8_t>(cell_width);
    options.icecolors = bright_backgrounds;
    options.font = ANSILOVE_FONT_CP437;
    if (ansilove_binary(&render.ctx, &options) != 0 || render.ctx.png.buffer == nullptr ||
        render.ctx.png.length <= 0) {
        return {false, std::string("cannot draw the picture: ") + ansilove_error(&render.ctx), {}};
    }
    const std::uint8_t* png = render.ctx.png.buffer;
    return {true, {}, {png, png + render.ctx.png.length}};
}
} // namespace

write_result write_png(const picture& pic, int cell_width) {
    if (cell_width != narrow_cells && cell_width != vga_cells) {
        return {false, "a cell is 8 or 9 pixels wide, not " + std::to_string(cell_width), {}};
    }
    const std::size_t pixels = pic.cells.size() * static_cast<std::size_t>(cell_width) *
                               static_cast<std::size_t>(cell_height);
    if (pic.width > widest_png || pixels > largest_png_pixels) {
        return {false,
                "a picture of " + size_text(pic.width, pic.height) +
                    " cells is too large for a PNG image (at most " + std::to_string(widest_png) +
                    " columns and " + std::to_string(largest_png_pixels) + " pixels)",
                {}};
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pic.cells.data());
    std::vector<std::uint8_t> cells(bytes, bytes + pic.cells.size() * pc::cell_bytes);
    if (!pic.bright_backgrounds) {
        // Without iCE colours the renderer takes bit 7 into the background's colour.
        for (std::size_t i = 1; i < cells.size(); i += 2) {
            cells[i] &= 0x7F;
        }
    }
    return render_binary_text(cells, pic.width, cell_width, pic.bright_backgrounds);
}

} // namespace b800::formats
