#pragma once
// A headless machine for one test: the emulated PC started afresh with the adapter, mode and
// drives the test asks for, scripted keys, faults on purpose, and the screen read back.
//
// Running a program: `run` calls the program's function on a thread of its own. The test and
// the program take turns, never running at once: when the program waits for a key and none is
// queued, it stays blocked inside that wait and `run` returns `waiting`, with the screen as it
// stands. The test may look, queue keys and `resume`; the program then goes on from the same
// wait. `end_run` (also done by the next `run` and by the destructor) makes the blocked wait
// throw a stop signal of the library's own, so the program's stack unwinds and its scoped
// guards release what they hold; the machine then closes the windows and the off-screen copy
// the program left behind, closes the DOS files still open and undoes every injected fault.
// No exception of the program reaches the test: it ends the run as `threw` with its message,
// and exit_with_line (or an Abort answered to a critical error) ends it as `exited` with the
// status and line. A program that catches every exception (catch (...)) around a key wait
// and waits again cannot be stopped.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "b800/pc/dos_fault.h"
#include "b800/pc/machine.h"
#include "b800/testing/screen.h"
#include "b800/testing/temporary_folder.h"

namespace b800::testing {

namespace detail {
struct program_run;
}

struct drive_folder {
    char letter = 'C';
    std::filesystem::path folder; // empty: a fresh temporary folder, removed with the machine
};

struct machine_options {
    pc::adapter_kind adapter = pc::adapter_kind::vga;
    int mode = 3;               // the video mode the program finds
    bool shadow_buffer = false; // INT 10h FEh hands out a shadow buffer
    // C: is the default drive when it is mapped, else the lowest letter; every drive starts at
    // its root.
    std::vector<drive_folder> drives = {{'C', {}}};
    // Call init_qwrite once the machine has started, as most programs do first.
    bool start_screen = true;
    // The text size the program finds instead of the mode's own (80 × 50, 132 × 60 …), reached
    // from `mode`'s colour through the BIOS (see b800/pc/text_modes.h); the machine throws
    // std::invalid_argument when the adapter has no such size.
    std::optional<pc::text_size> text_size;
};

enum class run_state {
    idle,     // no run has started, or the last one ended and was collected
    waiting,  // the program waits for a key and none is queued
    returned, // the program's function returned
    threw,    // it let an exception out: message() holds what()
    exited,   // it called exit_with_line: exit_status() and message() hold status and line
    stopped,  // end_run stopped it at a key wait
};
const char* to_string(run_state state);

// The kinds of disk fault a test can plant; each meets its DOS requests with the critical
// error a real disk would give.
enum class disk_fault {
    not_ready,       // no disk in the drive
    write_protected, // the medium is read-only
    disk_full,       // a write finds no room (a write fault)
    read_error,      // a read fault
};

// An open window: its handle, whether it has a frame, and its interior (absolute, 1-based).
struct window_info {
    int handle = 0;
    bool framed = false;
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const window_info&) const = default;
};

class machine {
  public:
    // One machine at a time: constructing a second while the first lives throws
    // std::logic_error. The previous machine's state (memory, keys, drives, files, faults,
    // toolkit state) is gone.
    explicit machine(machine_options options = {});
    ~machine();
    machine(const machine&) = delete;
    machine& operator=(const machine&) = delete;

    // The host folder drive `letter` stands for.
    const std::filesystem::path& folder(char letter = 'C') const;

    // Scripted input, queued in the BIOS key buffer.
    void press(std::uint16_t code);
    void press(std::string_view key_name); // b800::testing::key_code's names
    void type(std::string_view text);      // b800::testing::keys_for_text
    std::size_t keys_queued() const;
    // Mouse events at a 1-based cell (buttons pc::mouse_left, mouse_right, mouse_middle; wheel
    // steps negative away from the user). The driver takes them once the program has reset
    // it; a program waiting for a key goes on with them when the test resumes it.
    void mouse_press(int button, int col, int row);
    void mouse_release(int button, int col, int row);
    void click(int col, int row, int button = pc::mouse_left); // press and release
    void mouse_move(int col, int row);
    void mouse_wheel(int steps, int col, int row);

    // Runs `program` until it returns or waits for a key with none queued; ends a previous run
    // first. Returns the state the run is in.
    run_state run(std::function<void()> program);
    // Lets a waiting program go on with the keys queued since.
    run_state resume();
    // Stops a waiting program and releases what it left open; the state it ended in
    // (`stopped` when it was waiting). Nothing to do without a run.
    run_state end_run();
    run_state state() const;
    // The name of the wait the program is blocked in ("getch", "get_key" …), the exception's
    // message or the last line, depending on the state.
    const std::string& message() const;
    int exit_status() const;

    // What the display shows now.
    testing::screen screen() const;
    // The toolkit's windows, bottom first (the full screen, handle 0, first); none before the
    // screen has been started.
    std::vector<window_info> windows() const;
    int video_mode() const;
    pc::machine& pc() const;

    // Faults, undone when the run ends. The next `count` DOS requests of kind `op` on `drive`
    // (0: any drive) meet `fault`.
    void fail_disk(disk_fault fault, pc::dos_op op = pc::dos_op::any, int count = 1,
                   char drive = 0);
    // After `successes` more heap requests are served, the next `count` fail.
    void fail_allocation_after(std::uint64_t successes, int count = 1);
    // Critical errors since the machine started, injected or real.
    std::uint64_t critical_errors() const;
    // Heap blocks held now; a run that releases everything leaves it as it found it.
    std::int64_t heap_blocks() const;
    // DOS files open now.
    std::size_t open_files() const;

  private:
    void collect_run();
    void mouse_fed();
    void release_leftovers();

    machine_options options_;
    std::vector<std::pair<char, std::filesystem::path>> folders_;
    std::vector<temporary_folder> temporary_;
    std::vector<int> windows_before_run_;
    std::unique_ptr<detail::program_run> run_;
    run_state state_ = run_state::idle;
    std::string message_;
    int exit_status_ = 0;
};

} // namespace b800::testing
