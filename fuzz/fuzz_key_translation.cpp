// The terminal's key input: raw bytes from the input through the key reader (sequence splitter,
// decoder with xterm's and PuTTY's own key strings) in chunks, the wait time running out after
// some of them. Every event must be one the decoder can give, and every key's BIOS code, in both
// numberings of the function keys, one the key translation can give.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <bitset>
#include <cstdlib>
#include <variant>

#include "b800/pc/code_page.h"
#include "b800/term/key_reader_internal.h"
#include "b800/term/key_translation_internal.h"
#include "b800/term/terminfo_internal.h"
#include "fuzz/fuzz_support.h"

namespace {
using namespace b800::term;

constexpr function_keys numberings[] = {function_keys::xterm, function_keys::vt220};

// Every code that some key gives: the named keys, the function keys and the characters that
// can have one (ASCII and code page 437's), with every set of modifiers.
const std::bitset<0x10000>& possible_codes() {
    static const std::bitset<0x10000> codes = [] {
        std::bitset<0x10000> all;
        std::vector<key_press> keys;
        for (int n = 0; n < named_key_count; ++n) {
            keys.push_back(named(static_cast<named_key>(n)));
        }
        for (int n = 1; n <= last_function_key; ++n) {
            keys.push_back(function_key(n));
        }
        for (char32_t c = 0; c < 0x80; ++c) {
            keys.push_back(character_key(c));
        }
        for (int byte = 1; byte < 256; ++byte) {
            keys.push_back(character_key(b800::pc::unicode_of(static_cast<std::uint8_t>(byte))));
        }
        for (key_press key : keys) {
            for (std::uint8_t mods = 0; mods <= all_modifiers; ++mods) {
                key.modifiers = mods;
                for (const function_keys style : numberings) {
                    all.set(bios_code(key, style));
                }
            }
        }
        return all;
    }();
    return codes;
}

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

void check_key(const key_press& key) {
    check(key.modifiers <= all_modifiers);
    switch (key.type) {
    case key_press::kind::character:
        check(key.code <= 0x10FFFF && (key.code < 0xD800 || key.code > 0xDFFF));
        break;
    case key_press::kind::named:
        check(key.code < static_cast<std::uint32_t>(named_key_count));
        break;
    case key_press::kind::function:
        check(key.code >= 1 && key.code <= static_cast<std::uint32_t>(last_function_key));
        break;
    default:
        check(false);
    }
    for (const function_keys style : numberings) {
        check(possible_codes().test(bios_code(key, style)));
        check((shift_bits(key, style) & ~0x0E) == 0);
    }
}

void check_event(const input_event& event) {
    if (const auto* key = std::get_if<key_press>(&event)) {
        return check_key(*key);
    }
    if (const auto* m = std::get_if<mouse_report>(&event)) {
        check(m->button >= 0 && m->button <= 5 && m->column >= 1 && m->row >= 1 &&
              m->modifiers <= all_modifiers);
        check(m->what == mouse_report::action::press || m->what == mouse_report::action::drag ||
              m->what == mouse_report::action::release);
        return;
    }
    if (const auto* r = std::get_if<mode_report>(&event)) {
        return check(r->mode >= 0 && r->value >= 0);
    }
    if (std::holds_alternative<device_report>(event)) {
        return;
    }
    check(std::get<version_report>(event).text.size() < sequence_splitter::longest_string);
}

// xterm's key strings and PuTTY's (whose own differ most from the key table's), read once.
const std::vector<key_string>& terminal_keys() {
    static const std::vector<key_string> keys = [] {
        std::vector<key_string> all;
        for (const char* term : {"xterm-256color", "putty"}) {
            try {
                const terminal_description d = describe_terminal({term}, {});
                all.insert(all.end(), d.keys.begin(), d.keys.end());
            } catch (const unusable_terminal&) {
                // Without the description the key table alone is fuzzed.
            }
        }
        const std::vector<key_string> putty = undescribed_keys("putty", true);
        all.insert(all.end(), putty.begin(), putty.end());
        return all;
    }();
    return keys;
}

void drain(key_reader& reader) {
    while (const input_event* e = reader.peek()) {
        check_event(*e);
        reader.pop();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int fds[2];
    if (size > 60000 || pipe2(fds, O_NONBLOCK) != 0) {
        return 0;
    }
    FuzzedDataProvider in(data, size);
    key_reader reader(input_decoder(terminal_keys()), 25);
    while (in.remaining_bytes() > 0) {
        const std::vector<std::uint8_t> chunk =
            in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(1, 300));
        if (write(fds[1], chunk.data(), chunk.size()) < 0) {
            break;
        }
        pollfd readable{fds[0], POLLIN, 0};
        // Each read takes at most what one write gave, so this ends: no input stalls it.
        for (int n = 0; n < 1000 && poll(&readable, 1, 0) == 1; ++n) {
            check(reader.read(fds[0]));
            drain(reader);
        }
        if (in.ConsumeBool()) {
            reader.expire();
            drain(reader);
        }
    }
    reader.expire();
    drain(reader);
    check(reader.wait_time() == -1);
    close(fds[0]);
    close(fds[1]);
    return 0;
}
