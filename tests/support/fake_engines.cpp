/*
 * Makes the two speech fakes speak on the host's virtual clock. The voice engine queues texts and
 * reports one audio start and one audio stop for each unbroken stretch of playing. The system
 * voice connects on every speak and reports each stream's start and end. Each fake keeps the ids
 * of the events it scheduled so a later call can cancel them, and an id of 0 means nothing is
 * pending.
 */
#include "tests/support/fake_engines.h"

#include "base/error.h"

namespace testing_support {

void FakeVoiceEngine::SetTiming(int start_delay_ms, int duration_ms) {
  start_delay_ms_ = start_delay_ms;
  duration_ms_ = duration_ms;
}

void FakeVoiceEngine::Speak(const std::string& text) {
  spoken_.push_back({host_.NowMs(), text, 0, language_});
  if (observer_) observer_(text);
  if (start_delay_ms_ < 0) return;
  // While a start is pending or audio plays, a text only lengthens the queue. For example, with a
  // delay of 0 and 100 ms per text, two texts spoken at 0 give one stop at 200.
  if (playing_ || start_event_ != 0) {
    queue_ends_at_ += duration_ms_;  // queued behind what is playing
    if (playing_) ScheduleStop(queue_ends_at_);
    return;
  }
  queue_ends_at_ = host_.NowMs() + start_delay_ms_ + duration_ms_;
  start_event_ = host_.After(start_delay_ms_, [this] {
    start_event_ = 0;
    playing_ = true;
    events_.AudioStarted();
    ScheduleStop(queue_ends_at_);
  });
}

void FakeVoiceEngine::ScheduleStop(std::int64_t at_ms) {
  // Cancelling the earlier stop keeps a single AudioStopped for the whole queue.
  if (stop_event_ != 0) host_.Cancel(stop_event_);
  stop_event_ = host_.At(at_ms, [this] {
    stop_event_ = 0;
    playing_ = false;
    events_.AudioStopped();
  });
}

void FakeVoiceEngine::ResetAudio() {
  ++resets_;
  if (start_event_ != 0) host_.Cancel(start_event_);
  if (stop_event_ != 0) host_.Cancel(stop_event_);
  start_event_ = stop_event_ = 0;
  if (playing_) {
    playing_ = false;
    // The stop is posted rather than reported at once, so it arrives after ResetAudio returns.
    host_.Post([this] { events_.AudioStopped(); });
  }
}

void FakeSystemVoice::Connect() {
  // Failed attempts count too.
  ++connects_;
  if (!reachable_) throw base::Error("the speech service cannot be reached");
}

void FakeSystemVoice::Speak(const std::string& text, int flags) {
  Connect();
  spoken_.push_back({host_.NowMs(), text, flags, language_});
  // A purge that cuts a stream short still ends it, by posting StreamEnded.
  if ((flags & kPurge) != 0 && end_event_ != 0) {
    host_.Cancel(end_event_);
    end_event_ = 0;
    host_.Post([this] { events_.StreamEnded(); });
  }
  if (text.empty()) return;
  host_.Post([this] { events_.StreamStarted(); });
  // A new text restarts the end timer, so overlapping texts end once.
  if (end_event_ != 0) host_.Cancel(end_event_);
  end_event_ = host_.After(duration_ms_, [this] {
    end_event_ = 0;
    events_.StreamEnded();
  });
}

}  // namespace testing_support
