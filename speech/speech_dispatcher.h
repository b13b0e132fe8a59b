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

  // How numbers are said to the engines (Czech until the settings are read).
  void SetNumberWords(NumberWords words) { number_words_ = std::move(words); }

  // Speaks the text (cp1250) and returns when the engine reports its end.
  void SpeakAndWait(const std::string& text);
  // Starts speaking the text and returns at once.
  void SpeakAsync(const std::string& text);
  // Cuts off current speech.
  void StopSpeech();
  // Speaks a character's name (see CharacterSpeech): the system voice reads it
  // as markup without waiting; the voice engine speaks it whatever the
  // voice-allowed flag says and is waited for as SpeakAndWait waits.
  void SpeakCharacterName(const std::string& name);

  // Connects the system voice; false when the service cannot be reached.
  bool ConnectSystemVoice();
  // Called when the chosen system voice fails: the handler switches the
  // program to the voice engine (clearing the system-voice flag) and says so;
  // the text that failed is then spoken by the voice engine.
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
  // false when no voice could take it.
  bool SpeakMessage(const std::string& text);
  // Waits until what is being said has been heard, or max_ms have passed.
  void WaitUntilQuiet(int max_ms);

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
  SystemVoice& RequireSystemVoice();
  // Hands the text to the system voice; when the voice fails and the handler
  // has switched to the voice engine, returns false instead of throwing.
  bool SystemVoiceSpeaks(const std::string& text, int flags);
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
  NumberWords number_words_;
  std::function<void()> system_voice_lost_;
  std::function<void()> before_speaking_;
  std::function<void()> voice_wanted_;
};

}  // namespace speech
