// A tour of the toolkit: a menu of small demonstrations of every part of it. The help and
// message files are looked for in the current directory, then in the installed data directory.
#include <cstdio>
#include <cstring>

#include "b800/term/terminal.h"
#include "tour/tour.h"

namespace {

constexpr char usage[] = "Usage: b800tour [-h | --help | -V | --version]\n"
                         "A menu-driven tour of the b800 text-mode toolkit: windows, screen "
                         "output,\nline editors and forms, menus, message boxes, pick lists, "
                         "the file picker,\nthe help browser and the critical-error handler.\n"
                         "\n"
                         "  -h, --help     show this help and exit\n"
                         "  -V, --version  show the version and exit\n"
                         "\n"
                         "Keys: the arrows choose, Enter opens, Esc goes back, a letter picks an "
                         "item.\n";

bool is(const char* arg, const char* short_name, const char* long_name) {
    return std::strcmp(arg, short_name) == 0 || std::strcmp(arg, long_name) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && is(argv[1], "-h", "--help")) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc == 2 && is(argv[1], "-V", "--version")) {
        std::printf("b800tour %s\n", B800_VERSION);
        return 0;
    }
    if (argc > 1) {
        const bool option = argv[1][0] == '-' && argv[1][1] != '\0';
        std::fprintf(stderr, "b800tour: %s '%s'; try 'b800tour --help'\n",
                     option ? "unknown option" : "no arguments are taken, not even", argv[1]);
        return 2;
    }
    return b800::term::run("b800tour", b800::tour::run_tour);
}
