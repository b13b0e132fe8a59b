#include "speech/speech_dispatcher.h"

#include <memory>

#include "base/error.h"

namespace speech {

namespace {
// The system voice's message when it could not be reached.
constexpr const char* kNotConnected =
    "DefaultInterface is NULL. Component is not connected to Server. You must call 'Connect' or "
    "'ConnectTo' before this operation";
}  // namespace

SpeechDispatcher::SpeechDispatcher(base::Host& host, VoiceEngine* voice_engine,
                                   SystemVoice* system_voice, SpeechLog* log)
    : host_(host),
      voice_engine_(voice_engine),
      system_voice_(system_voice),
      log_(log),
      number_words_(NumberWordsFor(1000)) {}

void SpeechDispatcher::SpeakAndWait(const std::string& caption) {
  if (NothingHearsIt()) return;
  if (held_) host_.WaitUntil([this] { return !held_; });
  const std::string text = EngineText(caption, number_words_);
  Log("SpeakAndWait", caption, text);
  if (flags_.sapi5) {
    if (text.empty()) return;
    BeforeSpeaking();
    flags_.sapi5_stream = true;
    const int losses = system_voice_losses_;
    if (SystemVoiceSpeaks(text, SystemVoice::kAsync)) {
      host_.ProcessPending();
      host_.WaitUntil([this] { return !flags_.sapi5_stream; });
      // Lost while it was being said: the voice engine says it once more.
      if (system_voice_losses_ == losses) return;
    }
  }
  if (VoiceEngineTakesText(text)) {
    BeforeSpeaking();
    voice_engine_->Speak(text);
    // One pass: if the audio has not started by then, the text stays queued and
    // the wait ends; once it has started, the wait lasts until it stops.
    host_.ProcessPending();
    host_.WaitUntil([this] { return !flags_.sapi4_audio; });
  }
}

void SpeechDispatcher::SpeakAsync(const std::string& caption) {
  if (NothingHearsIt()) return;
  const std::string text = EngineText(caption, number_words_);
  Log("SpeakAsync", caption, text);
  if (flags_.sapi5 || VoiceEngineTakesText(text)) BeforeSpeaking();
  if (flags_.sapi5 && SystemVoiceSpeaks(text, SystemVoice::kAsync)) return;
  if (VoiceEngineTakesText(text)) voice_engine_->Speak(text);
}

void SpeechDispatcher::StopSpeech() {
  Log("StopSpeech", "");
  if (flags_.sapi5 && SystemVoiceSpeaks("", SystemVoice::kPurge)) return;
  if (flags_.engine_ready && flags_.sapi4_audio && voice_engine_ != nullptr) {
    voice_engine_->ResetAudio();
  }
}

void SpeechDispatcher::SpeakCharacterName(const std::string& name) {
  BeforeSpeaking();
  Log("SpeakCharacter", name);
  if (flags_.sapi5 && SystemVoiceSpeaks(name, SystemVoice::kAsync | SystemVoice::kMarkup)) return;
  if (name.empty() || !EngineHasVoice()) return;
  voice_engine_->Speak(name);
  host_.ProcessPending();
  host_.WaitUntil([this] { return !flags_.sapi4_audio; });
}

bool SpeechDispatcher::ConnectSystemVoice() {
  if (system_voice_ == nullptr) return false;
  try {
    system_voice_->Connect();
    return true;
  } catch (const base::Error&) {
    return false;
  }
}

bool SpeechDispatcher::SpeakMessage(const std::string& message) {
  BeforeSpeaking();
  const std::string text = EngineText(message, number_words_);
  Log("Message", message, text);
  if (text.empty()) return true;  // nothing to say
  if (flags_.sapi5 && system_voice_ != nullptr) {
    try {
      system_voice_->Speak(text, SystemVoice::kAsync | SystemVoice::kPurge);
      return true;
    } catch (const base::Error&) {
      // The voice engine says it instead; the next speech switches to it for good.
    }
  }
  if (voice_engine_ == nullptr) return false;
  try {
    if (!EngineHasVoice()) voice_engine_->SelectVoice(0);
    voice_engine_->ResetAudio();
    voice_engine_->Speak(text);
    return true;
  } catch (const base::Error&) {
    return false;
  }
}

void SpeechDispatcher::WaitUntilQuiet(int max_ms) {
  auto timed_out = std::make_shared<bool>(false);
  host_.PostAfter(max_ms, [timed_out] { *timed_out = true; });
  host_.ProcessPending();
  host_.WaitUntil([&] { return *timed_out || (!flags_.sapi4_audio && !flags_.sapi5_stream); });
}

void SpeechDispatcher::SystemVoiceLost() {
  ++system_voice_losses_;
  flags_.sapi5_stream = false;
  if (flags_.sapi5 && system_voice_lost_) system_voice_lost_();
}

SystemVoice& SpeechDispatcher::RequireSystemVoice() {
  if (system_voice_ == nullptr) throw base::Error(kNotConnected);
  return *system_voice_;
}

bool SpeechDispatcher::SystemVoiceSpeaks(const std::string& text, int flags) {
  try {
    RequireSystemVoice().Speak(text, flags);
    return true;
  } catch (const base::Error&) {
    flags_.sapi5_stream = false;  // no stream will ever end it
    if (!system_voice_lost_) throw;
    system_voice_lost_();
    if (flags_.sapi5) throw;  // still chosen: nothing took over
    return false;
  }
}

bool SpeechDispatcher::EngineHasVoice() {
  if (voice_engine_ == nullptr) return false;
  if (!voice_engine_->HasSelectedVoice() && voice_wanted_) voice_wanted_();
  return voice_engine_ != nullptr && voice_engine_->HasSelectedVoice();
}

bool SpeechDispatcher::VoiceEngineTakesText(const std::string& text) {
  return flags_.voice_allowed && !text.empty() && EngineHasVoice();
}

bool SpeechDispatcher::NothingHearsIt() const {
  return log_ == nullptr && !flags_.sapi5 && !flags_.voice_allowed;
}

void SpeechDispatcher::BeforeSpeaking() {
  if (before_speaking_) before_speaking_();
}

void SpeechDispatcher::Log(const char* operation, const std::string& text,
                           const std::string& engine_text) {
  if (log_ != nullptr) log_->Write(operation, text, engine_text);
}

}  // namespace speech
