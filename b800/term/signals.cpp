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
termios raw_settings{};
volatile int resize_fd = -1;

std::array<struct sigaction, fatal_signals.size()> previous_fatal{};
struct sigaction previous_winch {};
struct sigaction previous_suspend {};
struct sigaction previous_continue {};
struct sigaction suspend {};
volatile std::sig_atomic_t continues = 0; // SIGCONTs handled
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

void tell_session(char byte) {
    if (resize_fd >= 0) {
        [[maybe_unused]] const ssize_t n = write(resize_fd, &byte, 1);
    }
}

void on_resize(int) {
    const int saved_errno = errno;
    tell_session(resize_byte);
    errno = saved_errno;
}

// Back from a stop, or told to go on: raw keys at once, the screen from the session's loop.
void reenter_terminal() {
    if (installed) {
        tcsetattr(STDIN_FILENO, TCSANOW, &raw_settings);
        tell_session(continue_byte);
    }
}

void block(int how, int sig) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(how, &set, nullptr);
}

// SIGTSTP from kill (Ctrl-Z is a key in raw mode): the terminal is put back, then the program
// stops with the default action, unless a SIGCONT has come since the SIGTSTP: stopping then
// would wait for a continue that was already sent. Raising a stop signal discards a pending
// SIGCONT and a SIGCONT discards a pending stop, so the order matters: a SIGCONT up to the
// count is seen pending (this handler blocks it), then as counted, and one after the raise
// discards the stop itself.
void on_suspend(int) {
    const int saved_errno = errno;
    restore_terminal_now();
    sigset_t pending;
    sigpending(&pending);
    if (sigismember(&pending, SIGCONT) != 1) {
        const std::sig_atomic_t before = continues;
        block(SIG_UNBLOCK, SIGCONT);
        signal(SIGTSTP, SIG_DFL);
        raise(SIGTSTP); // pending while this handler blocks SIGTSTP
        if (continues != before) {
            signal(SIGTSTP, SIG_IGN); // discards the pending stop
        } else {
            block(SIG_UNBLOCK, SIGTSTP); // stopped here until a SIGCONT
            block(SIG_BLOCK, SIGTSTP);
        }
        sigaction(SIGTSTP, &suspend, nullptr);
    }
    // Also where no SIGCONT follows: a stop is discarded in an orphaned process group.
    reenter_terminal();
    errno = saved_errno;
}

void on_continue(int) {
    const int saved_errno = errno;
    continues = continues + 1;
    reenter_terminal();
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

void install_signal_handlers(const std::string& bytes, const termios& settings, const termios& raw,
                             int fd) {
    restore_length = std::min(bytes.size(), sizeof restore_bytes);
    std::copy_n(bytes.data(), restore_length, restore_bytes);
    restore_settings = settings;
    raw_settings = raw;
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

    suspend.sa_handler = on_suspend;
    sigemptyset(&suspend.sa_mask);
    sigaddset(&suspend.sa_mask, SIGCONT);
    suspend.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &suspend, &previous_suspend);
    // Started where job control is off (SIGTSTP ignored): it stays so.
    if (previous_suspend.sa_handler == SIG_IGN) {
        sigaction(SIGTSTP, &previous_suspend, nullptr);
    }
    struct sigaction resume {};
    resume.sa_handler = on_continue;
    sigemptyset(&resume.sa_mask);
    resume.sa_flags = SA_RESTART;
    sigaction(SIGCONT, &resume, &previous_continue);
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
    sigaction(SIGTSTP, &previous_suspend, nullptr);
    sigaction(SIGCONT, &previous_continue, nullptr);
    std::set_terminate(previous_terminate);
    resize_fd = -1;
    installed = 0;
}

} // namespace b800::term
