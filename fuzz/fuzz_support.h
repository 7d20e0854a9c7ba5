#pragma once
// What the fuzz targets share: a scratch folder of the process, a fresh machine whose key
// waits take keys from the input and end the run when they are used up, and drawing keys
// from the input.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "b800/pc/keymap.h"
#include "b800/pc/machine.h"

namespace b800::fuzz {

// Thrown by a key wait once the input's keys are used up; ends the run.
struct keys_used_up {};

// A folder of this process under the temporary folder, made on first use.
inline const std::filesystem::path& scratch() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "b800fuzz.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return std::filesystem::path(pattern);
    }();
    return folder;
}

inline std::string write_file(const std::string& name, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path path = scratch() / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

// Starts a fresh machine whose key waits hand out `keys` one at a time.
inline pc::machine& machine_with_keys(const std::vector<std::uint16_t>& keys,
                                      const pc::machine_config& config = {}) {
    pc::machine& m = pc::start(config);
    m.key_wait = [queue =
                      std::deque<std::uint16_t>(keys.begin(), keys.end())](const char*) mutable {
        if (queue.empty()) {
            throw keys_used_up{};
        }
        pc::push_key(queue.front());
        queue.pop_front();
    };
    return m;
}

// Keys a dialog or the painter reacts to, drawn more often than raw 16-bit codes would be.
inline constexpr std::uint16_t common_keys[] = {
    0x011B, 0x1C0D, 0x0E08, 0x0F09, 0x0F00, 0x3920, 0x4800, 0x5000, 0x4B00, 0x4D00,
    0x4700, 0x4F00, 0x4900, 0x5100, 0x5200, 0x5300, 0x3B00, 0x3C00, 0x3D00, 0x3E00,
    0x3F00, 0x4000, 0x4100, 0x4200, 0x4300, 0x4400, 0x5800, 0x5900, 0x5A00, 0x5500,
    0x1000, 0x1100, 0x1200, 0x2000, 0x2E00, 0x2D00, 0x2C00, 0x1E00, 0x1A1B, 0x1519,
    0x2C1A, 0x1E61, 0x3062, 0x1F73, 0x1C0A, 0x2F76, 0x5400, 0x5600, 0x8500, 0x8600};

// Up to `most` keys from the input: a byte below the table's length picks a common key, 0xFF
// takes a raw 16-bit code, anything else is that character with its US scan code.
inline std::vector<std::uint16_t> draw_keys(FuzzedDataProvider& in, std::size_t most) {
    std::vector<std::uint16_t> keys;
    const std::size_t count = in.ConsumeIntegralInRange<std::size_t>(0, most);
    constexpr std::size_t table = sizeof common_keys / sizeof common_keys[0];
    for (std::size_t i = 0; i < count && in.remaining_bytes() > 0; ++i) {
        const auto b = in.ConsumeIntegral<std::uint8_t>();
        if (b < table) {
            keys.push_back(common_keys[b]);
        } else if (b == 0xFF) {
            keys.push_back(in.ConsumeIntegral<std::uint16_t>());
        } else {
            keys.push_back(pc::key_for_char(b));
        }
    }
    return keys;
}

} // namespace b800::fuzz
