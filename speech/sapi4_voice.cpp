/*
 * Keeps the voice list, the picked voice and the three slider states for one VoiceEngine.
 * PrepareSapi4 builds the engine and registers it with the dispatcher; FillVoiceList fills the
 * list at once, or, while the engine is still loading, sets fill_pending_ so that the first
 * accessor needing the list fills it. PickVoice records the list's selection, and
 * SelectVoiceEngine hands that pick to the engine and takes its ranges into the sliders. A real
 * slider move resets the audio, sends the engine a control tag and, while the dialog is active,
 * speaks the new value.
 */
#include "speech/sapi4_voice.h"

#include <algorithm>

namespace speech {

Sapi4Voice::Sapi4Voice(SpeechDispatcher& speech, EngineFactory factory)
    : speech_(speech), factory_(std::move(factory)) {}

Sapi4Voice::~Sapi4Voice() {
  if (speech_.CurrentVoiceEngine() == engine_.get()) speech_.SetVoiceEngine(nullptr);
}

void Sapi4Voice::PrepareSapi4() {
  // Detached before the old engine is destroyed, so the dispatcher never holds a dangling pointer.
  speech_.SetVoiceEngine(nullptr);
  engine_.reset();
  picked_index_ = -1;
  try {
    engine_ = factory_ ? factory_() : nullptr;
  } catch (...) {
    engine_.reset();  // no engine: voices are unavailable, silently
  }
  speech_.SetVoiceEngine(engine_.get());
  speech_.Flags().sapi4_available = engine_ != nullptr;
}

void Sapi4Voice::FillVoiceList() {
  if (engine_ && !engine_->Ready()) {
    fill_pending_ = true;  // the start-up does not wait for the engine
    return;
  }
  fill_pending_ = false;
  FillNow();
}

void Sapi4Voice::FillNow() {
  voice_list_.clear();
  selected_index_ = -1;
  if (engine_) voice_list_ = engine_->ListVoices();  // waits for an engine still loading
  if (!voice_list_.empty()) {
    // E.g. a list {"Czech", "Jakub"} selects 1; without "Jakub" the first voice is selected.
    const auto jakub = std::find(voice_list_.begin(), voice_list_.end(), "Jakub");
    selected_index_ = jakub == voice_list_.end() ? 0 : static_cast<int>(jakub - voice_list_.begin());
  }
  if (view_ != nullptr) view_->VoiceListChanged();
  if (!voice_list_.empty()) PickVoice();
}

void Sapi4Voice::FillPendingVoiceList() {
  if (!fill_pending_) return;
  // Cleared before FillNow, whose PickVoice calls back here; the cleared flag stops a second fill.
  fill_pending_ = false;
  FillNow();
}

const std::vector<std::string>& Sapi4Voice::VoiceList() {
  FillPendingVoiceList();
  return voice_list_;
}

int Sapi4Voice::SelectedIndex() {
  FillPendingVoiceList();
  return selected_index_;
}

std::string Sapi4Voice::SelectedName() {
  FillPendingVoiceList();
  return selected_index_ >= 0 && selected_index_ < static_cast<int>(voice_list_.size())
             ? voice_list_[selected_index_]
             : std::string();
}

void Sapi4Voice::SetSelectedIndex(int index) {
  FillPendingVoiceList();
  // Out-of-range indices become -1, and PickVoice then keeps the previous pick.
  selected_index_ = index >= 0 && index < static_cast<int>(voice_list_.size()) ? index : -1;
  if (view_ != nullptr) view_->VoiceListChanged();
}

void Sapi4Voice::PickVoice() {
  FillPendingVoiceList();
  if (!engine_) return;
  const bool active = view_ != nullptr && view_->DialogActive();
  if (active) ResetAudio();
  if (selected_index_ >= 0) picked_index_ = selected_index_;
  if (active) speech_.SpeakAndWait(SelectedName(), Role::kEcho);
}

void Sapi4Voice::SelectVoiceEngine() {
  FillPendingVoiceList();
  if (!engine_ || picked_index_ < 0) return;  // no voice picked: nothing to select
  engine_->SelectVoice(picked_index_);
  speech_.Flags().engine_ready = true;
  TakeRange(Attribute::kSpeed, engine_->Speed());
  TakeRange(Attribute::kPitch, engine_->Pitch());
  TakeRange(Attribute::kVolume, engine_->Volume());
  for (Attribute attribute : {Attribute::kSpeed, Attribute::kPitch, Attribute::kVolume}) {
    MutableBar(attribute).enabled = true;  // also for attributes the engine cannot set
    if (view_ != nullptr) view_->TrackBarChanged(attribute);
  }
}

void Sapi4Voice::TakeRange(Attribute attribute, const std::optional<AttributeRange>& range) {
  if (!range) return;  // unsupported: the control keeps its range and position
  TrackBar& bar = MutableBar(attribute);
  // E.g. a volume range of 0 to 0xFF00 becomes 0 to 255, and a current level of 0x6400 becomes
  // 100.
  const auto level = [attribute](std::uint32_t value) {
    // The volume control shows the level's high byte: 0 to 255.
    return static_cast<int>(attribute == Attribute::kVolume ? (value >> 8) & 0xFF : value);
  };
  bar.minimum = level(range->minimum);
  bar.maximum = level(range->maximum);
  // About ten ticks across the range, at least 1 apart: 80 to 450 gives 37.
  if (attribute != Attribute::kVolume) bar.tick_spacing = std::max(1, (bar.maximum - bar.minimum) / 10);
  // Only a clamped value that differs goes on to Changed, so taking a range can itself send a tag
  // to the engine.
  SetPosition(attribute, level(range->current));  // held within the new range
}

namespace {

// A position on a scale whose default is 0 and whose ends are -100 and 100.
int AroundDefault(const TrackBar& bar, int default_position) {
  // Each side of the default is mapped separately: speed 80 to 450 with default 175 gives 100 at
  // 450 and (127 - 175) * 100 / 95 = -50 at 127. A disabled bar or an empty range gives 0.
  if (!bar.enabled || bar.maximum <= bar.minimum) return 0;
  const int middle = std::clamp(default_position, bar.minimum, bar.maximum);
  const int span = bar.position >= middle ? bar.maximum - middle : middle - bar.minimum;
  // A default at the bar's end leaves that side zero wide; 0 is returned instead of dividing.
  if (span == 0) return 0;
  return std::clamp((bar.position - middle) * 100 / span, -100, 100);
}

}  // namespace

SystemVoiceSettings Sapi4Voice::AsSystemVoiceSettings() const {
  // The volume default is on the control's 0 to 255 scale.
  constexpr int kDefaultRate = 175, kDefaultPitch = 50, kDefaultVolumeLevel = 127;
  return {AroundDefault(speed_, kDefaultRate), AroundDefault(pitch_, kDefaultPitch),
          AroundDefault(volume_, kDefaultVolumeLevel)};
}

const TrackBar& Sapi4Voice::Bar(Attribute attribute) const {
  return const_cast<Sapi4Voice*>(this)->MutableBar(attribute);
}

TrackBar& Sapi4Voice::MutableBar(Attribute attribute) {
  switch (attribute) {
    case Attribute::kPitch: return pitch_;
    case Attribute::kSpeed: return speed_;
    case Attribute::kVolume: break;
  }
  return volume_;
}

void Sapi4Voice::SetPosition(Attribute attribute, int position) {
  TrackBar& bar = MutableBar(attribute);
  // The upper bound is raised to the minimum so that std::clamp never gets an inverted range.
  position = std::clamp(position, bar.minimum, std::max(bar.minimum, bar.maximum));
  if (position == bar.position) return;  // no change fires nothing
  bar.position = position;
  if (view_ != nullptr) view_->TrackBarChanged(attribute);
  Changed(attribute);
}

void Sapi4Voice::Changed(Attribute attribute) {
  const int p = MutableBar(attribute).position;
  ResetAudio();
  if (engine_) {
    switch (attribute) {
      case Attribute::kSpeed: engine_->Inject("\\Spd=" + std::to_string(p) + "\\"); break;
      case Attribute::kPitch: engine_->Inject("\\Pit=" + std::to_string(p) + "\\"); break;
      // The control holds the level's high byte; times 256 restores the level, e.g. 100 gives
      // 25600.
      case Attribute::kVolume: engine_->Inject("\\Vol=" + std::to_string(p * 256) + "\\"); break;
    }
  }
  if (view_ != nullptr && view_->DialogActive()) speech_.SpeakAndWait(std::to_string(p), Role::kEcho);
}

void Sapi4Voice::ResetAudio() {
  if (engine_) engine_->ResetAudio();
}

}  // namespace speech
