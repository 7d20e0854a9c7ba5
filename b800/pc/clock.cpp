/*
 * Blocks only the calling thread, for at least the time given.
 */
#include "b800/pc/clock.h"

#include <chrono>
#include <thread>

namespace b800::pc {

void wait_milliseconds(unsigned milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace b800::pc
