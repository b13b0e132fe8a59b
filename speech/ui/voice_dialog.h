// The voice settings dialog: the voice list and the pitch, speed and volume
// track bars, chosen by ear. Every control announces itself when it gets the
// focus; every change is applied to the engine at once and spoken.
#pragma once

#include <QDialog>

#include "settings/ini_file.h"
#include "speech/sapi4_voice.h"
#include "speech/speech_dispatcher.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSlider;

namespace speech {

struct VoiceDialogContext {
  SpeechDispatcher& speech;
  Sapi4Voice& voice;
  settings::IniFile& settings_file;
  const int& language_base;
};

class TForm4 : public QDialog, public Sapi4Voice::View {
 public:
  explicit TForm4(VoiceDialogContext context, QWidget* parent = nullptr);
  ~TForm4() override;

  QListWidget* voicelist;
  QLabel* voicestatic;
  QSlider* pitchtb;
  QLabel* pitchstatic;
  QSlider* speedtb;
  QLabel* speedstatic;
  QSlider* volumetb;
  QLabel* volumestatic;
  QPushButton* vyberhlasbitbtn;
  QPushButton* closebitbtn;

  void SaveVoiceSettings();
  // Reads the saved voice and settings. A saved voice that is not installed
  // (a settings file from another machine, a voice package removed) is
  // reported once per session and the default voice speaks instead; the file
  // keeps the name until the user confirms the dialog.
  void LoadVoiceSettings();
  // Where the saved voice is in the voice list; kNoSavedVoice when the
  // settings name none, kSavedVoiceMissing when it is not installed.
  static constexpr int kNoSavedVoice = -1;
  static constexpr int kSavedVoiceMissing = -2;
  int SavedVoiceIndex();

  // Sapi4Voice::View
  void VoiceListChanged() override;
  void TrackBarChanged(Attribute attribute) override;
  bool DialogActive() const override;

  bool DialogActivated() const { return activated_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  void FormCreate();
  void FormActivate();
  void voicelistEnter();
  void TrackBarEnter(Attribute attribute);
  void ButtonEnter(QPushButton* button);
  // Says a control's caption and state, and shows it on the Braille display.
  void SayControl(const std::string& text);
  QSlider* Slider(Attribute attribute) const;
  QLabel* Label(Attribute attribute) const;
  // A control's focus speech first cuts off what the engine is saying.
  void ResetAudioIfActive();
  std::string String(int number) const;

  VoiceDialogContext context_;
  bool missing_voice_told_ = false;
  bool activated_ = false;   // the dialog has announced itself since it opened
  bool activating_ = false;  // activated: the announcement is on its way
  bool updating_ = false;   // the controls are being set from the voice state
  // The control that last got the focus: a control announces itself when the
  // focus moves to it, not when the window is merely activated.
  QObject* active_control_ = nullptr;
};

}  // namespace speech
