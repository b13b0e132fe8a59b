// Notes when the first sample louder than a threshold leaves the mixer after
// Arm(): hook Rendered into the output's on_rendered, then ask MsSince.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>

class FirstSoundProbe {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FirstSoundProbe(int threshold) : threshold_(threshold) {}

  void Arm() {
    heard_at_ = 0;
    armed_ = true;
  }
  // On the rendering thread: interleaved stereo samples.
  void Rendered(const std::int16_t* samples, int frames) {
    if (!armed_) return;
    for (int i = 0; i < frames * 2; ++i) {
      if (std::abs(samples[i]) > threshold_) {
        heard_at_ = Clock::now().time_since_epoch().count();
        armed_ = false;
        return;
      }
    }
  }
  bool Heard() const { return heard_at_ != 0; }
  // Milliseconds from start to the first loud sample.
  double MsSince(Clock::time_point start) const {
    return std::chrono::duration<double, std::milli>(Clock::duration(heard_at_.load()) -
                                                     start.time_since_epoch())
        .count();
  }

 private:
  const int threshold_;
  std::atomic<bool> armed_{false};
  std::atomic<Clock::rep> heard_at_{0};
};
