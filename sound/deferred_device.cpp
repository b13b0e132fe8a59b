/*
 * Lets sound buffers be created, played and set up before the real output exists. Each
 * DeferredBuffer adds itself to the device's buffers_ list when it is constructed and removes
 * itself when destroyed. Until then it keeps its samples, its master and its last frequency, pan
 * and volume. DeferredDevice::Open calls the opener at most once, then has every listed buffer
 * make its real counterpart, which receives the stored settings; a buffer's Play also opens the
 * device. Before the output opens, Stop and Rewind do nothing, IsPlaying is false and the setters
 * accept every value.
 */
#include "sound/deferred_device.h"

#include <algorithm>

#include "base/error.h"

namespace sound {

// A buffer that is made on the real output when the output opens; until then
// it holds what the real one will be given.
class DeferredBuffer : public SoundBuffer {
 public:
  // The real buffer is made at once when the output is already open; otherwise Open makes it later
  // through the list.
  DeferredBuffer(DeferredDevice& device, WaveFormat format, std::string samples,
                 DeferredBuffer* master)
      : device_(device), format_(format), samples_(std::move(samples)), master_(master) {
    device_.buffers_.push_back(this);
    if (device_.real_) Make();
  }
  ~DeferredBuffer() override {
    auto& buffers = device_.buffers_;
    buffers.erase(std::remove(buffers.begin(), buffers.end(), this), buffers.end());
  }

  void Play(bool looping) override {
    if (Real()) real_->Play(looping);
  }
  void Stop() override {
    if (real_) real_->Stop();
  }
  void Rewind() override {
    if (real_) real_->Rewind();
  }
  bool SetFrequency(int samples_per_second) override {
    frequency_ = samples_per_second;
    // Before the output opens, any value is accepted; Make applies it later and ignores a refusal.
    return !real_ || real_->SetFrequency(samples_per_second);
  }
  bool SetPan(int pan) override {
    pan_ = pan;
    return !real_ || real_->SetPan(pan);
  }
  bool SetVolume(int hundredths_of_db) override {
    volume_ = hundredths_of_db;
    return !real_ || real_->SetVolume(hundredths_of_db);
  }
  bool IsPlaying() const override { return real_ && real_->IsPlaying(); }

  // Makes the real buffer on the open output, with the settings given so far.
  void Make() {
    if (real_) return;
    if (master_ != nullptr) {
      // A copy waits until its master has a real buffer to duplicate.
      if (!master_->real_) return;
      real_ = device_.real_->Duplicate(*master_->real_);
    } else {
      real_ = device_.real_->CreateBuffer(format_, samples_);
      samples_.clear();  // the output has them now
      samples_.shrink_to_fit();
    }
    real_->SetFrequency(frequency_);
    real_->SetPan(pan_);
    real_->SetVolume(volume_);
  }

 private:
  SoundBuffer* Real() {
    if (!real_ && device_.Open()) Make();
    return real_.get();
  }

  DeferredDevice& device_;
  WaveFormat format_;
  std::string samples_;
  DeferredBuffer* master_;
  int frequency_ = 0, pan_ = 0, volume_ = 0;
  std::unique_ptr<SoundBuffer> real_;
};

DeferredDevice::DeferredDevice(Opener open, Accepts accepts)
    : open_(std::move(open)), accepts_(std::move(accepts)) {}

DeferredDevice::~DeferredDevice() = default;

std::unique_ptr<SoundBuffer> DeferredDevice::CreateBuffer(const WaveFormat& format,
                                                          const std::string& samples) {
  if (accepts_ && !accepts_(format, samples)) throw base::Error("Sound Buffer cannot be made");
  return std::make_unique<DeferredBuffer>(*this, format, samples, nullptr);
}

std::unique_ptr<SoundBuffer> DeferredDevice::Duplicate(SoundBuffer& master) {
  return std::make_unique<DeferredBuffer>(*this, WaveFormat{}, std::string(),
                                          static_cast<DeferredBuffer*>(&master));
}

bool DeferredDevice::Open() {
  // A failed opener is never called again.
  if (real_ || tried_) return real_ != nullptr;
  tried_ = true;
  real_ = open_ ? open_() : nullptr;
  if (!real_) return false;
  // The list is in creation order, so each master is made before its copies.
  for (DeferredBuffer* buffer : std::vector<DeferredBuffer*>(buffers_)) {
    try {
      buffer->Make();
    } catch (const std::exception&) {
      // This one stays silent; its own play reports the failure.
    }
  }
  return true;
}

}  // namespace sound
