// The screens the README shows, taken from the programs themselves on the headless machine:
//
//   readme_pictures DIR
//       writes DIR/NAME.scn (the 4000-byte screen) for each picture: b800paint-menu (a painted
//       page with the F10 menu open), b800paint-save-as (the same page with F4's question),
//       b800paint-help (F1's help with the facts of the status line, after a few keys) and
//       b800tour-windows (the tour's menu with its overlapping windows, one moved aside).
//
// scripts/make-pictures.sh turns them into the PNGs of doc/pictures/ with b800conv.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "b800/testing/machine.h"
#include "painter/program_entry.h"
#include "tests/pictures/harbour_page.h"
#include "tour/tour.h"

namespace {

namespace fs = std::filesystem;
namespace bt = b800::testing;

void write_file(const fs::path& file, const std::uint8_t* bytes, std::size_t size) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

// Runs `program` with drive C: at `drive`, gives it `keys` one by one, each once it waits for
// a key, and writes the screen it shows when it waits after the last as DIR/NAME.scn.
void write_screen(const fs::path& dir, const char* name, const fs::path& drive,
                  const std::function<void()>& program, const std::vector<std::string_view>& keys) {
    bt::machine m({.drives = {{'C', drive}}});
    bt::run_state state = m.run(program);
    for (const std::string_view key : keys) {
        if (state != bt::run_state::waiting) {
            break;
        }
        m.press(key);
        state = m.resume();
    }
    if (state != bt::run_state::waiting) {
        throw std::runtime_error(std::string(name) + " did not wait for a key but ended as " +
                                 bt::to_string(state) + ": " + m.message());
    }
    const bt::screen shown = m.screen();
    write_file(dir / (std::string(name) + ".scn"), shown.cells().data(), shown.cells().size());
}

void write_pictures(const fs::path& dir) {
    const bt::temporary_folder painter_drive;
    const b800::formats::picture page = b800::test::harbour_page();
    write_file(painter_drive.root() / "HARBOUR.SCN",
               reinterpret_cast<const std::uint8_t*>(page.cells.data()), b800::formats::page_bytes);
    fs::copy_file(fs::path(B800_SOURCE_DIR) / "painter" / "data" / "b800paint.hlp",
                  painter_drive.root() / "b800paint.hlp");
    b800::editor_options options;
    options.file = "HARBOUR.SCN";
    const auto painter = [&] { b800::main(options, false); };
    write_screen(dir, "b800paint-menu", painter_drive.root(), painter, {"F10", "Down"});
    write_screen(dir, "b800paint-save-as", painter_drive.root(), painter, {"F4"});
    write_screen(dir, "b800paint-help", painter_drive.root(), painter,
                 {"Ins", "End", "Down", "Down", "F5", "F5", "F1"});
    // The tour on a copy of its data folder, so nothing it does can touch the source tree.
    const bt::temporary_folder tour_data;
    fs::copy(fs::path(B800_SOURCE_DIR) / "tour" / "data", tour_data.root(),
             fs::copy_options::recursive);
    const auto tour = [] { b800::tour::run_tour(); };
    // The windows demo with its lowest window raised and moved to the lower right.
    std::vector<std::string_view> tour_keys = {"w", "o", "Tab"};
    tour_keys.insert(tour_keys.end(), 16, "Right");
    tour_keys.insert(tour_keys.end(), 9, "Down");
    write_screen(dir, "b800tour-windows", tour_data.root(), tour, tour_keys);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Usage: readme_pictures DIR\n", stderr);
        return 2;
    }
    try {
        write_pictures(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "readme_pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
