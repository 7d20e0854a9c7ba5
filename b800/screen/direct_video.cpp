/*
 * Writes text as character and attribute cells straight into scr.buffer and reads characters back
 * from it. The print routines all lead to dma_print, which wraps at the region's right margin,
 * scrolls at its bottom and hands each row's part to write_chunk; the finished cells go out
 * through move_scr_mem. print then records the end position with gotoxy, while dma_print alone
 * only returns it through its pointers.
 */
#include <algorithm>
#include <array>
#include <cstring>

#include "b800/pc/far.h"
#include "b800/pc/ports.h"
#include "b800/pc/text_page.h"
#include "b800/screen/region_internal.h"
#include "b800/screen/screen.h"
#include "b800/util/scoped_restore.h"

namespace b800 {

using detail::chunk_cells;

namespace {
// A retrace that never comes (no colour adapter behind the ports) must not hang the program.
constexpr int retrace_poll_limit = 1 << 20;

// Lets a retrace already under way finish, then waits for the next to begin, so that the copy gets
// a retrace from its start. Each wait has its own poll limit.
void wait_for_retrace_start() {
    int polls = 0;
    while ((inp(pc::cga_status_port) & pc::status_retrace) != 0 && ++polls < retrace_poll_limit) {
    }
    polls = 0;
    while ((inp(pc::cga_status_port) & pc::status_retrace) == 0 && ++polls < retrace_poll_limit) {
    }
}

std::uint8_t attribute_for(std::uint8_t ch) {
    if (scr.bold_caps == 1 && ch >= 'A' && ch <= 'Z') {
        return static_cast<std::uint8_t>(scr.current | 0x08);
    }
    return scr.current;
}

// Writes `count` characters from `text` as cells at absolute (c, r); they all fit on the row.
void write_chunk(const std::uint8_t* text, int count, int c, int r) {
    std::array<std::uint8_t, chunk_cells * pc::cell_bytes> bytes;
    const pc::cell_row cells = pc::as_cells(bytes);
    // Runs once even for a count of 0, so empty text still passes buffer_cell's check that the
    // screen was started.
    do {
        const int part = std::min(count, chunk_cells);
        for (int i = 0; i < part; ++i) {
            cells[i] = {text[i], attribute_for(text[i])};
        }
        move_scr_mem(bytes.data(), buffer_cell(c, r), part * pc::cell_bytes);
        text += part;
        c += part;
        count -= part;
    } while (count > 0);
}
} // namespace

void move_scr_mem(const std::uint8_t* string, std::uint8_t* video, int number) {
    // A negative count copies nothing; an empty copy still takes its retrace like any other.
    const auto bytes = static_cast<std::size_t>(std::max(number, 0));
    if (scr.snow != 1) {
        far_copy(video, string, bytes);
        return;
    }
    // The mode-control port cannot be read back, so the value to restore comes from the BIOS's
    // copy.
    const std::uint8_t mode_control = *MK_FP(0x0040, 0x0065);
    wait_for_retrace_start();
    // The mask drops bit 3, the video enable: 29h goes out as 21h, and the full value turns the
    // display on again after the copy.
    outp(pc::cga_mode_port, mode_control & 0x37);
    far_copy(video, string, bytes);
    outp(pc::cga_mode_port, mode_control);
}

void dma_print(int* x, int* y, const char* string) {
    const int width = detail::region_width();
    const int height = detail::region_height();
    if (*y > height) {
        *y = height;
        scroll_up(1);
    }
    if (*x > width) {
        *x = width;
    }
    int c = detail::clamp_column(*x + scr.left - 1);
    int r = detail::clamp_row(*y + scr.top - 1);

    const auto* text = reinterpret_cast<const std::uint8_t*>(string);
    // Bytes up to the terminator are all drawn as cells; a newline has no special effect. An empty
    // string leaves the position in place unless it lay beyond the region.
    const int n = static_cast<int>(std::strlen(string));
    int done = 0;
    int rows = 0;
    int last_chunk = 0;
    for (;;) {
        const int room = scr.right - c + 1;
        // With a width of 80, 30 characters from x = 71, y = 5 go out as 10 and then 20, ending at
        // x = 21, y = 6.
        last_chunk = std::min(room, n - done);
        write_chunk(text + done, last_chunk, c, r);
        c = scr.left;
        ++r;
        ++rows;
        done += last_chunk;
        if (done >= n) {
            break;
        }
        // Reached only with text left over, so text that just fills the last row does not scroll.
        if (r > scr.bottom) {
            scroll_up(1);
            r = scr.bottom;
        }
    }

    *y = *y + rows - 1;
    *x = rows > 1 ? last_chunk + 1 : *x + n;
    // Text ending at the margin leaves x one past it: 80 characters from column 1 give 81, which
    // becomes column 1 of the next row. On the last row x stays at 81.
    if (*x > width && *y < height) {
        *y = *y + 1;
        *x = 1;
    }
}

void print(int x, int y, const char* string) {
    dma_print(&x, &y, string);
    gotoxy(x, y);
}

void printchr(int x, int y, char ch) {
    const char string[2] = {ch, '\0'};
    print(x, y, string);
}

void print_here(const char* string) {
    int x = 0;
    int y = 0;
    wherexy(&x, &y);
    print(x, y, string);
}

void printchr_here(char ch) {
    const char string[2] = {ch, '\0'};
    print_here(string);
}

// `string` needs room for length + 1 bytes. The length is cut at the right margin: x = 75 of 80
// with length 10 reads 6. A column past the margin gives an empty string.
void dma_read(int x, int y, char* string, int length) {
    const int width = detail::region_width();
    if (width - x < length) {
        length = width - x + 1;
    }
    const int c = detail::clamp_column(x + scr.left - 1);
    const int r = detail::clamp_row(y + scr.top - 1);
    // A column left of the region starts at its first column: never read past its right margin.
    length = std::min(length, scr.right - c + 1);
    int i = 0;
    for (const std::uint8_t* cell = buffer_cell(c, r); i < length; ++i, cell += 2) {
        string[i] = static_cast<char>(*cell);
    }
    string[i] = '\0';
}

void hilight(int x, int y, int length, std::uint8_t hiattr) {
    // One row of the region is the most dma_read hands back.
    std::array<char, chunk_cells + 1> scratch;
    // Keeps the text and its terminator within scratch.
    length = std::min(length, chunk_cells);
    int saved_x = 0;
    int saved_y = 0;
    wherexy(&saved_x, &saved_y);
    gotoxy(x, y);
    {
        const scoped_restore keep_current(scr.current, hiattr);
        dma_read(x, y, scratch.data(), length);
        print(x, y, scratch.data());
    }
    // print left the cursor after the text; this puts it back where the BIOS had it.
    gotoxy(saved_x, saved_y);
}

} // namespace b800
