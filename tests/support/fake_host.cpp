/*
 * Runs the fake host's virtual time. Timed events wait in a multimap keyed by due time, in which
 * equal times keep their order of scheduling, while posted work waits in a queue. RunDue drains
 * both; WaitUntil alternates draining with jumps of the clock to the next event, and it throws
 * once nothing is left that could satisfy its condition.
 */
#include "tests/support/fake_host.h"

namespace testing_support {

FakeHost::EventId FakeHost::At(std::int64_t ms, std::function<void()> fn) {
  const EventId id = next_id_++;
  // Past times are clamped to now, so the event runs at the next drain instead of moving the clock
  // back.
  scheduled_.emplace(ms < now_ ? now_ : ms, std::make_pair(id, std::move(fn)));
  return id;
}

// The search is linear, and an unknown or already-run id is ignored.
void FakeHost::Cancel(EventId id) {
  for (auto it = scheduled_.begin(); it != scheduled_.end(); ++it) {
    if (it->second.first == id) {
      scheduled_.erase(it);
      return;
    }
  }
}

bool FakeHost::RunDue() {
  bool ran = false;
  while (true) {
    // Posted work always runs before any due timed event, and the loop repeats until nothing runs,
    // so work that schedules more due work is drained in the same call.
    if (!posted_.empty()) {
      auto fn = std::move(posted_.front());
      posted_.pop_front();
      fn();
    } else if (!scheduled_.empty() && scheduled_.begin()->first <= now_) {
      auto fn = std::move(scheduled_.begin()->second.second);
      scheduled_.erase(scheduled_.begin());
      fn();
    } else {
      return ran;
    }
    ran = true;
  }
}

void FakeHost::ProcessPending() {
  ++process_pending_calls_;
  RunDue();
}

bool FakeHost::WaitUntil(const std::function<bool()>& condition) {
  ++waits_;
  if (refuse_waits_) throw UnsatisfiableWait();
  while (!condition()) {
    if (RunDue()) continue;
    if (scheduled_.empty()) throw UnsatisfiableWait();
    // The clock jumps straight to the earliest event; no time passes in between.
    AdvanceTo(scheduled_.begin()->first);
  }
  return true;
}

void FakeHost::SleepMs(int ms) {
  sleeps_.push_back(ms);
  // A zero or negative pause is recorded but leaves the clock where it is.
  if (ms > 0) AdvanceTo(now_ + ms);
}

void FakeHost::AdvanceTo(std::int64_t ms) {
  // The observer hears only forward moves.
  if (on_advance_ && ms > now_) on_advance_(now_, ms);
  now_ = ms;
}

}  // namespace testing_support
