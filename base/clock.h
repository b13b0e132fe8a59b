// Time for the run-time: a millisecond clock and the few blocking pauses (which
// deliberately handle no events). Injected so that tests run in virtual time.
#pragma once

#include <chrono>
#include <cstdint>

namespace base {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the clock was made.
  virtual std::int64_t NowMs() = 0;
  // Blocks the calling thread for ms milliseconds.
  virtual void SleepMs(int ms) = 0;
};

class SteadyClock : public Clock {
 public:
  std::int64_t NowMs() override;
  void SleepMs(int ms) override;
  // The moment NowMs counts from.
  std::chrono::steady_clock::time_point Start() const { return start_; }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace base
