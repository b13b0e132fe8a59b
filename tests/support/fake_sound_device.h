// A sound device in virtual time: each buffer records what was done to it and
// plays for the length of its samples at its rate (looping: until stopped).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "sound/sound_device.h"

namespace testing_support {

struct FakeBufferState {
  int id = 0;
  bool is_copy = false;
  int master = 0;  // the buffer whose samples it plays (its own id for a master)
  int plays = 0;
  bool looping = false;
  bool active = false;  // started and not stopped since
  std::int64_t started_at = -1;
  std::int64_t stopped_at = -1;
  int frequency = 0;
  int volume = 0;
  int rewinds = 0;
};

class FakeSoundDevice : public sound::SoundDevice {
 public:
  explicit FakeSoundDevice(base::Clock& clock) : clock_(clock) {}

  std::unique_ptr<sound::SoundBuffer> CreateBuffer(const sound::WaveFormat& format,
                                                   const std::string& samples) override;
  std::unique_ptr<sound::SoundBuffer> Duplicate(sound::SoundBuffer& master) override;

  // Every buffer ever made, in order (the states outlive the buffers).
  const std::vector<std::shared_ptr<FakeBufferState>>& Buffers() const { return buffers_; }
  // The master buffer of every play, in order.
  const std::vector<int>& Played() const { return played_; }

 private:
  friend class FakeBuffer;
  base::Clock& clock_;
  std::vector<std::shared_ptr<FakeBufferState>> buffers_;
  std::vector<int> played_;
};

}  // namespace testing_support
