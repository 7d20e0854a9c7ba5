#pragma once
// Internal: the thread a program runs on and the turn it takes with the test.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "b800/testing/machine.h"

namespace b800::testing::detail {

struct program_run {
    std::mutex mutex;
    std::condition_variable turn_changed;
    bool program_turn = false;
    bool stop = false;
    bool finished = false;
    bool mouse_fed = false; // the test fed mouse events since the program last waited
    run_state outcome = run_state::returned;
    std::string message;
    int status = 0;
    std::thread::id program_id;
    std::thread thread;

    // The test's side: lets the program go on and blocks until it waits or ends.
    void hand_over();
    // The program's side: gives the turn back and blocks until the test hands it over again.
    void yield_to_test();
    void finish();
    // A key wait of the program: blocks until the test queues a key or ends the run.
    void key_wait(const char* wait);
    void body(const std::function<void()>& program);
};

} // namespace b800::testing::detail
