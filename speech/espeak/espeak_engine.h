// The voice engine over eSpeak NG. Synthesis runs on one thread of its own (the
// library must not synthesise on two threads at once); the samples play
// through a streaming source of the audio output, so "audio started" and
// "audio stopped" mean what the listener hears. The notifications reach the
// GUI thread through the host.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/host.h"
#include "sound/sound_device.h"
#include "speech/speech_engines.h"

namespace speech {

class EspeakEngine : public VoiceEngine {
 public:
  using StreamFactory = std::function<std::unique_ptr<sound::AudioStream>(int samples_per_second)>;

  // Returns at once: eSpeak NG is loaded when it is first needed, and what
  // needs it waits for it then. An eSpeak NG that cannot start lists no voices.
  EspeakEngine(base::Host& host, SpeechEvents& events, const StreamFactory& make_stream);
  ~EspeakEngine() override;

  bool Ready() const override;
  std::vector<std::string> ListVoices() override;
  void SelectVoice(int index) override;
  bool HasSelectedVoice() const override { return selected_; }
  std::optional<AttributeRange> Speed() override;
  std::optional<AttributeRange> Pitch() override;
  std::optional<AttributeRange> Volume() override;
  void Speak(const std::string& text) override;
  void ResetAudio() override;
  void Inject(const std::string& tag) override;
  void SetLanguage(const std::string& language) override;
  // Opens the audio stream now (it is otherwise opened by the first Speak).
  void Prepare() override;

  // The library's synthesis callback, handed on to the engine in user_data.
  static int SynthCallback(short* samples, int count, void* engine);

  // The speech rate, pitch and volume the ranges cover (eSpeak NG's own units).
  static constexpr int kMinRate = 80, kMaxRate = 450;
  static constexpr int kMinPitch = 0, kMaxPitch = 99;
  static constexpr int kMaxVolume = 200;

 private:
  struct Command {
    enum Kind { kSpeak, kParameter, kVoice } kind;
    std::uint64_t generation;
    std::string text;  // UTF-8 text, or the voice's identifier
    int parameter = 0;
    int value = 0;
    std::uint64_t sequence = 0;  // texts are numbered as they are queued
  };
  struct Voice {
    std::string name;        // cp1250, as listed
    std::string identifier;  // what eSpeak NG selects it by
    std::string language;    // the first language it speaks, such as "cs" or "en-gb"
  };
  // The voice that speaks texts of the language: the selected one when it
  // speaks it, else the first listed that does (-1: none, the selected one).
  int VoiceFor(const std::string& language) const;
  // Makes the voice at that position speak what is queued next.
  void UseVoice(int index);

  // GUI thread: waits for the library, once, and takes its voices.
  void EnsureLoaded();
  void Run();  // the synthesis thread
  void RunCommand(const Command& command);
  int Deliver(short* samples, int count);
  void Push(Command command);
  void ApplyParameters();
  // GUI thread: the first samples of a stretch of speech are playing.
  void AudioBegan(std::uint64_t generation);
  // GUI thread: has the stretch ended? Looks again when it should have.
  void CheckEnd(std::uint64_t span);
  void StopAudio(bool notify_later);

  base::Host& host_;
  SpeechEvents& events_;
  StreamFactory make_stream_;
  std::unique_ptr<sound::AudioStream> stream_;  // made on first use; never replaced
  int sample_rate_ = 22050;
  std::vector<Voice> voices_;
  bool loaded_ = false;
  bool selected_ = false;
  int selected_index_ = -1;  // the user's voice
  int speaking_index_ = -1;  // the voice the queued texts are spoken by
  std::string language_;     // of the texts queued from now on; empty: the voice's own

  // Shared with the synthesis thread.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Command> queue_;
  bool quitting_ = false;
  bool busy_ = false;                     // a command is being carried out
  std::atomic<std::uint64_t> generation_{1};  // a reset moves it on; old work is dropped
  std::uint64_t synthesising_ = 0;        // the generation of the running synthesis
  std::uint64_t sequence_ = 0;            // the last text's number
  std::uint64_t synthesising_text_ = 0;   // the running text's number
  std::uint64_t first_samples_of_ = 0;    // the last text whose first samples are queued
  std::atomic<std::int64_t> frames_queued_{0};
  std::atomic<std::int64_t> last_samples_ms_{0};
  std::thread thread_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for posted work

  // GUI thread only.
  bool audio_active_ = false;
  std::uint64_t span_ = 0;  // counts stretches of audio
  std::int64_t audio_started_ms_ = 0;
  int rate_ = 175, pitch_ = 50, volume_ = 100;  // what the tags last set
};

}  // namespace speech
