#include "formats/png.h"

#include <sys/mman.h>

#include <string>
#include <vector>

#include "formats/ansilove_library.h"
#include "formats/xbin.h"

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

// What the renderer is given: binary text `columns` wide, or an XBin, which carries its own
// width, palette and font.
struct render_input {
    std::vector<std::uint8_t> bytes;
    bool xbin = false;
    int columns = 0;
};

// The renderer's PNG of `input`. The one place the renderer is called.
write_result render(render_input& input, int cell_width, bool bright_backgrounds) {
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
    render.ctx.buffer = input.bytes.data();
    render.ctx.length = input.bytes.size();
    options.columns = static_cast<std::int16_t>(input.columns);
    options.bits = static_cast<std::uint8_t>(cell_width);
    options.icecolors = bright_backgrounds;
    options.font = ANSILOVE_FONT_CP437;
    const int drawn = input.xbin ? ansilove->xbin(&render.ctx, &options)
                                 : ansilove->binary(&render.ctx, &options);
    if (drawn != 0 || render.ctx.png.buffer == nullptr || render.ctx.png.length <= 0) {
        return {false, std::string("cannot draw the picture: ") + ansilove->error(&render.ctx), {}};
    }
    const std::uint8_t* png = render.ctx.png.buffer;
    return {true, {}, {png, png + render.ctx.png.length}};
}
} // namespace

write_result write_png(const picture& pic, int cell_width) {
    if (cell_width != narrow_cells && cell_width != vga_cells) {
        return {false, "a cell is 8 or 9 pixels wide, not " + std::to_string(cell_width), {}};
    }
    const int glyph_height = pic.font ? pic.font->height : cell_height;
    const std::size_t pixels = pic.cells.size() * static_cast<std::size_t>(cell_width) *
                               static_cast<std::size_t>(glyph_height);
    if (pic.width > widest_png || pixels > largest_png_pixels) {
        return {false,
                "a picture of " + size_text(pic.width, pic.height) +
                    " cells is too large for a PNG image (at most " + std::to_string(widest_png) +
                    " columns and " + std::to_string(largest_png_pixels) + " pixels)",
                {}};
    }
    // Without iCE colours the renderer takes bit 7 into the background's colour, so it is
    // cleared: a blinking cell is drawn in its steady colours.
    picture steady = pic;
    if (!pic.bright_backgrounds) {
        for (pc::cell& c : steady.cells) {
            c.attr &= 0x7F;
        }
    }
    render_input input;
    input.columns = pic.width;
    if (pic.palette || pic.font) {
        // Its own colours and font go to the renderer in an XBin, whose cells are 8 pixels wide.
        input.xbin = true;
        input.bytes = write_xbin(steady, {}, sauce_use::never, false).bytes;
    } else {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(steady.cells.data());
        input.bytes.assign(bytes, bytes + steady.cells.size() * pc::cell_bytes);
    }
    return render(input, cell_width, pic.bright_backgrounds);
}

} // namespace b800::formats
