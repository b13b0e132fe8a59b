// A sound device that opens the real output only when it is needed: when a
// sound first plays, or when asked to (in idle time after start-up). Until
// then its buffers keep their samples and settings, and are made on the real
// output as it opens. The audio output costs time and megabytes the first
// window does not need.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sound/sound_device.h"

namespace sound {

class DeferredBuffer;

class DeferredDevice : public SoundDevice {
 public:
  using Opener = std::function<std::unique_ptr<SoundDevice>()>;
  // Whether the real output will be able to make a buffer of a format and samples.
  using Accepts = std::function<bool(const WaveFormat&, const std::string&)>;
  // A buffer the real output would refuse is refused at once, as it would be
  // ("Sound Buffer cannot be made"), not later when it first plays.
  explicit DeferredDevice(Opener open, Accepts accepts = nullptr);
  ~DeferredDevice() override;

  std::unique_ptr<SoundBuffer> CreateBuffer(const WaveFormat& format,
                                            const std::string& samples) override;
  std::unique_ptr<SoundBuffer> Duplicate(SoundBuffer& master) override;

  // Opens the real output now (once) and makes every buffer on it; false when
  // it cannot be opened (the buffers then stay silent).
  bool Open();
  bool IsOpen() const { return real_ != nullptr; }

 private:
  friend class DeferredBuffer;
  Opener open_;
  Accepts accepts_;
  bool tried_ = false;
  std::unique_ptr<SoundDevice> real_;
  std::vector<DeferredBuffer*> buffers_;  // the live ones, masters before their copies
};

}  // namespace sound
