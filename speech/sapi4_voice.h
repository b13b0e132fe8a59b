// The voice engine as the program uses it: the voice list with its selected
// voice, and the speed, pitch and volume controls with their ranges. A
// position change applies a control tag to the engine and, while the voice
// dialog is active, speaks the new position. The voice dialog shows this state.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "speech/speech_dispatcher.h"
#include "speech/speech_engines.h"

namespace speech {

enum class Attribute { kPitch, kSpeed, kVolume };

struct TrackBar {
  int minimum = 0;
  int maximum = 10;
  int position = 0;
  int tick_spacing = 1;
  bool enabled = false;
};

class Sapi4Voice {
 public:
  using EngineFactory = std::function<std::unique_ptr<VoiceEngine>()>;

  // Whatever the voice dialog shows follows these.
  struct View {
    virtual ~View() = default;
    virtual void VoiceListChanged() = 0;
    virtual void TrackBarChanged(Attribute attribute) = 0;
    virtual bool DialogActive() const = 0;
  };

  Sapi4Voice(SpeechDispatcher& speech, EngineFactory factory);
  ~Sapi4Voice();

  void SetView(View* view) { view_ = view; }
  VoiceEngine* Engine() { return engine_.get(); }

  // Makes the engine; without one, voices are unavailable.
  void PrepareSapi4();
  // Lists the voices and picks "Jakub", or else the first. While the engine is
  // still loading, the list is filled when it is first needed (or by
  // FillPendingVoiceList, in idle time).
  void FillVoiceList();
  void FillPendingVoiceList();
  // Takes the list's selected voice as the one to select.
  void PickVoice();
  // Makes the picked voice the speaking one and takes its ranges.
  void SelectVoiceEngine();

  const std::vector<std::string>& VoiceList();
  int SelectedIndex();
  std::string SelectedName();
  void SetSelectedIndex(int index);  // the list's selection moved (then PickVoice)

  const TrackBar& Bar(Attribute attribute) const;
  // The controls' positions as the system voice's settings: each control's
  // default (eSpeak NG's: rate 175, pitch 50, volume 100 of 200) is 0, its
  // ends are -100 and 100. Controls without a voice's range give 0.
  SystemVoiceSettings AsSystemVoiceSettings() const;
  // Moves a control (clamped to its range); a real change applies the tag.
  void SetPosition(Attribute attribute, int position);

 private:
  void FillNow();
  TrackBar& MutableBar(Attribute attribute);
  void TakeRange(Attribute attribute, const std::optional<AttributeRange>& range);
  void Changed(Attribute attribute);
  void ResetAudio();

  SpeechDispatcher& speech_;
  EngineFactory factory_;
  std::unique_ptr<VoiceEngine> engine_;
  View* view_ = nullptr;
  std::vector<std::string> voice_list_;
  int selected_index_ = -1;
  int picked_index_ = -1;  // the selected mode
  bool fill_pending_ = false;
  TrackBar pitch_, speed_, volume_;
};

}  // namespace speech
