// Every reader of a page file: screen_load on a file from the input, and each picture format
// read from the same bytes (ANSI art, binary text, XBin, text and the art scene's packed
// formats), at the formats' own width and at one the first byte gives; what was read is
// written again in the formats that carry cells.
#include "formats/format.h"
#include "fuzz/fuzz_support.h"
#include "painter/screen_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace b800;
    const std::span<const std::uint8_t> bytes(data, size);
    pc::start();
    screen_load(fuzz::write_file("page.scn", bytes).c_str());
    formats::read_options given;
    given.width = size > 0 ? 1 + data[0] : 0;
    for (const formats::format_info& f : formats::all_formats()) {
        if (!f.readable) {
            continue;
        }
        for (const formats::read_options& options : {formats::read_options{}, given}) {
            formats::picture pic;
            if (formats::read_picture(f.id, bytes, pic, options).ok &&
                pic.cells.size() <= 64 * 1024) {
                for (formats::format out : {formats::format::ans, formats::format::bin,
                                            formats::format::xb, formats::format::txt}) {
                    formats::write_picture(out, pic, {});
                }
            }
        }
    }
    return 0;
}
