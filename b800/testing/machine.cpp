/*
 * Starts the emulated PC for one test, feeds it keys, mouse events and faults, and reads its state
 * back. The constructor turns the options into a configuration, resets the toolkit's global state
 * and starts the PC; from then on the methods work on the current PC and the toolkit's window
 * tables, not on copies. Input is only queued here: a program blocked in a key wait sees it once
 * the test resumes the run.
 */
#include "b800/testing/machine.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "b800/dialog/help.h"
#include "b800/input/line_editor.h"
#include "b800/pc/dos.h"
#include "b800/pc/heap.h"
#include "b800/pc/mouse.h"
#include "b800/screen/screen.h"
#include "b800/screen/toolkit_state.h"
#include "b800/testing/detail/program_run.h"
#include "b800/testing/keys.h"

namespace b800::testing {

namespace {
machine* live_machine = nullptr;

int critical_code(disk_fault fault) {
    switch (fault) {
    case disk_fault::not_ready:
        return CE_NOT_READY;
    case disk_fault::write_protected:
        return CE_WRITE_PROTECT;
    case disk_fault::disk_full:
        return CE_WRITE_FAULT;
    case disk_fault::read_error:
        return CE_READ_FAULT;
    }
    return CE_GENERAL_FAILURE;
}
} // namespace

const char* to_string(run_state state) {
    switch (state) {
    case run_state::idle:
        return "idle";
    case run_state::waiting:
        return "waiting";
    case run_state::returned:
        return "returned";
    case run_state::threw:
        return "threw";
    case run_state::exited:
        return "exited";
    case run_state::stopped:
        return "stopped";
    }
    return "?";
}

machine::machine(machine_options options) : options_(std::move(options)) {
    // Tested before anything is reset, so a refused second machine leaves the first one's state
    // untouched.
    if (live_machine != nullptr) {
        throw std::logic_error("a b800::testing::machine is running already");
    }
    pc::machine_config config;
    config.adapter = options_.adapter;
    config.start_mode = options_.mode;
    config.shadow_buffer = options_.shadow_buffer;
    config.start_size = options_.text_size;
    for (const auto& drive : options_.drives) {
        std::filesystem::path folder = drive.folder;
        if (folder.empty()) {
            // temporary_ owns the folder and keeps it for the machine's lifetime. The path is
            // copied out of it, so growth of the vector does no harm.
            temporary_.emplace_back(std::string("b800-testing-") + drive.letter);
            folder = temporary_.back().root();
        }
        folders_.emplace_back(drive.letter, folder);
        config.drives.push_back({drive.letter, folder.string()});
    }
    // The save buffers of the previous machine's windows are released before the heap starts
    // counting for this one.
    b800::reset_toolkit_state();
    // These are global switches, put back so that one test's choice does not carry over to the
    // next.
    b800::typing_replaces_offered_text = false;
    b800::help_arrows_step_links = false;
    pc::start(config);
    if (options_.start_screen) {
        init_qwrite();
    }
    // Set last: if a step above throws, no destructor runs, and the pointer must still be null for
    // the next machine to start.
    live_machine = this;
}

machine::~machine() {
    // A waiting program has to be unwound and its thread joined while the members it uses still
    // exist; destroying a joinable std::thread would terminate the process.
    end_run();
    live_machine = nullptr;
}

const std::filesystem::path& machine::folder(char letter) const {
    const auto it = std::find_if(folders_.begin(), folders_.end(), [letter](const auto& f) {
        // A small letter also finds a drive mapped under its capital: 'c' - 'a' + 'A' is 'C'.
        return f.first == letter ||
               (letter >= 'a' && letter <= 'z' && f.first == letter - 'a' + 'A');
    });
    if (it == folders_.end()) {
        throw std::invalid_argument(std::string("drive ") + letter + ": is not mapped");
    }
    return it->second;
}

void machine::press(std::uint16_t code) {
    pc::push_key(code);
}
void machine::press(std::string_view key_name) {
    pc::push_key(key_code(key_name));
}
void machine::type(std::string_view text) {
    // The whole text is converted before the first key is pushed, so text that throws queues
    // nothing.
    for (auto code : keys_for_text(text)) {
        pc::push_key(code);
    }
}
std::size_t machine::keys_queued() const {
    return pc::current().key_buffer.size();
}

void machine::mouse_fed() {
    if (run_) {
        // key_wait returns on a queued key or on this flag, which it clears as it reads it.
        // Without the flag a resumed program would find the key buffer empty and block again.
        // Several events before one resume set it just once, and without a run there is no wait to
        // release.
        run_->mouse_fed = true;
    }
}
void machine::mouse_press(int button, int col, int row) {
    pc::mouse_press(button, col, row);
    mouse_fed();
}
void machine::mouse_release(int button, int col, int row) {
    pc::mouse_release(button, col, row);
    mouse_fed();
}
void machine::click(int col, int row, int button) {
    mouse_press(button, col, row);
    mouse_release(button, col, row);
}
void machine::mouse_move(int col, int row) {
    pc::mouse_move(col, row);
    mouse_fed();
}
void machine::mouse_wheel(int steps, int col, int row) {
    pc::mouse_wheel(steps, col, row);
    mouse_fed();
}

testing::screen machine::screen() const {
    return screen_of(pc::current());
}

std::vector<window_info> machine::windows() const {
    std::vector<window_info> open;
    if (scr.columns == 0) {
        return open;
    }
    // scr.ptr is the index of the top window, so the loop includes it; the bound of 16 and the
    // handle test below keep the table accesses in range.
    for (int i = 0; i <= scr.ptr && i < 16; ++i) {
        const int handle = scr.list[i];
        if (handle < 0 || handle >= 16) {
            continue;
        }
        const window_structure& entry = w[handle];
        open.push_back(
            {handle, entry.frame != 0, entry.left, entry.top, entry.right, entry.bottom});
    }
    return open;
}

int machine::video_mode() const {
    return pc::current().mode;
}
pc::machine& machine::pc() const {
    return pc::current();
}

void machine::fail_disk(disk_fault fault, pc::dos_op op, int count, char drive) {
    pc::dos_fault planted;
    // Drives count from 0 for A, and -1 stands for any drive. Clearing bit 20h makes the letter a
    // capital: 'c' becomes 'C', which gives 2.
    planted.drive = drive == 0 ? -1 : (drive & ~0x20) - 'A';
    planted.op = op;
    planted.code = critical_code(fault);
    planted.count = count;
    pc::dos_inject_fault(planted);
}

void machine::fail_allocation_after(std::uint64_t successes, int count) {
    pc::heap_fail_after(successes, count);
}

std::uint64_t machine::critical_errors() const {
    return pc::dos_critical_count();
}
std::int64_t machine::heap_blocks() const {
    return pc::heap_live_blocks();
}
std::size_t machine::open_files() const {
    return pc::dos_open_file_count();
}

} // namespace b800::testing
