// Running a program on a thread of its own that takes turns with the test: one mutex and one
// condition variable pass the turn back and forth, so exactly one of the two runs at any time
// and each sees everything the other wrote.
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "b800/pc/dos_fault.h"
#include "b800/pc/heap.h"
#include "b800/pc/process.h"
#include "b800/screen/screen.h"
#include "b800/testing/detail/program_run.h"
#include "b800/testing/machine.h"
#include "b800/window/window.h"

namespace b800::testing {

namespace {
// Thrown from a blocked key wait to unwind a program the test ends. Not a std::exception, so
// a program's handlers for errors let it through.
struct stop_signal {};

struct exit_signal {
    std::string line;
    int status;
};
} // namespace

namespace detail {

void program_run::hand_over() {
    std::unique_lock lock(mutex);
    program_turn = true;
    turn_changed.notify_all();
    turn_changed.wait(lock, [this] { return !program_turn; });
}

void program_run::yield_to_test() {
    std::unique_lock lock(mutex);
    program_turn = false;
    turn_changed.notify_all();
    turn_changed.wait(lock, [this] { return program_turn; });
}

void program_run::finish() {
    std::lock_guard lock(mutex);
    finished = true;
    program_turn = false;
    turn_changed.notify_all();
}

void program_run::key_wait(const char* wait) {
    if (std::this_thread::get_id() != program_id) {
        throw std::runtime_error(std::string("no key queued while waiting for a key in ") + wait);
    }
    for (;;) {
        if (stop) {
            throw stop_signal{};
        }
        if (!pc::current().key_buffer.empty() || std::exchange(mouse_fed, false)) {
            return;
        }
        message = wait;
        yield_to_test();
    }
}

void program_run::body(const std::function<void()>& program) {
    {
        std::unique_lock lock(mutex);
        turn_changed.wait(lock, [this] { return program_turn; });
    }
    try {
        program();
        outcome = run_state::returned;
        message.clear();
    } catch (const stop_signal&) {
        outcome = run_state::stopped;
    } catch (const exit_signal& e) {
        outcome = run_state::exited;
        message = e.line;
        status = e.status;
    } catch (const std::exception& e) {
        outcome = run_state::threw;
        message = e.what();
    } catch (...) {
        outcome = run_state::threw;
        message = "an exception that is not a std::exception";
    }
    finish();
}

} // namespace detail

namespace {
detail::program_run* active_run = nullptr;

void intercept_exit(const char* line, int status) {
    if (active_run != nullptr && std::this_thread::get_id() == active_run->program_id) {
        throw exit_signal{line, status};
    }
}

std::vector<int> stack_handles() {
    if (scr.columns == 0) {
        return {};
    }
    return std::vector<int>(scr.list, scr.list + std::clamp<int>(scr.ptr + 1, 0, 16));
}
} // namespace

run_state machine::run(std::function<void()> program) {
    end_run();
    windows_before_run_ = stack_handles();
    run_ = std::make_unique<detail::program_run>();
    detail::program_run* r = run_.get();
    active_run = r;
    pc::set_key_source([r](const char* wait) { r->key_wait(wait); });
    pc::set_exit_interceptor(intercept_exit);
    r->thread = std::thread([r, program = std::move(program)] { r->body(program); });
    r->program_id = r->thread.get_id();
    r->hand_over();
    if (r->finished) {
        collect_run();
    } else {
        state_ = run_state::waiting;
        message_ = r->message;
    }
    return state_;
}

run_state machine::resume() {
    if (!run_ || state_ != run_state::waiting) {
        return state_;
    }
    run_->hand_over();
    if (run_->finished) {
        collect_run();
    } else {
        message_ = run_->message;
    }
    return state_;
}

run_state machine::end_run() {
    if (!run_) {
        return state_;
    }
    if (!run_->finished) {
        run_->stop = true;
        run_->hand_over();
    }
    collect_run();
    return state_;
}

run_state machine::state() const {
    return state_;
}
const std::string& machine::message() const {
    return message_;
}
int machine::exit_status() const {
    return exit_status_;
}

void machine::collect_run() {
    run_->thread.join();
    state_ = run_->outcome;
    message_ = run_->message;
    exit_status_ = run_->status;
    run_.reset();
    active_run = nullptr;
    pc::set_key_source({});
    pc::set_exit_interceptor(nullptr);
    if (state_ != run_state::returned) {
        release_leftovers();
    }
    pc::dos_clear_faults();
    pc::heap_fail_next(0);
}

// What a program ended in the middle leaves: an off-screen composition (shown, so that the
// screen is the real one again), the windows it opened, top first, and its DOS files.
void machine::release_leftovers() {
    if (scr.columns != 0) {
        alt_screen(0);
        std::vector<int> opened = stack_handles();
        std::erase_if(opened, [this](int h) {
            return h == 0 || std::find(windows_before_run_.begin(), windows_before_run_.end(), h) !=
                                 windows_before_run_.end();
        });
        for (auto it = opened.rbegin(); it != opened.rend(); ++it) {
            win_delete(*it);
        }
    }
    pc::dos_close_all_files();
}

} // namespace b800::testing
