#pragma once
// Shell commands for the tests that drive other programs (tmux, screen, mosh): one command run
// to its end, with what it printed, and quoting for the arguments put into such a command.
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace b800::test {

// `text` as one word of a POSIX shell command.
inline std::string shell_quoted(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Runs `command` with /bin/sh and returns what it printed on standard output and error; `ok`
// tells whether it ended with status 0.
inline std::string run_shell(const std::string& command, bool* ok = nullptr) {
    std::string out;
    bool succeeded = false;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            out.append(buffer, n);
        }
        const int status = pclose(pipe);
        succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (ok != nullptr) {
        *ok = succeeded;
    }
    return out;
}

// The start of a command that runs in a UTF-8 locale with `assignments` (NAME=value each) set,
// and without the variables that would tie it to the tmux, screen or colour settings of the
// terminal the tests run in.
inline std::string clean_environment(const std::vector<std::string>& assignments) {
    std::string command = "env -u TMUX -u TMUX_PANE -u STY -u WINDOW -u COLORTERM LC_ALL=C.UTF-8";
    for (const std::string& assignment : assignments) {
        command += " " + shell_quoted(assignment);
    }
    return command;
}

// Whether `program` is found on the PATH.
inline bool program_installed(const std::string& program) {
    bool ok = false;
    run_shell("command -v " + shell_quoted(program) + " >/dev/null", &ok);
    return ok;
}

} // namespace b800::test
