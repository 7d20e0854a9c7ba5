#pragma once
// The emulated PC: one machine at a time, started fresh by the program or by a test. A machine
// holds everything of its run: the hardware and BIOS state, the keyboard and mouse, the heap
// hook's counters, and the DOS layer (drives, current directories, the last error, the
// critical-error handler with its injected faults, the open files). Starting a machine replaces
// the previous one whole, so nothing of the last run survives it; only a host backend's
// attachment (see set_key_source) reaches from one machine to the next.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "b800/pc/mouse_state.h"
#include "b800/pc/text_page.h"
#include "b800/pc/zeroed_allocator.h"

namespace b800::pc {

enum class adapter_kind { mda, cga, ega, vga };

// Where a multitasking environment's shadow buffer lives when the machine has one.
inline constexpr std::uint16_t shadow_segment = 0x9000;

struct drive_mapping {
    char letter;           // 'A' … 'Z'
    std::string host_root; // host directory the drive's root stands for
};

struct machine_config {
    adapter_kind adapter = adapter_kind::vga;
    int start_mode = 3;         // BIOS video mode the machine is in when the program starts
    bool shadow_buffer = false; // INT 10h FEh hands out a shadow buffer
    // Drive map; empty means the default: C: is the host root "/", its current directory the
    // process's.
    std::vector<drive_mapping> drives;
    // Buttons of the mouse a reset finds when no host answers it (0: no mouse).
    int mouse_buttons = 2;
    // A text size to start in instead, set through the BIOS calls that give it from the start
    // mode's colour (see text_modes.h); none: the start mode's own size.
    std::optional<text_size> start_size;
};

// The DOS layer's state of one run, kept inside pc/.
struct dos_state;

// The heap hook's injection and counts (see heap.h).
struct heap_counters {
    int fail_next = 0;             // requests still to fail
    std::uint64_t serve_first = 0; // requests still served before fail_next begins
    std::uint64_t requests = 0;    // requests served since the machine started
    std::int64_t live = 0;         // blocks handed out and not yet released
};

// Everything the emulated hardware and BIOS keep. Tests may read it directly.
struct machine {
    machine();
    ~machine(); // closes the files the run left open, writing out what they still buffer
    machine(const machine&) = delete;
    machine& operator=(const machine&) = delete;

    machine_config config;
    std::uint64_t run = 0; // which start made this machine, counting from 1

    // The first megabyte of the address space: text memory, BIOS data area, shadow buffer. Zero
    // at the start, and resident only where it has been used: a program touches a few pages.
    std::vector<std::uint8_t, zeroed_allocator<std::uint8_t>> memory =
        std::vector<std::uint8_t, zeroed_allocator<std::uint8_t>>(1 << 20);

    // Video
    int mode = 3; // a BIOS mode 00h … 13h, or a VESA mode 108h … 10Ch
    // The text page of the mode in force: its rows follow from the font's height and the
    // adapter's scan lines. The columns come from the mode.
    int rows = page_rows;
    int char_height = 16;
    // The scan lines a VGA gives the text modes it sets next: 200, 350 or 400 (INT 10h AH 12h,
    // BL 30h).
    int vga_scan_lines = 400;
    int active_page = 0;
    std::array<std::uint8_t, 8> cursor_col{}; // 0-based, per page
    std::array<std::uint8_t, 8> cursor_row{};
    std::uint8_t cursor_start = colour_cursor_shapes[cursor_underline].start;
    std::uint8_t cursor_end = colour_cursor_shapes[cursor_underline].end;
    // Attribute bit 7 makes a cell blink; off, it selects the bright backgrounds 8 … 15. A mode
    // set turns it on; INT 10h AX 1003h and the mode-control ports switch it.
    bool blink_enabled = true;
    // The palette registers of an EGA's or VGA's attribute controller: the colour each
    // attribute colour 0 … 15 is drawn in, a number of the EGA's 64 colours (bits 0 … 2 blue,
    // green, red at two thirds, bits 3 … 5 at one third) or, on a VGA, an entry of its colour
    // registers. A mode set gives 0 … 5, 14h, 7, 38h … 3Fh.
    std::array<std::uint8_t, 16> palette_registers{};
    std::uint8_t border_register = 0; // the overscan colour, kept for programs that read it
    // A VGA's colour registers (its DAC): red, green and blue from 0 to 63 each. A mode set
    // gives entries 0 … 3Fh the EGA's 64 colours and the others black.
    std::array<std::array<std::uint8_t, 3>, 256> colour_registers{};

    // Colour graphics adapter ports
    std::uint8_t cga_mode_control = 0; // last value written to port 3D8h
    std::uint64_t retrace_clock = 0;   // advances on status reads and on writes to text memory
    std::uint64_t snow_writes = 0;     // bytes written to colour text memory while it would snow

    // Keyboard
    std::deque<std::uint16_t> key_buffer;
    std::uint8_t shift_flags = 0;
    int getch_pending = -1; // scan code of an extended key whose 0 getch has returned
    int ungetch_char = -1;  // the one character pushed back by ungetch

    // Called when a key is needed and none is queued. It must queue at least one key or feed
    // at least one mouse event, or throw; the headless default throws, naming the wait.
    std::function<void(const char* wait)> key_wait;

    mouse_state mouse;

    heap_counters heap;
    std::unique_ptr<dos_state> dos_layer;

    std::uint8_t* text_memory(std::uint16_t segment);
    bool has_mode(int m) const;
};

// The current machine; the first call without one starts a default machine.
machine& current();
// Replaces the current machine with a fresh one, in `config.start_mode` with its text memory
// blank. Its drives come from the drive map (the default when it is empty: C: is the host root
// "/"); relative host roots are taken from the process's current directory. The drive whose
// root holds the process's current directory starts there and is the default drive; without
// one the default is C:, or else the lowest mapped drive, and every other drive starts at its
// root. Throws std::invalid_argument for a mode or text size the adapter lacks, a drive letter
// outside A … Z or an empty host root; then the previous machine stays.
machine& start(const machine_config& config = {});

// Where the key waits of the current machine and of every machine started later go, such as
// a terminal backend's key reader: a host attachment, kept until it is replaced. An empty
// function gives back the headless default.
void set_key_source(std::function<void(const char* wait)> source);

// A host's look at its input without waiting, such as a terminal backend's: it shows the
// screen and queues what keys and mouse events have come. Kept like the key source; an empty
// function removes it.
void set_input_poll(std::function<void()> poll);
// Gives the host that look; false, doing nothing, when no host has one (a headless machine,
// whose input is only what a test queues).
bool poll_input();

// Queue a key code (scan << 8 | char) into the BIOS key buffer, as a keystroke would.
// Ins toggles the Insert bit 7 of the shift flags.
void push_key(std::uint16_t code);

} // namespace b800::pc
