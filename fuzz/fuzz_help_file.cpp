// The help file reader and the help browser: a help file from the input, browsed with keys
// from the input.
#include "b800/dialog/help.h"
#include "b800/screen/screen.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace b800;
    FuzzedDataProvider in(data, size);
    const std::string first_label = in.ConsumeRandomLengthString(80);
    const std::vector<std::uint16_t> keys = fuzz::draw_keys(in, 64);
    const std::vector<std::uint8_t> text = in.ConsumeRemainingBytes<std::uint8_t>();
    const std::string file = fuzz::write_file("help.hlp", text);
    fuzz::machine_with_keys(keys);
    init_qwrite();
    try {
        helpbrowser(first_label.c_str(), file.c_str());
    } catch (const fuzz::keys_used_up&) {
    }
    return 0;
}
