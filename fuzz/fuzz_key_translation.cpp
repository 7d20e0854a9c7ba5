// The terminal's key input: raw bytes from the input through the key reader into libtermkey,
// and every key it hands on through the translation to BIOS codes, for both numberings of the
// function keys. The wait time running out is tried after every chunk.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <termkey.h>

#include "b800/term/key_reader_internal.h"
#include "b800/term/key_translation_internal.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace b800::term;
    static TermKey* const keys = termkey_new_abstract("xterm", TERMKEY_FLAG_UTF8);
    int fds[2];
    if (size > 60000 || pipe2(fds, O_NONBLOCK) != 0) {
        return 0;
    }
    FuzzedDataProvider in(data, size);
    key_reader reader(keys);
    TermKeyKey key;
    const auto translate = [&key] {
        bios_code(key, function_keys::xterm);
        bios_code(key, function_keys::linux_console);
        shift_bits(key, function_keys::xterm);
        shift_bits(key, function_keys::linux_console);
    };
    while (in.remaining_bytes() > 0) {
        const std::vector<std::uint8_t> chunk =
            in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(1, 300));
        if (write(fds[1], chunk.data(), chunk.size()) < 0) {
            break;
        }
        pollfd readable{fds[0], POLLIN, 0};
        for (int n = 0; n < 1000 && poll(&readable, 1, 0) == 1; ++n) {
            reader.read(fds[0]);
            while (reader.next(key)) {
                translate();
            }
        }
        if (in.ConsumeBool() && reader.expire(key)) {
            translate();
        }
    }
    // Whatever is left is thrown away, so that the next input starts clean.
    for (int i = 0; i < 2; ++i) {
        if (reader.expire(key)) {
            translate();
        }
    }
    close(fds[0]);
    close(fds[1]);
    return 0;
}
