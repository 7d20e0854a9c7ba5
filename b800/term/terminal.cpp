#include "b800/term/terminal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "b800/pc/machine.h"
#include "b800/pc/text_modes.h"
#include "b800/term/mode_choice_internal.h"
#include "b800/term/session_internal.h"
#include "b800/term/signals_internal.h"

namespace b800::term {

namespace {
// Standard input and output are one terminal.
bool on_one_terminal() {
    struct stat in {};
    struct stat out {};
    return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1 &&
           fstat(STDIN_FILENO, &in) == 0 && fstat(STDOUT_FILENO, &out) == 0 &&
           in.st_rdev == out.st_rdev;
}

// While it lives, the key waits of the current machine, and of any machine the program starts
// in its place, read the terminal, and so does a look at the input that does not wait.
class keys_from_terminal {
  public:
    explicit keys_from_terminal(session& terminal) {
        pc::set_key_source([&terminal](const char*) { terminal.wait_for_keys(); });
        pc::set_input_poll([&terminal] { terminal.take_keys(); });
    }
    ~keys_from_terminal() {
        pc::set_input_poll({});
        pc::set_key_source({});
    }
    keys_from_terminal(const keys_from_terminal&) = delete;
    keys_from_terminal& operator=(const keys_from_terminal&) = delete;
};

// The key code no key has, which the toolkit's waits hand on so that the program draws itself
// again: after a mode set under it, in a mode of another size.
constexpr std::uint16_t redraw_key = 0x0000;

// The mode `request` chooses on a terminal of `terminal` cells, with `rows_kept` of them left
// below it; `fallback` when "auto" finds none that fits.
std::optional<pc::text_mode> mode_for_terminal(const mode_request& request,
                                               const std::vector<pc::text_mode>& modes,
                                               pc::text_size terminal, int rows_kept,
                                               const std::optional<pc::text_mode>& fallback) {
    terminal.rows -= rows_kept;
    const auto mode = chosen_mode(request, modes, terminal);
    return mode ? mode : fallback;
}
} // namespace

int run(const char* name, const std::function<int()>& program) {
    return run(name, run_options{}, program);
}

int run(const char* name, const run_options& options, const std::function<int()>& program) {
    if (!on_one_terminal()) {
        std::fprintf(stderr, "%s: needs a terminal\n", name);
        return 1;
    }
    // The machine exists before the session, so that it outlives an exit's restore.
    const pc::machine& machine = pc::current();
    const std::vector<pc::text_mode> modes =
        pc::text_modes(machine.config.adapter, machine.mode == 7);
    std::optional<mode_request> request;
    try {
        if (!options.mode.empty()) {
            request = parse_mode_request(options.mode, modes, "--mode ");
        } else {
            const char* asked = std::getenv("B800_MODE");
            request = parse_mode_request(asked != nullptr ? asked : "", modes);
        }
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return 1;
    }
    std::fflush(stdout);
    std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
    int status = 1;
    const char* failure = nullptr;
    std::string reason;
    try {
        session terminal(name);
        const keys_from_terminal keys(terminal);
        if (request) {
            // "auto" that finds no mode keeps the one the machine has, then and after a resize.
            const auto start_mode = pc::text_mode_for(machine.config.adapter, machine.mode == 7,
                                                      pc::current_text_size());
            if (const auto mode = mode_for_terminal(*request, modes, terminal.terminal_size(),
                                                    options.rows_kept, std::nullopt)) {
                pc::set_text_mode(*mode);
            }
            // A resized terminal under "auto" is given the mode it holds now, through the same
            // mode set; the program's key wait ends with the redraw key, and the program sees
            // the mode's rows and columns as after a mode set of its own.
            if (request->automatic) {
                terminal.on_resize([&, start_mode](pc::text_size size) {
                    const auto mode =
                        mode_for_terminal(*request, modes, size, options.rows_kept, start_mode);
                    if (mode && mode->size != pc::current_text_size()) {
                        pc::set_text_mode(*mode);
                        pc::push_key(redraw_key);
                    }
                });
            }
        }
        try {
            status = program();
        } catch (const std::exception& e) {
            reason = e.what();
            failure = reason.c_str();
        }
        terminal.present();
        terminal.restore();
        if (failure != nullptr) {
            say_last_words(); // a lost terminal or an error thrown out of the program
        }
    } catch (const std::exception& e) {
        reason = e.what();
        failure = reason.c_str();
    }
    std::fflush(stdout);
    if (failure != nullptr) {
        std::fprintf(stderr, "%s: %s\n", name, failure);
        return 1;
    }
    return status;
}

} // namespace b800::term
