/*
 * Implements SteadyClock on the monotonic steady clock: elapsed milliseconds since construction,
 * and blocking pauses.
 */
#include "base/clock.h"

#include <thread>

namespace base {

std::int64_t SteadyClock::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start_)
      .count();
}

void SteadyClock::SleepMs(int ms) {
  // Zero or negative durations return at once.
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace base
