// Recording fakes of the two speech engines. The voice engine plays each text
// for a set virtual duration, reporting audio start and stop through the host
// as the real one does; the system voice reports stream start and end likewise.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "speech/speech_engines.h"
#include "tests/support/fake_host.h"

namespace testing_support {

struct SpokenText {
  std::int64_t at_ms;
  std::string text;
  int flags = 0;         // system voice only
  std::string language = {};  // as last set
};

class FakeVoiceEngine : public speech::VoiceEngine {
 public:
  FakeVoiceEngine(FakeHost& host, speech::SpeechEvents& events) : host_(host), events_(events) {}

  // Audio starts start_delay_ms after a text is queued (a negative delay: never)
  // and each text plays for duration_ms.
  void SetTiming(int start_delay_ms, int duration_ms);
  void SetSelected(bool selected) { selected_ = selected; }
  // Called with each text at the moment the engine receives it.
  void OnSpeak(std::function<void(const std::string&)> observer) { observer_ = observer; }

  std::vector<std::string> ListVoices() override { return voices; }
  void SelectVoice(int index) override {
    selected_voice = index;
    selected_ = true;
  }
  bool HasSelectedVoice() const override { return selected_; }
  bool Ready() const override { return ready; }
  std::optional<speech::AttributeRange> Speed() override { return speed; }
  std::optional<speech::AttributeRange> Pitch() override { return pitch; }
  std::optional<speech::AttributeRange> Volume() override { return volume; }
  void Speak(const std::string& text) override;
  void ResetAudio() override;
  void Inject(const std::string& tag) override { injected.push_back(tag); }
  void SetLanguage(const std::string& language) override { language_ = language; }

  // What the engine offers, and what was done with it.
  std::vector<std::string> voices = {"Eliska", "Jakub", "Zuzana"};
  std::optional<speech::AttributeRange> speed = speech::AttributeRange{80, 450, 175};
  std::optional<speech::AttributeRange> pitch = speech::AttributeRange{0, 99, 50};
  std::optional<speech::AttributeRange> volume = speech::AttributeRange{0, 0xFFFF, 0x7F00};
  int selected_voice = -1;
  std::vector<std::string> injected;
  bool ready = true;  // false: still loading, as eSpeak NG at start-up

  const std::vector<SpokenText>& Spoken() const { return spoken_; }
  int Resets() const { return resets_; }
  bool Playing() const { return playing_; }

 private:
  void ScheduleStop(std::int64_t at_ms);

  FakeHost& host_;
  speech::SpeechEvents& events_;
  bool selected_ = true;
  int start_delay_ms_ = 0;
  int duration_ms_ = 100;
  bool playing_ = false;
  std::int64_t queue_ends_at_ = 0;
  FakeHost::EventId start_event_ = 0;
  FakeHost::EventId stop_event_ = 0;
  std::vector<SpokenText> spoken_;
  std::function<void(const std::string&)> observer_;
  int resets_ = 0;
  std::string language_;
};

class FakeSystemVoice : public speech::SystemVoice {
 public:
  FakeSystemVoice(FakeHost& host, speech::SpeechEvents& events) : host_(host), events_(events) {}

  void SetDuration(int duration_ms) { duration_ms_ = duration_ms; }
  // A voice that cannot be reached: Connect and Speak throw, as a missing
  // service or a lost connection does.
  void SetReachable(bool reachable) { reachable_ = reachable; }
  void Connect() override;
  void Speak(const std::string& text, int flags) override;
  void SetLanguage(const std::string& language) override { language_ = language; }
  void Configure(const speech::SystemVoiceSettings& settings) override { settings_ = settings; }
  const speech::SystemVoiceSettings& Settings() const { return settings_; }
  int Connects() const { return connects_; }

  const std::vector<SpokenText>& Spoken() const { return spoken_; }

 private:
  FakeHost& host_;
  speech::SpeechEvents& events_;
  int duration_ms_ = 100;
  bool reachable_ = true;
  int connects_ = 0;
  std::string language_;
  speech::SystemVoiceSettings settings_;
  FakeHost::EventId end_event_ = 0;
  std::vector<SpokenText> spoken_;
};

}  // namespace testing_support
