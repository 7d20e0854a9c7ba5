// The message file reader: a message file from the input, a message number and a button row,
// answered with keys from the input.
#include "b800/dialog/messagebox.h"
#include "b800/screen/screen.h"
#include "b800/window/window.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace b800;
    FuzzedDataProvider in(data, size);
    const int number = in.ConsumeIntegralInRange<int>(-2, 40);
    const auto buttons = in.ConsumeIntegral<std::uint8_t>();
    const std::vector<std::uint16_t> keys = fuzz::draw_keys(in, 8);
    const std::vector<std::uint8_t> text = in.ConsumeRemainingBytes<std::uint8_t>();
    const std::string file = fuzz::write_file("messages.msg", text);
    fuzz::machine_with_keys(keys);
    init_qwrite();
    try {
        messageboxfile(file.c_str(), single_frame, number, buttons);
    } catch (const fuzz::keys_used_up&) {
    }
    return 0;
}
