/*
 * Implements the fake sound device's buffers over shared state records. The device keeps every
 * state in its list, so tests can read them after the buffers themselves are gone. A duplicate
 * gets a state of its own but carries its master's id, frame count and rate. Whether a one-shot
 * buffer still plays is computed from the clock rather than stored: the buffer plays from its
 * start for frames × 1000 / rate milliseconds.
 */
#include "tests/support/fake_sound_device.h"

#include "base/error.h"

namespace testing_support {

class FakeBuffer : public sound::SoundBuffer {
 public:
  FakeBuffer(FakeSoundDevice& device, std::shared_ptr<FakeBufferState> state, std::int64_t frames,
             int own_rate)
      : device_(device), state_(std::move(state)), frames_(frames), own_rate_(own_rate) {}

  void Play(bool looping) override {
    ++state_->plays;
    // Each play records the master, so plays of duplicates count against the buffer whose samples
    // they share.
    device_.played_.push_back(state_->master);
    state_->looping = looping;
    state_->active = true;
    state_->started_at = device_.clock_.NowMs();
    state_->stopped_at = -1;
  }
  void Stop() override {
    // A one-shot buffer that has already run out keeps a stop time of -1, since it was no longer
    // playing.
    if (IsPlaying()) state_->stopped_at = device_.clock_.NowMs();
    state_->active = false;
  }
  void Rewind() override { ++state_->rewinds; }
  bool SetFrequency(int rate) override {
    // A rate of 0 is accepted and means the buffer's own rate. Any other rate must lie between 100
    // and 200000.
    if (rate != 0 && (rate < 100 || rate > 200000)) return false;
    state_->frequency = rate;
    return true;
  }
  bool SetPan(int) override { return true; }
  bool SetVolume(int volume) override {
    // Volume is accepted from -10000 to 0.
    if (volume < -10000 || volume > 0) return false;
    state_->volume = volume;
    return true;
  }
  bool IsPlaying() const override {
    if (!state_->active) return false;
    if (state_->looping) return true;
    const int rate = state_->frequency > 0 ? state_->frequency : own_rate_;
    // For example, 44100 frames at 44100 Hz play for 1000 ms after the start. Integer division
    // rounds the length down.
    return device_.clock_.NowMs() < state_->started_at + frames_ * 1000 / rate;
  }

  std::int64_t Frames() const { return frames_; }
  int Master() const { return state_->master; }
  int OwnRate() const { return own_rate_; }

 private:
  FakeSoundDevice& device_;
  std::shared_ptr<FakeBufferState> state_;
  std::int64_t frames_;
  int own_rate_;
};

std::unique_ptr<sound::SoundBuffer> FakeSoundDevice::CreateBuffer(const sound::WaveFormat& format,
                                                                  const std::string& samples) {
  // A zero in the channels, rate or sample size is refused before any state is recorded, which
  // also keeps the frame division below from dividing by zero.
  if (format.channels == 0 || format.samples_per_second == 0 || format.bits_per_sample == 0) {
    throw base::Error("Sound Buffer cannot be made");
  }
  auto state = std::make_shared<FakeBufferState>();
  // Ids are positions in the device's list, and a new buffer is its own master.
  state->id = static_cast<int>(buffers_.size());
  state->master = state->id;
  buffers_.push_back(state);
  const std::int64_t frames =
      static_cast<std::int64_t>(samples.size()) / (format.channels * format.bits_per_sample / 8);
  return std::make_unique<FakeBuffer>(*this, state, frames, format.samples_per_second);
}

std::unique_ptr<sound::SoundBuffer> FakeSoundDevice::Duplicate(sound::SoundBuffer& master) {
  // The master must have been made by this device, since it is cast to the device's own buffer
  // type.
  auto& original = static_cast<FakeBuffer&>(master);
  auto state = std::make_shared<FakeBufferState>();
  state->id = static_cast<int>(buffers_.size());
  state->is_copy = true;
  state->master = original.Master();
  buffers_.push_back(state);
  return std::make_unique<FakeBuffer>(*this, state, original.Frames(), original.OwnRate());
}

}  // namespace testing_support
