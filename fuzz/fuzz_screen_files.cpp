// Every reader of a page file: screen_load on a file from the input, and each picture format
// the painter imports read from the same bytes.
#include "formats/format.h"
#include "fuzz/fuzz_support.h"
#include "painter/screen_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace b800;
    const std::span<const std::uint8_t> bytes(data, size);
    pc::start();
    screen_load(fuzz::write_file("page.scn", bytes).c_str());
    for (const formats::format_info& f : formats::all_formats()) {
        if (f.readable) {
            formats::picture pic;
            formats::read_picture(f.id, bytes, pic);
        }
    }
    return 0;
}
