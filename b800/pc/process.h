#pragma once
// Ending the program from deep inside the toolkit with a last line: on standard output where
// the toolkit's own behaviour ends it, on standard error where a program misused it.
namespace b800::pc {

// Something to undo before that last line is written, such as a terminal that a backend has
// taken over: the line must land on the restored terminal, not on the backend's screen.
// nullptr removes it.
void set_exit_cleanup(void (*cleanup)());

// Where exit_with_line goes instead of ending the process while it is set, such as a test run
// that reports how the program ended. The interceptor throws to unwind the program; if it
// returns, the process ends as usual. nullptr removes it.
void set_exit_interceptor(void (*interceptor)(const char* line, int status));

// Runs the interceptor if one is set; otherwise runs the cleanup once, writes `line` and a line
// break to standard output, and ends the program with `status`.
[[noreturn]] void exit_with_line(const char* line, int status);

// Ends the program with `status` and no last line, as an abort does: the interceptor sees it
// with an empty line; without one the process exits, so atexit handlers run.
[[noreturn]] void end_program(int status);

// The same with the line on standard error.
[[noreturn]] void exit_with_error(const char* line, int status);

} // namespace b800::pc
