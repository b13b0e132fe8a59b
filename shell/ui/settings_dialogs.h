// The environment dialog (the interface language), the sounds dialog (speech
// allowed, sound effects on, their volume) and the about box. The commands
// that show them and apply their results are the main window's.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "settings/settings.h"
#include "shell/ui/announcing_dialog.h"
#include "speech/speech_dispatcher.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;

namespace shell {

// Environment settings: one radio button per language; choosing one relabels
// the dialog in that language at once.
class TForm3 : public AnnouncingDialog {
 public:
  TForm3(speech::SpeechDispatcher& speech, settings::Settings& settings,
         settings::SettingsStore& store, QWidget* parent);

  QGroupBox* languagergroup;
  QPushButton* okbitbtn;
  QPushButton* cancelbitbtn;

  // The selected entry (index 0 Czech, 1 English, 2 Slovak); -1 for none.
  int ItemIndex() const;
  // Selecting an entry runs languagergroupClick; -1 selects nothing.
  void SetItemIndex(int index);
  int Count() const { return static_cast<int>(entries_.size()); }
  // Gives the radio group the focus: its selected entry, or its first.
  void FocusLanguages();

  void languagergroupClick();

 private:
  void FormCreate();
  void SetCaptions();

  settings::Settings& settings_;
  settings::SettingsStore& store_;
  QButtonGroup* buttons_;
  std::vector<std::pair<std::string, int>> entries_;  // name and language base
};

// Sounds settings: the voice and the sound effects allowed, and the effects'
// volume on a slider from 0 (silent) to 100 (full).
class TForm5 : public AnnouncingDialog {
 public:
  // test_tone plays the slider's test tone (a SOUND of 1000 Hz for 100 ms).
  TForm5(speech::SpeechDispatcher& speech, settings::Settings& settings,
         std::function<void()> test_tone, QWidget* parent);

  QCheckBox* voicecheckbox;
  QCheckBox* talvorsoundschk;
  QLabel* sndvolstatic;
  QSlider* sndvoltrackbar;
  QPushButton* okbitbtn;
  QPushButton* cancelbitbtn;

  void talvorsoundschkClick();
  void sndvoltrackbarChange();

  // The slider's position for a volume, and the volume for a position.
  static int PositionOf(int sndvolume);
  static int VolumeOf(int position) { return position * 100 - 10000; }

 private:
  void FormCreate();

  settings::Settings& settings_;
  std::function<void()> test_tone_;
};

class TAboutbox : public AnnouncingDialog {
 public:
  TAboutbox(speech::SpeechDispatcher& speech, const int& language_base, QWidget* parent);

  QLabel* ProgramIcon;
  QLabel* ProductName;
  QLabel* Version;
  QLabel* Comments;
  QPushButton* OKButton;

 protected:
  // The title, then what the box says: name, version and its own line.
  std::string Opening() const override;

 private:
  void FormCreate();
};

}  // namespace shell
