// The audio output over OpenAL Soft. A buffer is an AL buffer; each copy is
// another AL source on the same buffer. It plays through OpenAL Soft's
// default output (the desktop's sound server, or ALSA), which it pauses while
// nothing sounds. Where none opens (or when asked to record) it renders
// through OpenAL's loopback device on a thread of its own at real-time pace,
// so the program behaves the same with or without one.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sound/sound_device.h"

namespace sound {

struct OpenAlOptions {
  // Render through the loopback device even when an output is there.
  bool loopback = false;
  // With an output: how long nothing must sound before it is paused.
  std::chrono::milliseconds pause_after{1000};
  // With loopback: a thread renders at real-time pace. Without it, nothing
  // plays until the owner calls Render (tests measure the mix that way).
  bool realtime = true;
  // With loopback: the mix is also written to this WAV file.
  std::string wav_path;
  // With loopback: called with each block of the mix (interleaved stereo), on
  // the rendering thread.
  std::function<void(const std::int16_t* samples, int frames)> on_rendered;
  // With a WAV file: when the program's time line starts. The file begins with
  // the silence from then until the rendering starts, so that the recording
  // and the speech log share one time line.
  std::optional<std::chrono::steady_clock::time_point> timeline_start;
};

// Loopback without the real-time thread: nothing plays until the owner calls
// Render (tests and benchmarks measure the mix that way).
inline OpenAlOptions RenderOnDemand(std::string wav_path = {}) {
  OpenAlOptions options;
  options.loopback = true;
  options.realtime = false;
  options.wav_path = std::move(wav_path);
  return options;
}

class OpenAlDevice : public SoundDevice {
 public:
  static constexpr int kOutputRate = 44100;
  static constexpr int kOutputChannels = 2;

  // Nullptr when no output can be opened at all.
  static std::unique_ptr<OpenAlDevice> Open(const OpenAlOptions& options);
  // Whether a buffer of this format and these samples can be made (known
  // before any output is open).
  static bool CanPlay(const WaveFormat& format, const std::string& samples);
  ~OpenAlDevice() override;

  std::unique_ptr<SoundBuffer> CreateBuffer(const WaveFormat& format,
                                            const std::string& samples) override;
  std::unique_ptr<SoundBuffer> Duplicate(SoundBuffer& master) override;

  // A streaming source at the given rate; several may exist.
  std::unique_ptr<AudioStream> CreateStream(int samples_per_second);

  bool IsLoopback() const;
  // With an output: whether it is paused now (nothing has sounded for a while).
  bool Paused() const;
  // Loopback without the thread: mixes the next frames (interleaved stereo).
  std::vector<std::int16_t> Render(int frames);
  // Stops the rendering thread and completes the WAV file; safe to call twice.
  void Shutdown();

  struct State;

 private:
  explicit OpenAlDevice(std::shared_ptr<State> state);
  std::shared_ptr<State> state_;
};

// A SoundDevice that uses a shared output (sound effects and speech share one mix).
std::unique_ptr<SoundDevice> ShareDevice(std::shared_ptr<OpenAlDevice> device);

}  // namespace sound
