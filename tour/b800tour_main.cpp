// A tour of the toolkit: a menu of small demonstrations of every part of it. The help and
// message files are looked for in the current directory, then in the installed data directory.
#include <cstdio>
#include <cstring>

#include "b800/term/terminal.h"
#include "tour/tour.h"

namespace {

constexpr char usage[] = "Usage: b800tour [--help | --version]\n"
                         "A menu-driven tour of the b800 text-mode toolkit: windows, screen "
                         "output,\nline editors and forms, menus, message boxes, pick lists, "
                         "the file picker,\nthe help browser and the critical-error handler.\n"
                         "\n"
                         "  --help     show this help and exit\n"
                         "  --version  show the version and exit\n"
                         "\n"
                         "Keys: the arrows choose, Enter opens, Esc goes back, a letter picks an "
                         "item.\n";

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("b800tour %s\n", B800_VERSION);
        return 0;
    }
    if (argc > 1) {
        const bool option = argv[1][0] == '-';
        std::fprintf(stderr, "b800tour: %s %s\n%s",
                     option ? "unknown option" : "no arguments are taken:", argv[1], usage);
        return 2;
    }
    return b800::term::run("b800tour", b800::tour::run_tour);
}
