// Runs on the terminal backend and writes the BIOS code (scan << 8 | character, in hex) of
// every key it reads to FILE, one a line, as soon as it reads it; its first line is "ready".
// The terminal matrix (scripts/terminal-matrix.sh) types keys into a real terminal running it
// and ends it with SIGTERM.
#include <cstdio>

#include "b800/pc/bios.h"
#include "b800/screen/screen.h"
#include "b800/term/terminal.h"

namespace {

std::FILE* key_file = nullptr;

std::uint16_t read_key() {
    b800::registers r;
    r.set_ah(0x00);
    b800::int16(r);
    return r.ax;
}

int log_keys() {
    b800::init_qwrite();
    b800::print(1, 1, "terminal_matrix_keys: each key's code goes to the file");
    std::fputs("ready\n", key_file);
    std::fflush(key_file);
    for (;;) {
        const std::uint16_t code = read_key();
        std::fprintf(key_file, "%04X\n", code);
        std::fflush(key_file);
        char shown[8];
        std::snprintf(shown, sizeof shown, "%04X", code);
        b800::print(1, 2, shown);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Usage: terminal_matrix_keys FILE\n", stderr);
        return 2;
    }
    key_file = std::fopen(argv[1], "w");
    if (key_file == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    return b800::term::run("terminal_matrix_keys", log_keys);
}
