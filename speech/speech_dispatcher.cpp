/*
 * Sends each utterance to the system voice, the voice engine or a screen reader, and logs it. The
 * speaking methods remember program text, leave screen-reader roles to the screen reader, convert
 * the caption with the role's number words, then try the system voice where it is used and fall
 * back to the voice engine. SpeakAndWait and SpeakCharacterName block by running the host's loop
 * until flags_.sapi5_stream or flags_.sapi4_audio clears. A failing system voice is marked
 * unusable and reported through system_voice_lost_.
 */
#include "speech/speech_dispatcher.h"

#include <memory>

#include "base/error.h"
#include "settings/string_table.h"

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
      program_words_(NumberWordsFor(1000)),
      interface_words_(NumberWordsFor(1000)) {}

void SpeechDispatcher::SetLanguages(int program_base, int interface_base) {
  program_language_ = settings::LanguageCode(program_base);
  interface_language_ = settings::LanguageCode(interface_base);
  program_words_ = NumberWordsFor(program_base);
  interface_words_ = NumberWordsFor(interface_base);
}

void SpeechDispatcher::TellEngineLanguage(Role role) {
  if (voice_engine_ != nullptr) voice_engine_->SetLanguage(LanguageOf(role));
}

void SpeechDispatcher::SpeakAndWait(const std::string& caption, Role role) {
  // Remembered before the screen-reader check, so program text is kept even when it is not spoken
  // here.
  if (role == Role::kProgram) Remember(caption, role, true);
  if (LeftToScreenReader(role)) {
    Log("ScreenReader", caption);
    return;
  }
  if (NothingHearsIt()) return;
  // While held_ is set the host's loop runs, and speech resumes once it clears.
  if (held_) host_.WaitUntil([this] { return !held_; });
  const std::string text = EngineText(caption, WordsOf(role));
  Log("SpeakAndWait", caption, text);
  if (ThroughSystemVoice(role)) {
    if (text.empty()) return;
    BeforeSpeaking();
    flags_.sapi5_stream = true;
    // Compared after the wait: a loss counted meanwhile means the text was cut off, so the engine
    // says it again.
    const int losses = system_voice_losses_;
    if (SystemVoiceSpeaks(text, SystemVoice::kAsync, role)) {
      host_.ProcessPending();
      host_.WaitUntil([this] { return !flags_.sapi5_stream; });
      // Lost while it was being said: the voice engine says it once more.
      if (system_voice_losses_ == losses) return;
    }
  }
  // Reached when the system voice is not used, when it failed and gave up its role, or when it was
  // lost mid-text.
  if (VoiceEngineTakesText(text)) {
    BeforeSpeaking();
    // The engine switches to a voice for the role's language before the text is queued.
    TellEngineLanguage(role);
    voice_engine_->Speak(text);
    // One pass: if the audio has not started by then, the text stays queued and
    // the wait ends; once it has started, the wait lasts until it stops.
    host_.ProcessPending();
    host_.WaitUntil([this] { return !flags_.sapi4_audio; });
  }
}

void SpeechDispatcher::SpeakAsync(const std::string& caption, Role role) {
  if (role == Role::kProgram) Remember(caption, role, true);
  if (LeftToScreenReader(role)) {
    Log("ScreenReader", caption);
    return;
  }
  if (NothingHearsIt()) return;
  const std::string text = EngineText(caption, WordsOf(role));
  Log("SpeakAsync", caption, text);
  const bool system = ThroughSystemVoice(role);
  // BeforeSpeaking runs once, whichever voice ends up speaking.
  if (system || VoiceEngineTakesText(text)) BeforeSpeaking();
  if (system && SystemVoiceSpeaks(text, SystemVoice::kAsync, role)) return;
  if (VoiceEngineTakesText(text)) {
    TellEngineLanguage(role);
    voice_engine_->Speak(text);
  }
}

void SpeechDispatcher::StopSpeech() {
  Log("StopSpeech", "");
  const bool system = flags_.sapi5 || ForScreenReader();
  // The purge ends the work only while the system voice is chosen; when it serves only the screen
  // reader, the engine's audio is reset as well.
  if (system && SystemVoiceSpeaks("", SystemVoice::kPurge) && flags_.sapi5) return;
  // Engine audio is reset only while it plays.
  if (flags_.engine_ready && flags_.sapi4_audio && voice_engine_ != nullptr) {
    voice_engine_->ResetAudio();
  }
}

void SpeechDispatcher::SpeakCharacterName(const std::string& name, Role role) {
  if (LeftToScreenReader(role)) {
    Log("ScreenReaderCharacter", name);
    return;
  }
  BeforeSpeaking();
  Log("SpeakCharacter", name);
  if (ThroughSystemVoice(role) &&
      SystemVoiceSpeaks(name, SystemVoice::kAsync | SystemVoice::kMarkup, role)) {
    return;
  }
  if (name.empty() || !EngineHasVoice()) return;
  TellEngineLanguage(Role::kEcho);  // the names are the interface's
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
  Remember(message, Role::kNote);
  if (LeftToScreenReader(Role::kEcho)) {
    Log("ScreenReader", message);
    return true;
  }
  BeforeSpeaking();
  const std::string text = EngineText(message, interface_words_);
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
    // With no voice chosen yet, the first listed is taken so the message is still heard; an error
    // there returns false.
    if (!EngineHasVoice()) voice_engine_->SelectVoice(0);
    // Stops current speech so the message does not wait behind it.
    voice_engine_->ResetAudio();
    TellEngineLanguage(Role::kNote);
    voice_engine_->Speak(text);
    return true;
  } catch (const base::Error&) {
    return false;
  }
}

void SpeechDispatcher::WaitUntilQuiet(int max_ms) {
  // Shared, since the posted callback can run after this function returns.
  auto timed_out = std::make_shared<bool>(false);
  host_.PostAfter(max_ms, [timed_out] { *timed_out = true; });
  host_.ProcessPending();
  // Ends at the timeout or once both audio flags are clear, whichever comes first.
  host_.WaitUntil([&] { return *timed_out || (!flags_.sapi4_audio && !flags_.sapi5_stream); });
}

void SpeechDispatcher::SystemVoiceLost() {
  ++system_voice_losses_;
  // Releases a SpeakAndWait still waiting for the stream's end, and the count above tells it the
  // text was lost.
  flags_.sapi5_stream = false;
  const bool in_use = flags_.sapi5 || ForScreenReader();
  system_voice_usable_ = false;
  // The handler is called only when the lost voice was in use.
  if (in_use && system_voice_lost_) system_voice_lost_();
}

void SpeechDispatcher::ConfigureSystemVoice(const SystemVoiceSettings& settings) {
  if (system_voice_ == nullptr || !system_voice_usable_) return;
  try {
    system_voice_->Configure(settings);
  } catch (const base::Error&) {
    // A voice that is gone reports itself when it is next used.
  }
}

void SpeechDispatcher::SetScreenReader(bool listening) {
  if (listening == screen_reader_) return;
  screen_reader_ = listening;
  Log("ScreenReaderListening", listening ? "on" : "off");
  // Connects when listening begins; a failed connection marks the system voice unusable, and
  // ConfigureSystemVoice then does nothing.
  if (listening && system_voice_usable_ && !ConnectSystemVoice()) system_voice_usable_ = false;
}

SystemVoice& SpeechDispatcher::RequireSystemVoice() {
  if (system_voice_ == nullptr) throw base::Error(kNotConnected);
  return *system_voice_;
}

bool SpeechDispatcher::SystemVoiceSpeaks(const std::string& text, int flags, Role role) {
  try {
    SystemVoice& voice = RequireSystemVoice();
    // Each text in its own language: the program's Czech, the interface's.
    const std::string& language = LanguageOf(role);
    // Set only on a change, and never for an empty text such as a purge.
    if (!text.empty() && language != system_language_) {
      voice.SetLanguage(language);
      system_language_ = language;
    }
    voice.Speak(text, flags);
    return true;
  } catch (const base::Error&) {
    flags_.sapi5_stream = false;  // no stream will ever end it
    system_voice_usable_ = false;
    // With no handler nothing can take over, so the error reaches the caller.
    if (!system_voice_lost_) throw;
    system_voice_lost_();
    if (flags_.sapi5) throw;  // still chosen: nothing took over
    return false;
  }
}

bool SpeechDispatcher::EngineHasVoice() {
  if (voice_engine_ == nullptr) return false;
  // voice_wanted_ may select a voice or change the engine, so both are checked again after it.
  if (!voice_engine_->HasSelectedVoice() && voice_wanted_) voice_wanted_();
  return voice_engine_ != nullptr && voice_engine_->HasSelectedVoice();
}

bool SpeechDispatcher::VoiceEngineTakesText(const std::string& text) {
  return flags_.voice_allowed && !text.empty() && EngineHasVoice();
}

bool SpeechDispatcher::NothingHearsIt() const {
  // A log counts as a listener: the text is still converted and logged when no voice will speak.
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
