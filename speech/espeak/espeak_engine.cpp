#include "speech/espeak/espeak_engine.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "base/cp1250.h"
#include "base/error.h"
#include "base/timeline.h"
#include "speech/espeak/espeak_library.h"

namespace speech {
namespace {

// A stretch of audio that should have ended this long ago is ended anyway.
constexpr std::int64_t kGiveUpAfterMs = 3000;
// The silence eSpeak NG puts before many words (a plosive's closure, the
// voice's onset) is not played at the start of an utterance: a sample louder
// than this begins it, with a millisecond of what came before so that it does
// not click.
constexpr int kSilenceLevel = 64;
constexpr int kLeadInSamplesPerSecond = 1000;

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

EspeakEngine::EspeakEngine(base::Host& host, SpeechEvents& events, const StreamFactory& make_stream)
    : host_(host), events_(events), make_stream_(make_stream) {
  // The library is loaded when it is first needed (or in idle time): the
  // engine answers at once.
  thread_ = std::thread([this] { Run(); });
}

EspeakEngine::~EspeakEngine() {
  *alive_ = false;
  {
    std::lock_guard lock(mutex_);
    quitting_ = true;
    ++generation_;  // a running synthesis stops at its next block
  }
  wake_.notify_all();
  thread_.join();
  if (stream_) stream_->Reset();
}

void EspeakEngine::Prepare() {
  EnsureLoaded();
  if (sample_rate_ <= 0) throw base::Error("eSpeak NG cannot be initialized");
  if (stream_ || !make_stream_) return;
  // Made before any text is queued, so the synthesis thread only ever sees it made.
  stream_ = make_stream_(sample_rate_);
  if (!stream_) throw base::Error("eSpeak NG has no audio output");
}

bool EspeakEngine::Ready() const { return loaded_ || EspeakLoaded(); }

void EspeakEngine::EnsureLoaded() {
  if (loaded_) return;
  const EspeakLibrary& espeak = Espeak();
  sample_rate_ = espeak.sample_rate;
  loaded_ = true;
  if (sample_rate_ <= 0) return;  // it cannot speak: no voices

  // The voices, each listed once: Czech first (the program speaks Czech), then
  // Slovak and English, then the rest as the library lists them.
  std::vector<Voice> first, rest;
  for (const EspeakVoice& voice : espeak.voices) {
    const std::string name = text::Utf8ToCp1250(voice.name);
    const std::string& language = voice.language;
    const bool known =
        std::any_of(first.begin(), first.end(), [&](const Voice& v) { return v.name == name; }) ||
        std::any_of(rest.begin(), rest.end(), [&](const Voice& v) { return v.name == name; });
    if (name.empty() || known) continue;
    Voice entry{name, voice.identifier, voice.language};
    if (language == "cs" || language == "sk" || language == "en" || language == "en-us") {
      first.push_back(entry);
    } else {
      rest.push_back(entry);
    }
  }
  const auto order = [](const Voice& v) {
    return v.name.rfind("Czech", 0) == 0 ? 0 : v.name.rfind("Slovak", 0) == 0 ? 1 : 2;
  };
  std::stable_sort(first.begin(), first.end(),
                   [&](const Voice& a, const Voice& b) { return order(a) < order(b); });
  voices_ = first;
  voices_.insert(voices_.end(), rest.begin(), rest.end());
}

std::vector<std::string> EspeakEngine::ListVoices() {
  EnsureLoaded();
  std::vector<std::string> names;
  for (const Voice& voice : voices_) names.push_back(voice.name);
  return names;
}

void EspeakEngine::SelectVoice(int index) {
  EnsureLoaded();
  if (index < 0 || index >= static_cast<int>(voices_.size())) {
    throw base::Error("Voice " + std::to_string(index) + " does not exist");
  }
  selected_index_ = index;
  selected_ = true;
  const int speaking = VoiceFor(language_);
  UseVoice(speaking >= 0 ? speaking : index);
}

void EspeakEngine::UseVoice(int index) {
  if (index == speaking_index_) return;
  speaking_index_ = index;
  Push({Command::kVoice, generation_, voices_[index].identifier});
  ApplyParameters();  // the new voice speaks at the rate, pitch and volume set before
}

int EspeakEngine::VoiceFor(const std::string& language) const {
  const auto speaks = [&](const Voice& voice) {
    return voice.language == language || voice.language.rfind(language + "-", 0) == 0;
  };
  if (language.empty()) return -1;
  if (selected_index_ >= 0 && speaks(voices_[selected_index_])) return selected_index_;
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (speaks(voices_[i])) return static_cast<int>(i);
  }
  return -1;
}

void EspeakEngine::SetLanguage(const std::string& language) {
  language_ = language;
  if (!selected_) return;
  const int speaking = VoiceFor(language);
  UseVoice(speaking >= 0 ? speaking : selected_index_);
}

std::optional<AttributeRange> EspeakEngine::Speed() {
  return AttributeRange{kMinRate, kMaxRate, static_cast<std::uint32_t>(rate_)};
}

std::optional<AttributeRange> EspeakEngine::Pitch() {
  return AttributeRange{kMinPitch, kMaxPitch, static_cast<std::uint32_t>(pitch_)};
}

std::optional<AttributeRange> EspeakEngine::Volume() {
  // Levels carry the value in bits 8 to 15: 0xFF00 is eSpeak NG's loudest clean volume.
  const auto level = static_cast<std::uint32_t>(std::lround(volume_ * 255.0 / kMaxVolume));
  return AttributeRange{0, 0xFF00, level << 8};
}

void EspeakEngine::Speak(const std::string& text) {
  if (!selected_ || text.empty()) return;
  Prepare();
  std::unique_lock lock(mutex_);
  const std::uint64_t sequence = ++sequence_;
  Command command{Command::kSpeak, generation_, text::Cp1250ToUtf8(text)};
  command.sequence = sequence;
  queue_.push_back(std::move(command));
  wake_.notify_all();
  if (audio_active_) return;
  // Wait (briefly, sleeping) until the first samples play, so that the audio's
  // start is reported to whoever waits for this text to be spoken.
  wake_.wait_for(lock, std::chrono::milliseconds(500), [&] {
    return first_samples_of_ >= sequence || (queue_.empty() && !busy_) || quitting_;
  });
}

void EspeakEngine::ResetAudio() {
  {
    std::lock_guard lock(mutex_);
    ++generation_;
    std::erase_if(queue_, [](const Command& c) { return c.kind == Command::kSpeak; });
    if (stream_) stream_->Reset();
  }
  StopAudio(true);
}

void EspeakEngine::Inject(const std::string& tag) {
  // \Spd=n\, \Pit=n\ or \Vol=n\.
  if (tag.size() < 7 || tag.front() != '\\' || tag.back() != '\\' || tag[4] != '=') return;
  int value = 0;
  try {
    value = std::stoi(tag.substr(5, tag.size() - 6));
  } catch (const std::exception&) {
    return;
  }
  const std::string name = tag.substr(1, 3);
  if (name == "Spd")
    rate_ = value;
  else if (name == "Pit")
    pitch_ = value;
  else if (name == "Vol")
    volume_ =
        std::clamp(static_cast<int>(std::lround(value / 256.0 * kMaxVolume / 255)), 0, kMaxVolume);
  else
    return;
  ApplyParameters();
}

void EspeakEngine::ApplyParameters() {
  Push({Command::kParameter, generation_, "", espeakRATE, rate_});
  Push({Command::kParameter, generation_, "", espeakPITCH, pitch_});
  Push({Command::kParameter, generation_, "", espeakVOLUME, volume_});
}

void EspeakEngine::Push(Command command) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(command));
  }
  wake_.notify_all();
}

void EspeakEngine::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return quitting_ || !queue_.empty(); });
    if (quitting_) return;
    Command command = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    RunCommand(command);
    lock.lock();
    busy_ = false;
    wake_.notify_all();
  }
}

void EspeakEngine::RunCommand(const Command& command) {
  switch (command.kind) {
    case Command::kVoice:
      Espeak().SetVoiceByName(command.text.c_str());
      break;
    case Command::kParameter:
      Espeak().SetParameter(static_cast<espeak_PARAMETER>(command.parameter), command.value, 0);
      break;
    case Command::kSpeak: {
      {
        std::lock_guard lock(mutex_);
        if (command.generation != generation_) return;  // reset before it began
        synthesising_ = command.generation;
        synthesising_text_ = command.sequence;
      }
      Espeak().Synth(command.text.c_str(), command.text.size() + 1, 0, POS_CHARACTER, 0,
                     espeakCHARS_UTF8, nullptr, this);
      if (command.generation != generation_) Espeak().Cancel();  // stopped by a reset
      break;
    }
  }
}

int EspeakEngine::SynthCallback(short* samples, int count, void* engine) {
  return engine != nullptr ? static_cast<EspeakEngine*>(engine)->Deliver(samples, count) : 0;
}

int EspeakEngine::Deliver(short* samples, int count) {
  bool first = false;
  {
    std::lock_guard lock(mutex_);
    if (synthesising_ != generation_) return 1;  // reset: stop synthesising
    if (samples == nullptr || count <= 0) return 0;
    if (first_samples_of_ != synthesising_text_) {
      // Still the leading silence of this text: drop it.
      int start = 0;
      while (start < count && std::abs(samples[start]) <= kSilenceLevel) ++start;
      if (start == count) return 0;
      start = std::max(0, start - sample_rate_ / kLeadInSamplesPerSecond);
      samples += start;
      count -= start;
    }
    stream_->Queue(samples, static_cast<std::size_t>(count));
    frames_queued_ += count;
    last_samples_ms_ = NowMs();
    first = first_samples_of_ != synthesising_text_;
    if (first) {
      // Posted before Speak can see the samples, so that its one look at the
      // events finds the start.
      host_.Post([this, alive = alive_, generation = synthesising_] {
        if (*alive) AudioBegan(generation);
      });
      first_samples_of_ = synthesising_text_;
    }
  }
  if (first) wake_.notify_all();
  return 0;
}

void EspeakEngine::AudioBegan(std::uint64_t generation) {
  if (generation != generation_ || audio_active_) return;
  audio_active_ = true;
  audio_started_ms_ = NowMs();
  events_.AudioStarted();
  const std::uint64_t span = ++span_;
  host_.PostAfter(50, [this, alive = alive_, span] {
    if (*alive) CheckEnd(span);
  });
}

void EspeakEngine::CheckEnd(std::uint64_t span) {
  if (!audio_active_ || span != span_) return;
  bool idle = false;
  {
    std::lock_guard lock(mutex_);
    idle = queue_.empty() && !busy_;
  }
  const std::int64_t now = NowMs();
  const std::int64_t played_until = audio_started_ms_ + frames_queued_ * 1000 / sample_rate_;
  if (idle && !stream_->Playing()) {
    StopAudio(false);
    return;
  }
  // Never wait for ever: audio that should long have ended, or a synthesis
  // that has given nothing for a long time, ends the stretch.
  if (now > played_until + kGiveUpAfterMs && (idle || now - last_samples_ms_ > kGiveUpAfterMs)) {
    {
      std::lock_guard lock(mutex_);
      ++generation_;
      queue_.clear();
      stream_->Reset();
    }
    StopAudio(false);
    return;
  }
  const int delay = static_cast<int>(std::clamp<std::int64_t>(played_until - now, 20, 500));
  host_.PostAfter(delay, [this, alive = alive_, span] {
    if (*alive) CheckEnd(span);
  });
}

void EspeakEngine::StopAudio(bool notify_later) {
  if (!audio_active_) return;
  audio_active_ = false;
  ++span_;
  frames_queued_ = 0;
  if (notify_later) {
    host_.Post([this, alive = alive_] {
      if (*alive) events_.AudioStopped();
    });
  } else {
    events_.AudioStopped();
  }
}

}  // namespace speech
