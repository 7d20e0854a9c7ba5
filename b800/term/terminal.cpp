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
            pc::text_size room = terminal.terminal_size();
            room.rows -= options.rows_kept;
            if (const auto mode = chosen_mode(*request, modes, room)) {
                pc::set_text_mode(*mode);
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
