/*
 * Keeps the loaded sound items and their playback buffers in step with an audio device. TDXSound
 * opens the device and tells each attached TWaveCollection when it is initialised or finalised.
 * The collection passes this on to its items, each holding a master buffer made from its samples
 * and a queue of duplicates for overlapping plays. Items can be loaded before or after a device
 * exists: buffers are made once both are present and dropped when either goes away.
 */
#include "sound/wave_collection.h"

#include <algorithm>

#include "base/cp1250.h"
#include "base/error.h"
#include "base/file_io.h"

namespace sound {
namespace {

constexpr int kWaitStepMs = 10;
// A waited play ends by itself after the sound's length and this much more,
// even if the device never reports that it has stopped.
constexpr int kWaitMarginMs = 1000;

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = text::ToLowerCp1250(c);
  return lower;
}

}  // namespace

TWaveCollectionItem::TWaveCollectionItem(StreamItem item, TWave wave)
    : name_(std::move(item.name)),
      looped_(item.looped),
      max_playing_count_(std::max(0, item.max_playing_count)),
      wave_(std::move(wave)) {}

void TWaveCollectionItem::Initialize(SoundDevice& device) {
  Finalize();
  device_ = &device;
  initialized_ = true;
}

void TWaveCollectionItem::Finalize() {
  Stop();
  duplicates_.clear();
  master_.reset();
  device_ = nullptr;
  initialized_ = false;
}

void TWaveCollectionItem::MakeMasterBuffer() {
  master_.reset();
  duplicates_.clear();
  // An item without samples gets no buffer and no error, so playing it does nothing; one with
  // samples but a format block under 16 bytes throws.
  if (!initialized_ || wave_.samples.empty()) return;
  const auto format = wave_.Format();
  if (!format) throw base::Error("Sound Buffer cannot be made");
  master_ = device_->CreateBuffer(*format, wave_.samples);
  master_->SetFrequency(frequency_);
  master_->SetPan(pan_);
  master_->SetVolume(volume_);
}

void TWaveCollectionItem::Play(bool wait, base::Clock& clock) {
  if (!initialized_) return;
  // A looped item plays the master buffer itself, restarted from the beginning, rather than a
  // duplicate.
  if (looped_) {
    if (!master_) MakeMasterBuffer();
    if (!master_) return;
    master_->Stop();
    master_->Rewind();
    master_->Play(true);
    return;
  }
  SoundBuffer* chosen = nullptr;
  for (const auto& copy : duplicates_) {
    if (!copy->IsPlaying()) {
      chosen = copy.get();
      break;
    }
  }
  if (chosen == nullptr) {
    // A limit of 0 means no limit. Under the limit, a new duplicate is made from the master, and
    // without a master nothing plays.
    if (max_playing_count_ == 0 || static_cast<int>(duplicates_.size()) < max_playing_count_) {
      if (!master_) return;
      duplicates_.push_back(device_->Duplicate(*master_));
    } else {
      // The copy that has played longest is cut off and restarted.
      duplicates_.push_back(std::move(duplicates_.front()));
      duplicates_.pop_front();
    }
    chosen = duplicates_.back().get();
  }
  chosen->Stop();
  chosen->Rewind();
  // The frequency and volume setters reach only the master, so each reused copy picks up the
  // current values here.
  chosen->SetFrequency(frequency_);
  chosen->SetPan(pan_);
  chosen->SetVolume(volume_);
  chosen->Play(false);
  if (!wait) return;
  // With no frequency set, 176400 bytes of 16-bit stereo at 44100 Hz last 1000 ms, so the wait
  // ends after at most 2000 ms.
  const std::int64_t give_up_at = clock.NowMs() + PlayLengthMs() + kWaitMarginMs;
  while (chosen->IsPlaying() && clock.NowMs() < give_up_at) clock.SleepMs(kWaitStepMs);
}

int TWaveCollectionItem::PlayLengthMs() const {
  const auto format = wave_.Format();
  if (!format || format->channels == 0 || format->bits_per_sample == 0) return 0;
  const std::uint64_t frames =
      wave_.samples.size() / (std::uint64_t{format->channels} * ((format->bits_per_sample + 7) / 8));
  const std::uint64_t rate = frequency_ > 0 ? frequency_ : format->samples_per_second;
  return rate == 0 ? 0 : static_cast<int>(frames * 1000 / rate);
}

void TWaveCollectionItem::Stop() {
  if (master_) master_->Stop();
  for (const auto& copy : duplicates_) copy->Stop();
}

void TWaveCollectionItem::SetFrequency(int samples_per_second) {
  frequency_ = samples_per_second;
  if (initialized_ && master_) master_->SetFrequency(frequency_);
}

void TWaveCollectionItem::SetLooped(bool looped) {
  if (looped == looped_) return;
  // Copies already playing are stopped, since looped and one-shot plays use different buffers.
  Stop();
  looped_ = looped;
}

void TWaveCollectionItem::SetMaxPlayingCount(int count) {
  count = std::max(0, count);
  if (count == max_playing_count_) return;
  max_playing_count_ = count;
  if (initialized_) duplicates_.clear();
}

void TWaveCollectionItem::SetVolume(int hundredths_of_db) {
  volume_ = hundredths_of_db;
  if (initialized_ && master_) master_->SetVolume(volume_);
}

// Detaching on destruction removes this list from the device's list of attached collections.
TWaveCollection::~TWaveCollection() { SetDXSound(nullptr); }

TWaveCollectionItem& TWaveCollection::Find(const std::string& name) {
  const std::string wanted = Lower(name);
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (Lower((*it)->Name()) == wanted) return **it;
  }
  throw base::Error("Wave '" + name + "' not found");
}

void TWaveCollection::LoadFromStream(std::string_view bytes) {
  // The old items release their buffers first; if reading then throws, the collection is left
  // empty.
  for (auto& item : items_) item->Finalize();
  items_.clear();
  std::vector<std::unique_ptr<TWaveCollectionItem>> loaded;
  for (StreamItem& item : ReadSoundLibrary(bytes)) {
    TWave wave = item.wave_image ? TWave::FromRiffImage(*item.wave_image) : TWave{};
    item.wave_image.reset();
    loaded.push_back(std::make_unique<TWaveCollectionItem>(std::move(item), std::move(wave)));
  }
  items_ = std::move(loaded);
  // The new items get buffers now only when the device is open; otherwise Attach or Initialize
  // does it later.
  if (dx_sound_ != nullptr && dx_sound_->Initialized()) DeviceInitialized(*dx_sound_->Device());
}

void TWaveCollection::LoadFromFile(const std::string& path) {
  std::error_code error;
  const auto bytes = base::ReadFileBytes(path, 0, base::kLargestSoundFile, error);
  if (!bytes && !error) error = std::make_error_code(std::errc::no_such_file_or_directory);
  if (error) throw base::FileError(base::FileError::Operation::kRead, path, error);
  LoadFromStream(*bytes);
}

void TWaveCollection::DeviceInitialized(SoundDevice& device) {
  for (auto& item : items_) item->Initialize(device);
  for (auto& item : items_) item->MakeMasterBuffer();
}

void TWaveCollection::DeviceFinalized() {
  for (auto& item : items_) item->Finalize();
}

void TWaveCollection::SetDXSound(TDXSound* device) {
  if (dx_sound_ == device) return;
  if (dx_sound_ != nullptr) dx_sound_->Detach(*this);
  dx_sound_ = device;
  if (dx_sound_ != nullptr) dx_sound_->Attach(*this);
}

TDXSound::~TDXSound() {
  Finalize();
  // Iterates over a copy because SetDXSound calls Detach, which erases from lists_.
  for (TWaveCollection* list : std::vector<TWaveCollection*>(lists_)) list->SetDXSound(nullptr);
}

void TDXSound::Initialize() {
  if (Initialized()) Finalize();
  device_ = opener_ ? opener_() : nullptr;
  // An empty opener, or one that returns null, leaves the device closed and throws.
  if (!device_) throw base::Error("DirectSound cannot be initialized");
  for (TWaveCollection* list : lists_) list->DeviceInitialized(*device_);
}

void TDXSound::Finalize() {
  // The lists release their buffers before the device that made them is destroyed.
  for (TWaveCollection* list : lists_) list->DeviceFinalized();
  device_.reset();
}

void TDXSound::Attach(TWaveCollection& list) {
  lists_.push_back(&list);
  if (Initialized()) list.DeviceInitialized(*device_);
}

void TDXSound::Detach(TWaveCollection& list) {
  list.DeviceFinalized();
  lists_.erase(std::remove(lists_.begin(), lists_.end(), &list), lists_.end());
}

}  // namespace sound
