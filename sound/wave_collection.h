// The sound library in memory: named items, each with its recording and the
// device buffers that play it; the device object and the wave list attached to it.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "sound/sound_device.h"
#include "sound/stream_format.h"

namespace sound {

class TWaveCollectionItem {
 public:
  TWaveCollectionItem(StreamItem item, TWave wave);

  const std::string& Name() const { return name_; }
  bool Looped() const { return looped_; }
  int MaxPlayingCount() const { return max_playing_count_; }
  const TWave& Wave() const { return wave_; }
  bool Initialized() const { return initialized_; }
  bool HasBuffer() const { return master_ != nullptr; }
  std::size_t Duplicates() const { return duplicates_.size(); }

  // Starts the item; with wait (and not looped) returns when the copy has
  // finished, sleeping 10 ms between looks.
  void Play(bool wait, base::Clock& clock);
  void Stop();
  void SetFrequency(int samples_per_second);
  void SetLooped(bool looped);
  void SetMaxPlayingCount(int count);
  void SetVolume(int hundredths_of_db);

  void Initialize(SoundDevice& device);
  void Finalize();
  void MakeMasterBuffer();

 private:
  // How long one play of the samples lasts at the item's rate, in ms.
  int PlayLengthMs() const;

  std::string name_;
  bool looped_ = false;
  int max_playing_count_ = 0;
  TWave wave_;
  int frequency_ = 0;
  int pan_ = 0;
  int volume_ = 0;
  bool initialized_ = false;
  SoundDevice* device_ = nullptr;
  std::unique_ptr<SoundBuffer> master_;
  std::deque<std::unique_ptr<SoundBuffer>> duplicates_;  // oldest first
};

class TDXSound;

class TWaveCollection {
 public:
  ~TWaveCollection();

  // The item of that name, without regard to case; the later of equal names.
  // Throws base::Error "Wave '<name>' not found".
  TWaveCollectionItem& Find(const std::string& name);
  std::size_t Count() const { return items_.size(); }
  TWaveCollectionItem& At(std::size_t index) { return *items_.at(index); }

  // Replaces all items with the library's; loading errors are thrown.
  void LoadFromStream(std::string_view bytes);
  void LoadFromFile(const std::string& path);

  // Called by the device as it is initialised and finalised.
  void DeviceInitialized(SoundDevice& device);
  void DeviceFinalized();
  void SetDXSound(TDXSound* device);

 private:
  std::vector<std::unique_ptr<TWaveCollectionItem>> items_;
  TDXSound* dx_sound_ = nullptr;
};

// The device object: opens the audio output and tells the attached lists.
class TDXSound {
 public:
  using DeviceOpener = std::function<std::unique_ptr<SoundDevice>()>;
  explicit TDXSound(DeviceOpener opener) : opener_(std::move(opener)) {}
  ~TDXSound();

  // Throws base::Error "DirectSound cannot be initialized" when no output opens.
  void Initialize();
  void Finalize();
  bool Initialized() const { return device_ != nullptr; }
  SoundDevice* Device() { return device_.get(); }

  void Attach(TWaveCollection& list);
  void Detach(TWaveCollection& list);

 private:
  DeviceOpener opener_;
  std::unique_ptr<SoundDevice> device_;
  std::vector<TWaveCollection*> lists_;
};

// The component holding one collection, attached to one device.
class TDXWaveList {
 public:
  TWaveCollection Items;
  void SetDXSound(TDXSound* device) { Items.SetDXSound(device); }
};

}  // namespace sound
