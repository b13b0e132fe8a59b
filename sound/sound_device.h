// What the sound library needs of an audio output: buffers of samples that
// play once or looping, copies that share a buffer's samples, a rate in
// samples per second and a volume in hundredths of a decibel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "sound/wave.h"

namespace sound {

class SoundBuffer {
 public:
  virtual ~SoundBuffer() = default;
  virtual void Play(bool looping) = 0;
  virtual void Stop() = 0;
  virtual void Rewind() = 0;  // play position 0
  // 0 means the recording's own rate. A rate the device cannot play is refused
  // (false) and the buffer stays as it was; likewise pan and volume.
  virtual bool SetFrequency(int samples_per_second) = 0;
  virtual bool SetPan(int pan) = 0;
  virtual bool SetVolume(int hundredths_of_db) = 0;  // 0 full, -10000 silent
  virtual bool IsPlaying() const = 0;
};

// A source fed with blocks of 16-bit mono samples as they are made (speech).
class AudioStream {
 public:
  virtual ~AudioStream() = default;
  // Appends samples; playing starts (or resumes after running dry) at once.
  virtual void Queue(const std::int16_t* samples, std::size_t count) = 0;
  // Stops at once and drops everything queued.
  virtual void Reset() = 0;
  // True while queued samples are still to be heard.
  virtual bool Playing() = 0;
};

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Throws base::Error "Sound Buffer cannot be made" for a format it cannot play.
  virtual std::unique_ptr<SoundBuffer> CreateBuffer(const WaveFormat& format,
                                                    const std::string& samples) = 0;
  // Another buffer playing the same samples, without copying them.
  virtual std::unique_ptr<SoundBuffer> Duplicate(SoundBuffer& master) = 0;
};

}  // namespace sound
