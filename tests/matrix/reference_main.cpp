// What the terminal matrix (scripts/terminal-matrix.sh) expects to see and read, from the
// headless machine rather than from the terminal backend it checks:
//
//   terminal_matrix_reference screens DIR PAGE
//       writes DIR/NAME.scn (the 4000-byte screen) and DIR/NAME.cursor ("col row", 1-based)
//       for each screen the matrix shows: paint-start (b800paint's first start image),
//       paint-page (b800paint opening PAGE) and tour (b800tour's first screen).
//   terminal_matrix_reference keys NAME...
//       prints "NAME XXXX" for each key name: its BIOS key code in hex.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "b800/testing/keys.h"
#include "b800/testing/machine.h"
#include "painter/program_entry.h"
#include "tour/tour.h"

namespace {

namespace fs = std::filesystem;
namespace bt = b800::testing;

constexpr char usage[] = "Usage: terminal_matrix_reference screens DIR PAGE\n"
                         "       terminal_matrix_reference keys NAME...\n";

// Runs `program` with drive C: at `drive` until its first wait for a key, and writes the
// screen it shows then as DIR/NAME.scn and DIR/NAME.cursor.
void write_first_screen(const fs::path& dir, const char* name, const fs::path& drive,
                        const std::function<void()>& program) {
    bt::machine m({.drives = {{'C', drive}}});
    const bt::run_state state = m.run(program);
    if (state != bt::run_state::waiting) {
        throw std::runtime_error(std::string(name) + " did not wait for a key but ended as " +
                                 bt::to_string(state) + ": " + m.message());
    }
    const bt::screen shown = m.screen();
    std::ofstream cells(dir / (std::string(name) + ".scn"), std::ios::binary);
    cells.write(reinterpret_cast<const char*>(shown.cells().data()),
                static_cast<std::streamsize>(shown.cells().size()));
    std::ofstream(dir / (std::string(name) + ".cursor"))
        << shown.cursor().col << ' ' << shown.cursor().row << '\n';
    if (!cells) {
        throw std::runtime_error("cannot write " + (dir / name).string() + ".scn");
    }
}

void write_screens(const fs::path& dir, const fs::path& page) {
    const bt::temporary_folder painter_drive;
    const fs::path painter_data = fs::path(B800_SOURCE_DIR) / "painter" / "data";
    fs::copy_file(painter_data / "intro.scn", painter_drive.root() / "intro.scn");
    fs::copy_file(page, painter_drive.root() / page.filename());
    write_first_screen(dir, "paint-start", painter_drive.root(), [] { b800::main(); });
    b800::editor_options options;
    options.file = page.filename().string();
    write_first_screen(dir, "paint-page", painter_drive.root(),
                       [&] { b800::main(options, false); });
    write_first_screen(dir, "tour", fs::path(B800_SOURCE_DIR) / "tour" / "data",
                       [] { b800::tour::run_tour(); });
}

} // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 4 && std::strcmp(argv[1], "screens") == 0) {
            write_screens(argv[2], argv[3]);
            return 0;
        }
        if (argc >= 3 && std::strcmp(argv[1], "keys") == 0) {
            for (int i = 2; i < argc; ++i) {
                std::printf("%s %04X\n", argv[i], bt::key_code(argv[i]));
            }
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "terminal_matrix_reference: %s\n", e.what());
        return 1;
    }
    std::fputs(usage, stderr);
    return 2;
}
