// All speech goes through SpeakAndWait, SpeakAsync and StopSpeech, which choose
// between the voice engine (the default) and the system voice, and keep the
// speech flags that the engines' notifications change.
#pragma once

#include <functional>
#include <string>

#include "base/host.h"
#include "speech/engine_text.h"
#include "speech/speech_engines.h"
#include "speech/speech_log.h"

namespace speech {

// Who says a text while a screen reader listens. Without one the program says
// everything itself, as the rules have it.
enum class Role {
  kProgram,  // the run-time's output: PRINT, INPUT's messages, the ready line
  kNote,     // the program's own words, which no screen reader can know
  kEcho,     // what a screen reader says by itself from what the windows show
};

struct SpeechFlags {
  bool voice_allowed = false;    // the user allows the voice engine
  bool sapi5 = false;            // the system voice is chosen
  bool engine_ready = false;     // an engine can take text
  bool sapi4_available = false;  // the voice engine's voice list exists
  bool sapi4_audio = false;      // the voice engine is playing
  bool sapi5_stream = false;     // the system voice is speaking a stream
};

class SpeechDispatcher : public SpeechEvents {
 public:
  // The engines may be null until they exist; the log may be null.
  SpeechDispatcher(base::Host& host, VoiceEngine* voice_engine, SystemVoice* system_voice,
                   SpeechLog* log);

  void SetVoiceEngine(VoiceEngine* engine) { voice_engine_ = engine; }
  speech::VoiceEngine* CurrentVoiceEngine() const { return voice_engine_; }
  void SetSystemVoice(SystemVoice* voice) { system_voice_ = voice; }

  SpeechFlags& Flags() { return flags_; }

  // Every text is spoken in its own language, its numbers worded as that
  // language words them: the program's texts and the numbers it prints in
  // the program's language (its texts are Czech), everything else in the
  // interface's (language bases 1000 Czech, 2000 English, 3000 Slovak).
  void SetLanguages(int program_base, int interface_base);
  // The rate, pitch and volume the system voice speaks with while it speaks
  // for a screen reader (the voice engine's, as the user set them).
  void ConfigureSystemVoice(const SystemVoiceSettings& settings);

  // Speaks the text (cp1250) and returns when the engine reports its end.
  void SpeakAndWait(const std::string& text, Role role = Role::kProgram);
  // Starts speaking the text and returns at once.
  void SpeakAsync(const std::string& text, Role role);
  // Cuts off current speech (the program's own; a screen reader's is its own).
  void StopSpeech();
  // Speaks a character's name (see CharacterSpeech): the system voice reads it
  // as markup without waiting; the voice engine speaks it whatever the
  // voice-allowed flag says and is waited for as SpeakAndWait waits.
  void SpeakCharacterName(const std::string& name, Role role);

  // A screen reader listens (or stops listening): from then on the echo is
  // left to it, and the program's text and own words go through the system
  // voice, the speech server the screen reader speaks through, so that two
  // voices never sound at once. The system voice is connected for that.
  void SetScreenReader(bool listening);
  bool ScreenReaderListening() const { return screen_reader_; }
  // What a text of this role goes through now.
  bool LeftToScreenReader(Role role) const { return screen_reader_ && role == Role::kEcho; }

  // Connects the system voice; false when the service cannot be reached.
  bool ConnectSystemVoice();
  // Called when the system voice fails while it is in use (chosen, or for a
  // screen reader): the handler switches the program to the voice engine
  // (clearing the system-voice flag) and says so; the text that failed is
  // then spoken by the voice engine.
  void OnSystemVoiceLost(std::function<void()> handler) { system_voice_lost_ = std::move(handler); }

  // Called before any text is handed to an engine: what the text stands for is
  // made visible first (the window shows the screen before it is spoken).
  void OnBeforeSpeaking(std::function<void()> handler) { before_speaking_ = std::move(handler); }

  // Called when the voice engine is wanted but has no voice yet: the start-up
  // puts picking it off until then (or until the program is idle).
  void OnVoiceWanted(std::function<void()> handler) { voice_wanted_ = std::move(handler); }

  // Speaks a message the program shows in a box, through whichever voice works
  // (picking the engine's first voice if none is selected yet), whatever the
  // voice-allowed flag says, cutting off what was being said. Returns at once;
  // false when no voice could take it. A screen reader reads the box itself.
  bool SpeakMessage(const std::string& text);
  // Waits until what is being said has been heard, or max_ms have passed.
  void WaitUntilQuiet(int max_ms);

  // What F3 says again: the last text of the program's output (kept as it is
  // spoken), a message, or what a window chose to keep (a line read in the
  // review, the greeting); never key echo.
  struct Said {
    std::string text;  // cp1250
    Role role = Role::kNote;  // the language it is said in
    bool output = false;      // a piece of the program's output (PRINT's items come one by one)
  };
  void Remember(const std::string& text, Role role, bool output = false) {
    last_said_ = {text, role, output};
  }
  const Said& LastSaid() const { return last_said_; }

  // While the user is in a menu, SpeakAndWait waits before it speaks: the
  // running program's next line would cut the menu's speech short.
  void HoldSpeakAndWait(bool held) { held_ = held; }

  void AudioStarted() override { flags_.sapi4_audio = true; }
  void AudioStopped() override { flags_.sapi4_audio = false; }
  void StreamStarted() override { flags_.sapi5_stream = true; }
  void StreamEnded() override { flags_.sapi5_stream = false; }
  // The handler switches to the voice engine and says so; a SpeakAndWait that
  // was waiting for the system voice then has its text said by the voice engine.
  void SystemVoiceLost() override;

 private:
  // The system voice speaks this text: it is chosen, or a screen reader listens
  // (and the user allows the program's voice).
  bool ThroughSystemVoice(Role role) const {
    return flags_.sapi5 || (ForScreenReader() && role != Role::kEcho);
  }
  bool ForScreenReader() const {
    return screen_reader_ && system_voice_usable_ && flags_.voice_allowed;
  }
  SystemVoice& RequireSystemVoice();
  // Hands the text to the system voice; when the voice fails and the handler
  // has switched to the voice engine, returns false instead of throwing.
  bool SystemVoiceSpeaks(const std::string& text, int flags, Role role = Role::kNote);
  // The voice engine exists and has a voice (picked now if that was put off).
  bool EngineHasVoice();
  bool VoiceEngineTakesText(const std::string& text);
  // Speech is off and there is no log: the text is not even prepared (PRINT
  // with speech off runs at the core's pace).
  bool NothingHearsIt() const;
  void BeforeSpeaking();
  // The engine's text goes in the log too when it differs from the program's.
  void Log(const char* operation, const std::string& text,
           const std::string& engine_text = std::string());

  base::Host& host_;
  VoiceEngine* voice_engine_;
  SystemVoice* system_voice_;
  SpeechLog* log_;
  SpeechFlags flags_;
  bool held_ = false;
  int system_voice_losses_ = 0;
  bool screen_reader_ = false;
  // The language of a text of this role, and how its numbers are worded.
  const std::string& LanguageOf(Role role) const {
    return role == Role::kProgram ? program_language_ : interface_language_;
  }
  const NumberWords& WordsOf(Role role) const {
    return role == Role::kProgram ? program_words_ : interface_words_;
  }
  // The voice engine is told the language before each text.
  void TellEngineLanguage(Role role);

  std::string program_language_ = "cs";
  std::string interface_language_ = "cs";
  std::string system_language_;  // the language the system voice was last told
  bool system_voice_usable_ = true;  // false once it has been lost
  NumberWords program_words_;
  NumberWords interface_words_;
  Said last_said_;
  std::function<void()> system_voice_lost_;
  std::function<void()> before_speaking_;
  std::function<void()> voice_wanted_;
};

}  // namespace speech
