#include "b800/pc/machine.h"

#include <stdexcept>
#include <utility>

#include "b800/pc/dos.h"
#include "b800/pc/heap.h"
#include "b800/pc/video_state_internal.h"

namespace b800::pc {

namespace {
std::unique_ptr<machine>& slot() {
    static std::unique_ptr<machine> m;
    return m;
}

[[noreturn]] void no_key_queued(const char* wait) {
    throw std::runtime_error(std::string("no key queued while waiting for a key in ") + wait);
}

std::function<void(const char*)>& key_source() {
    static std::function<void(const char*)> source;
    return source;
}

std::function<void(const char*)> key_wait_of_new_machine() {
    return key_source() ? key_source() : no_key_queued;
}
} // namespace

bool machine::has_mode(int m) const {
    switch (config.adapter) {
    case adapter_kind::mda:
        return m == 7;
    case adapter_kind::cga:
        return m >= 0 && m <= 6;
    case adapter_kind::ega:
    case adapter_kind::vga:
        return (m >= 0 && m <= 7) || (m >= 0x0D && m <= 0x10) ||
               (config.adapter == adapter_kind::vga && m >= 0x11 && m <= 0x13);
    }
    return false;
}

std::uint8_t* machine::text_memory(std::uint16_t segment) {
    return memory.data() + (static_cast<std::size_t>(segment) << 4);
}

machine& current() {
    if (!slot()) {
        start();
    }
    return *slot();
}

machine& start(const machine_config& config) {
    auto m = std::make_unique<machine>();
    m->config = config;
    if (!m->has_mode(config.start_mode)) {
        throw std::invalid_argument("the adapter has no video mode " +
                                    std::to_string(config.start_mode));
    }
    m->key_wait = key_wait_of_new_machine();
    slot() = std::move(m);
    machine& fresh = *slot();
    bios_set_mode(fresh, config.start_mode);
    reset_heap();
    reset_dos();
    return fresh;
}

void set_key_source(std::function<void(const char* wait)> source) {
    key_source() = std::move(source);
    current().key_wait = key_wait_of_new_machine();
}

void push_key(std::uint16_t code) {
    machine& m = current();
    if (code == 0x5200) {
        m.shift_flags ^= 0x80;
    }
    m.key_buffer.push_back(code);
}

} // namespace b800::pc
