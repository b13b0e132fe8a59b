#include "speech/speech_dispatcher.h"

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
    : host_(host), voice_engine_(voice_engine), system_voice_(system_voice), log_(log) {}

void SpeechDispatcher::SpeakAndWait(const std::string& text) {
  Log("SpeakAndWait", text);
  if (flags_.sapi5) {
    if (text.empty()) return;
    flags_.sapi5_stream = true;
    try {
      RequireSystemVoice().Speak(text, SystemVoice::kAsync);
    } catch (...) {
      flags_.sapi5_stream = false;  // no stream will ever end it
      throw;
    }
    host_.ProcessPending();
    host_.WaitUntil([this] { return !flags_.sapi5_stream; });
  } else if (VoiceEngineTakesText(text)) {
    voice_engine_->Speak(text);
    // One pass: if the audio has not started by then, the text stays queued and
    // the wait ends; once it has started, the wait lasts until it stops.
    host_.ProcessPending();
    host_.WaitUntil([this] { return !flags_.sapi4_audio; });
  }
}

void SpeechDispatcher::SpeakAsync(const std::string& text) {
  Log("SpeakAsync", text);
  if (flags_.sapi5) {
    RequireSystemVoice().Speak(text, SystemVoice::kAsync);
  } else if (VoiceEngineTakesText(text)) {
    voice_engine_->Speak(text);
  }
}

void SpeechDispatcher::StopSpeech() {
  Log("StopSpeech", "");
  if (flags_.sapi5) {
    RequireSystemVoice().Speak("", SystemVoice::kPurge);
  } else if (flags_.engine_ready && flags_.sapi4_audio && voice_engine_ != nullptr) {
    voice_engine_->ResetAudio();
  }
}

SystemVoice& SpeechDispatcher::RequireSystemVoice() {
  if (system_voice_ == nullptr) throw base::Error(kNotConnected);
  return *system_voice_;
}

bool SpeechDispatcher::VoiceEngineTakesText(const std::string& text) const {
  return flags_.voice_allowed && !text.empty() && voice_engine_ != nullptr &&
         voice_engine_->HasSelectedVoice();
}

void SpeechDispatcher::Log(const char* operation, const std::string& text) {
  if (log_ != nullptr) log_->Write(operation, text);
}

}  // namespace speech
