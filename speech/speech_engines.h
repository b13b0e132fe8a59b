// The two speech engines as the dispatcher sees them. Real engines live in
// subfolders named after their library; tests use recording fakes.
#pragma once

#include <string>

namespace speech {

// What an engine reports back. Always called on the GUI thread.
class SpeechEvents {
 public:
  virtual ~SpeechEvents() = default;
  virtual void AudioStarted() = 0;   // voice engine: its audio began playing
  virtual void AudioStopped() = 0;   // voice engine: its audio ended or was reset
  virtual void StreamStarted() = 0;  // system voice: a stream began
  virtual void StreamEnded() = 0;    // system voice: a stream was spoken or purged
};

// The voice engine (SAPI 4 role): queues texts behind one another and plays them.
class VoiceEngine {
 public:
  virtual ~VoiceEngine() = default;
  // True once a voice has been selected; before that the engine takes no text.
  virtual bool HasSelectedVoice() const = 0;
  // Queues a cp1250 text without waiting.
  virtual void Speak(const std::string& text) = 0;
  // Stops the audio at once and discards the queue.
  virtual void ResetAudio() = 0;
};

// The system voice (SAPI 5 role).
class SystemVoice {
 public:
  enum Flags { kAsync = 1, kPurge = 2, kMarkup = 8 };
  virtual ~SystemVoice() = default;
  // Speaks a cp1250 text with a sum of Flags; throws base::Error on failure.
  virtual void Speak(const std::string& text, int flags) = 0;
};

}  // namespace speech
