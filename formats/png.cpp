#include "formats/png.h"

#include <sys/mman.h>

#include "formats/ansilove_library.h"

namespace b800::formats {

namespace {
// Frees what the renderer obtained. The cells are ours, so the renderer must not unmap them.
struct render_context {
    explicit render_context(const ansilove_calls& calls) : ansilove(calls) {}
    ~render_context() {
        ctx.buffer = static_cast<std::uint8_t*>(MAP_FAILED);
        ansilove.clean(&ctx);
    }
    render_context(const render_context&) = delete;
    render_context& operator=(const render_context&) = delete;
    const ansilove_calls& ansilove;
    ansilove_ctx ctx{};
};
} // namespace

write_result write_png(const picture& pic, int cell_width) {
    if (cell_width != narrow_cells && cell_width != vga_cells) {
        return {false, "a cell is 8 or 9 pixels wide, not " + std::to_string(cell_width), {}};
    }
    page_image cells = pic.cells;
    if (!pic.bright_backgrounds) {
        // Without iCE colours the renderer takes bit 7 into the background's colour.
        for (std::size_t i = 1; i < cells.size(); i += 2) {
            cells[i] &= 0x7F;
        }
    }
    std::string missing;
    const ansilove_calls* ansilove = ansilove_library(missing);
    if (ansilove == nullptr) {
        return {false, missing, {}};
    }
    render_context render(*ansilove);
    ansilove_options options{};
    if (ansilove->init(&render.ctx, &options) != 0) {
        return {
            false, std::string("cannot start the renderer: ") + ansilove->error(&render.ctx), {}};
    }
    render.ctx.buffer = cells.data();
    render.ctx.length = cells.size();
    options.columns = page_columns;
    options.bits = static_cast<std::uint8_t>(cell_width);
    options.icecolors = pic.bright_backgrounds;
    options.font = ANSILOVE_FONT_CP437;
    if (ansilove->binary(&render.ctx, &options) != 0 || render.ctx.png.buffer == nullptr ||
        render.ctx.png.length <= 0) {
        return {false, std::string("cannot draw the picture: ") + ansilove->error(&render.ctx), {}};
    }
    const std::uint8_t* png = render.ctx.png.buffer;
    return {true, {}, {png, png + render.ctx.png.length}};
}

} // namespace b800::formats
