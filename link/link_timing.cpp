/*
 * Sleeps the caller for positive millisecond counts; zero or negative counts return at once.
 */
#include "link/link_timing.h"

#include <chrono>
#include <thread>

namespace zavo {

void SleepMs(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace zavo
