/*
 * Keeps the one current machine in a function-local slot and the host's callbacks in a separate
 * object, so replacing the machine leaves the callbacks in place. A new machine is built aside and
 * moved into the slot only after its configuration has been accepted. set_key_source and push_key
 * reach the machine through current(), so either may be the call that starts a default one.
 */
#include "b800/pc/machine.h"

#include <stdexcept>
#include <utility>

#include "b800/pc/dos_paths_internal.h"
#include "b800/pc/dos_state_internal.h"
#include "b800/pc/host_internal.h"
#include "b800/pc/text_modes.h"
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

std::function<void(const char*)> key_wait_of_new_machine() {
    return host().key_source ? host().key_source : no_key_queued;
}
} // namespace

host_attachment& host() {
    static host_attachment attached;
    return attached;
}

machine::machine() : dos_layer(std::make_unique<dos_state>()) {}
machine::~machine() = default;

bool machine::has_mode(int m) const {
    switch (config.adapter) {
    case adapter_kind::mda:
        return m == 7;
    case adapter_kind::cga:
        return m >= 0 && m <= 6;
    case adapter_kind::ega:
    case adapter_kind::vga:
        // Modes 08h to 0Ch fall in the gap between the two ranges and are refused.
        return (m >= 0 && m <= 7) || (m >= 0x0D && m <= 0x10) ||
               (config.adapter == adapter_kind::vga &&
                ((m >= 0x11 && m <= 0x13) || vesa_text_mode_of(m).has_value()));
    }
    return false;
}

std::uint8_t* machine::text_memory(std::uint16_t segment) {
    // A segment counts 16-byte steps: B800h gives offset B8000h, and even FFFFh gives FFFF0h,
    // still inside the megabyte.
    return memory.data() + (static_cast<std::size_t>(segment) << 4);
}

machine& current() {
    if (!slot()) {
        start();
    }
    return *slot();
}

machine& start(const machine_config& config) {
    static std::uint64_t runs = 0;
    auto m = std::make_unique<machine>();
    m->config = config;
    if (!m->has_mode(config.start_mode)) {
        throw std::invalid_argument("the adapter has no video mode " +
                                    std::to_string(config.start_mode));
    }
    std::optional<text_mode> size_mode;
    if (config.start_size) {
        size_mode = text_mode_for(config.adapter, config.start_mode == 7, *config.start_size);
        if (!size_mode) {
            throw std::invalid_argument("the adapter has no " + to_string(*config.start_size) +
                                        " text mode");
        }
    }
    build_drive_table(m->config, *m->dos_layer);
    m->key_wait = key_wait_of_new_machine();
    // Taken after the checks and the drive table, so a start that throws there uses up no number.
    m->run = ++runs;
    bios_set_mode(*m, config.start_mode);
    // The previous machine is destroyed here; references to it from an earlier current() dangle
    // from now on.
    slot() = std::move(m);
    // set_text_mode is given no machine, so the new one must already be in the slot.
    if (size_mode) {
        set_text_mode(*size_mode);
    }
    return *slot();
}

void set_key_source(std::function<void(const char* wait)> source) {
    // Stored first, because current() may start a machine that reads it; the assignment below
    // serves one already running.
    host().key_source = std::move(source);
    current().key_wait = key_wait_of_new_machine();
}

void set_input_poll(std::function<void()> poll) {
    host().input_poll = std::move(poll);
}

bool poll_input() {
    if (!host().input_poll) {
        return false;
    }
    host().input_poll();
    return true;
}

void push_key(std::uint16_t code) {
    machine& m = current();
    if (code == 0x5200) {
        m.shift_flags ^= 0x80;
    }
    m.key_buffer.push_back(code);
}

} // namespace b800::pc
