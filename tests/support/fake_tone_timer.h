// The SOUND statement's timer in virtual time: its tick is a scripted event.
#pragma once

#include <functional>

#include "runtime/tone_timer.h"
#include "tests/support/fake_host.h"

namespace testing_support {

class FakeToneTimer : public runtime::ToneTimer {
 public:
  FakeToneTimer(FakeHost& host, std::function<void()> tick) : host_(host), tick_(std::move(tick)) {}

  void Start(int interval_ms) override {
    Stop();
    if (interval_ms <= 0) return;  // an interval of 0 never ticks
    event_ = host_.After(interval_ms, [this] {
      event_ = 0;
      tick_();
    });
  }
  void Stop() override {
    if (event_ != 0) host_.Cancel(event_);
    event_ = 0;
  }

 private:
  FakeHost& host_;
  std::function<void()> tick_;
  FakeHost::EventId event_ = 0;
};

}  // namespace testing_support
