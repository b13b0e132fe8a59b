// A host and clock in virtual time for tests: events are scripted at virtual
// milliseconds; a wait runs them in order until its condition holds, and a wait
// that the script cannot satisfy throws instead of hanging.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "base/clock.h"
#include "base/host.h"

namespace testing_support {

class UnsatisfiableWait : public std::runtime_error {
 public:
  UnsatisfiableWait() : std::runtime_error("a wait that nothing in the script ends") {}
};

class FakeHost : public base::Host, public base::Clock {
 public:
  using EventId = std::uint64_t;

  // Schedules fn at virtual time ms (or now, if ms has passed).
  EventId At(std::int64_t ms, std::function<void()> fn);
  EventId After(std::int64_t delay_ms, std::function<void()> fn) { return At(now_ + delay_ms, fn); }
  void Cancel(EventId id);

  void ProcessPending() override;
  bool WaitUntil(const std::function<bool()>& condition) override;
  void Post(std::function<void()> fn) override { posted_.push_back(std::move(fn)); }
  void PostAfter(int ms, std::function<void()> fn) override { After(ms, std::move(fn)); }

  std::int64_t NowMs() override { return now_; }
  void SleepMs(int ms) override;

  // Called each time virtual time moves on, before what is due then runs.
  void OnAdvance(std::function<void(std::int64_t from, std::int64_t to)> observer) {
    on_advance_ = std::move(observer);
  }

  // From now on every wait throws (a script that has nothing more to give).
  void RefuseWaits() { refuse_waits_ = true; }

  // Every blocking pause, in order.
  const std::vector<int>& Sleeps() const { return sleeps_; }
  int ProcessPendingCalls() const { return process_pending_calls_; }
  int Waits() const { return waits_; }

 private:
  // Runs posted work and every event due by now; false if there was none.
  bool RunDue();

  std::int64_t now_ = 0;
  EventId next_id_ = 1;
  std::multimap<std::int64_t, std::pair<EventId, std::function<void()>>> scheduled_;
  std::deque<std::function<void()>> posted_;
  std::vector<int> sleeps_;
  int process_pending_calls_ = 0;
  int waits_ = 0;
  bool refuse_waits_ = false;
  std::function<void(std::int64_t, std::int64_t)> on_advance_;

  void AdvanceTo(std::int64_t ms);
};

}  // namespace testing_support
