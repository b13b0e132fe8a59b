// The two speech engines as the dispatcher sees them. Real engines live in
// subfolders named after their library; tests use recording fakes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace speech {

// What an engine reports back. Always called on the GUI thread.
class SpeechEvents {
 public:
  virtual ~SpeechEvents() = default;
  virtual void AudioStarted() = 0;   // voice engine: its audio began playing
  virtual void AudioStopped() = 0;   // voice engine: its audio ended or was reset
  virtual void StreamStarted() = 0;  // system voice: a stream began
  virtual void StreamEnded() = 0;    // system voice: a stream was spoken or purged
  // The system voice was given up (it could not be reached, stopped answering
  // or went away); it takes no more text.
  virtual void SystemVoiceLost() = 0;
};

// The range of a voice attribute (speed, pitch or volume) and its current value.
struct AttributeRange {
  std::uint32_t minimum = 0;
  std::uint32_t maximum = 0;
  std::uint32_t current = 0;
};

// The voice engine (SAPI 4 role): lists its voices, speaks with the selected
// one, queueing texts behind one another, and reports its audio through
// SpeechEvents. Failures throw base::Error.
class VoiceEngine {
 public:
  virtual ~VoiceEngine() = default;
  // True when it can answer at once; an engine that is still loading makes
  // the calls below wait for it.
  virtual bool Ready() const { return true; }
  // The installed voices' names (cp1250), in a fixed order.
  virtual std::vector<std::string> ListVoices() = 0;
  // Makes the voice at that position of the list the one that speaks.
  virtual void SelectVoice(int index) = 0;
  // True once a voice has been selected; before that the engine takes no text.
  virtual bool HasSelectedVoice() const = 0;
  // The attribute's range and value; nullopt when the engine cannot set it.
  // Volume values carry the level in bits 8 to 15 (0xFF00 is full).
  virtual std::optional<AttributeRange> Speed() = 0;
  virtual std::optional<AttributeRange> Pitch() = 0;
  virtual std::optional<AttributeRange> Volume() = 0;
  // Queues a cp1250 text without waiting.
  virtual void Speak(const std::string& text) = 0;
  // Stops the audio at once and discards the queue.
  virtual void ResetAudio() = 0;
  // Applies a control tag, \Spd=n\, \Pit=n\ or \Vol=n\, to what is spoken next.
  virtual void Inject(const std::string& tag) = 0;
  // The language of the texts queued from now on ("cs", "en", "sk"): they are
  // spoken by the selected voice when it speaks that language, else by a voice
  // that does, at the same speed, pitch and volume.
  virtual void SetLanguage(const std::string& language) { (void)language; }
  // Gets ready to speak without delay (an engine may open its audio only when
  // it first speaks; this does it now, in idle time).
  virtual void Prepare() {}
};

// How the system voice is to sound, on its own scales: -100 to 100 around
// the service's defaults (0).
struct SystemVoiceSettings {
  int rate = 0;
  int pitch = 0;
  int volume = 0;
  bool operator==(const SystemVoiceSettings&) const = default;
};

// The system voice (SAPI 5 role): an optional service of the desktop, which
// may be missing or go away at any time.
class SystemVoice {
 public:
  enum Flags { kAsync = 1, kPurge = 2, kMarkup = 8 };
  virtual ~SystemVoice() = default;
  // The rate, pitch and volume of what is spoken from now on.
  virtual void Configure(const SystemVoiceSettings& settings) { (void)settings; }
  // The language of what is spoken from now on ("cs", "en", "sk").
  virtual void SetLanguage(const std::string& language) { (void)language; }
  // Connects if not connected yet; throws base::Error when the service cannot
  // be reached. A voice that connects in the background reports a failure
  // later, through SpeechEvents::SystemVoiceLost.
  virtual void Connect() = 0;
  // Speaks a cp1250 text with a sum of Flags; throws base::Error on failure.
  virtual void Speak(const std::string& text, int flags) = 0;
};

}  // namespace speech
