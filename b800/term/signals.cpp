#include "b800/term/signals_internal.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>

// Present when the program runs under a sanitizer: it then calls back before it ends the
// program on an error it found, without a signal.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace b800::term {

namespace {
constexpr std::array<int, 10> fatal_signals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                               SIGBUS, SIGFPE,  SIGILL, SIGABRT, SIGTRAP};

// What the handlers use; written before they are installed, only read by them.
char restore_bytes[512];
std::size_t restore_length = 0;
termios restore_settings{};
volatile int resize_fd = -1;

std::array<struct sigaction, fatal_signals.size()> previous_fatal{};
struct sigaction previous_winch {};
volatile std::sig_atomic_t installed = 0;

std::terminate_handler previous_terminate = nullptr;
void (*volatile last_words)() = nullptr;

// Async-signal-safe: only write and tcsetattr.
void restore_terminal_now() {
    if (!installed) {
        return;
    }
    std::size_t done = 0;
    while (done < restore_length) {
        const ssize_t n = write(STDOUT_FILENO, restore_bytes + done, restore_length - done);
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // After the modes are off, and as on a normal exit: input not yet read was meant for the
    // program and is dropped rather than left to the shell.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &restore_settings);
}

void on_fatal_signal(int sig) {
    restore_terminal_now();
    say_last_words();
    signal(sig, SIG_DFL);
    raise(sig);
}

void on_sanitizer_death() {
    restore_terminal_now();
    say_last_words();
}

[[noreturn]] void on_terminate() {
    restore_terminal_now();
    say_last_words();
    installed = 0; // the SIGABRT that follows finds the terminal restored
    std::abort();
}

void on_resize(int) {
    const int saved_errno = errno;
    if (resize_fd >= 0) {
        const char byte = 'w';
        [[maybe_unused]] const ssize_t n = write(resize_fd, &byte, 1);
    }
    errno = saved_errno;
}
} // namespace

void set_last_words(void (*write)()) {
    last_words = write;
}

void say_last_words() {
    // Said once: a death during them (a second signal) does not start them again.
    if (void (*write)() = last_words) {
        last_words = nullptr;
        write();
    }
}

void install_signal_handlers(const std::string& bytes, const termios& settings, int fd) {
    restore_length = std::min(bytes.size(), sizeof restore_bytes);
    std::copy_n(bytes.data(), restore_length, restore_bytes);
    restore_settings = settings;
    resize_fd = fd;

    struct sigaction fatal {};
    fatal.sa_handler = on_fatal_signal;
    sigemptyset(&fatal.sa_mask);
    for (std::size_t i = 0; i < fatal_signals.size(); ++i) {
        sigaction(fatal_signals[i], &fatal, &previous_fatal[i]);
        // A signal the program was started to ignore (SIGHUP under nohup) stays ignored.
        if (previous_fatal[i].sa_handler == SIG_IGN) {
            sigaction(fatal_signals[i], &previous_fatal[i], nullptr);
        }
    }
    struct sigaction winch {};
    winch.sa_handler = on_resize;
    sigemptyset(&winch.sa_mask);
    winch.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &winch, &previous_winch);
    previous_terminate = std::set_terminate(on_terminate);
    if (__sanitizer_set_death_callback != nullptr) {
        __sanitizer_set_death_callback(on_sanitizer_death);
    }
    installed = 1;
}

void remove_signal_handlers() {
    if (!installed) {
        return;
    }
    for (std::size_t i = 0; i < fatal_signals.size(); ++i) {
        sigaction(fatal_signals[i], &previous_fatal[i], nullptr);
    }
    sigaction(SIGWINCH, &previous_winch, nullptr);
    std::set_terminate(previous_terminate);
    resize_fd = -1;
    installed = 0;
}

} // namespace b800::term
