// The main window: its read-only memo printmemo mirrors the virtual screen; its
// creation brings up the shared state in a fixed order; its menu holds the commands.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "input/braille_files.h"
#include "input/chord_keyboard.h"
#include "runtime/memory_image.h"
#include "runtime/talvor_commands.h"
#include "runtime/tone_timer.h"
#include "settings/settings.h"
#include "sound/wave_collection.h"
#include "speech/sapi4_voice.h"
#include "speech/speech_dispatcher.h"
#include "speech/spoken_names.h"

class QAction;
class QTimer;
class QMenu;
class QPlainTextEdit;

namespace braille {
class BrailleDisplay;
}

namespace speech {
class TForm4;
}

namespace shell {

class TForm3;
class TForm5;
class TAboutbox;
class MenuSpeech;
class ScreenReaderNews;

struct MainWindowContext {
  runtime::TalvorCommands& commands;
  runtime::MemoryImage& memory;
  settings::Settings& settings;
  settings::SettingsStore& settings_store;
  speech::SpeechDispatcher& speech;
  std::string program_path;                               // the program file: names the title
  std::function<void(runtime::TalvorCommands&)> program;  // what Start runs
  sound::TDXSound::DeviceOpener open_sound_device;        // the audio output
  // Where a data file (sounds.dat, czech.tbt, a key file) is read from, by its
  // name; by default the current directory.
  std::function<std::string(const std::string&)> locate_data_file = [](const std::string& name) {
    return name;
  };
  speech::Sapi4Voice* voice = nullptr;  // the voice engine's state
  // The tables the creation fills (absent in some benchmarks).
  input::BrailleTable* braille_table = nullptr;
  speech::SpokenNames* spoken_names = nullptr;
  input::ChordKeyboard* chords = nullptr;
  braille::BrailleDisplay* braille = nullptr;  // the newest output row; may be absent
  std::function<void()> open_key_list = nullptr;  // Help, Keys; may be empty
  std::function<void()> open_program = nullptr;   // Program, Open; may be empty
};

class TForm1 : public QMainWindow, public runtime::ScreenObserver, public runtime::ToneTimer {
 public:
  explicit TForm1(MainWindowContext context, QWidget* parent = nullptr);
  ~TForm1() override;

  QPlainTextEdit* printmemo;
  QMenu* Programmenu;
  QAction* Startsubmenu;
  QAction* opensubmenu;
  QAction* exitsubmenu;
  QMenu* settingsmenu;
  QAction* braillekeyboarditem;
  QAction* soundssubmenu;
  QAction* Voicesubmenu;
  QAction* usesapi5submenu;
  QAction* environmentsubmenu;
  QMenu* helpmenu;
  QAction* keyssubmenu;
  QAction* aboutsubmenu;
  QTimer* Timer;

  void StartsubmenuClick();
  void exitsubmenuClick();
  void braillekeyboarditemClick();
  void usesapi5submenuClick();
  void VoicesubmenuClick();
  void soundssubmenuClick();
  void environmentsubmenuClick();
  void aboutsubmenuClick();
  // The title names the program Start runs (UTF-8; empty: the built-in one).
  void SetProgramName(const std::string& name);
  // Program, Open: what chooses the program (made after the window).
  void SetOpenProgram(std::function<void()> open) { context_.open_program = std::move(open); }

  // The dialogs exist after the main window.
  void SetVoiceDialog(speech::TForm4* dialog) { voice_dialog_ = dialog; }
  void SetSettingsDialogs(TForm3* environment, TForm5* sounds, TAboutbox* about) {
    environment_dialog_ = environment;
    sounds_dialog_ = sounds;
    about_box_ = about;
  }
  // Once every window exists: when the system voice is chosen, it is connected
  // now; when it cannot be reached, the voice engine takes over.
  void ConnectSystemVoiceIfChosen();
  // The chosen system voice failed: the voice engine speaks for the rest of
  // the session, and the user is told. The settings file keeps the choice.
  void SystemVoiceLost();
  void TimerTimer();
  // Once the window is ready: its title and how to start, so that a user who
  // cannot see it knows it is there and what to press.
  void Greet();
  // What the menus say as they open and the keys move in them.
  const MenuSpeech& SpokenMenus() const { return *menu_speech_; }
  // A screen reader started or stopped listening: the caret is placed for it,
  // and its speech server speaks with the user's rate, pitch and volume.
  void ScreenReaderChanged(bool listening);
  // The input dialog has taken an answer: beside a screen reader, the window
  // taking the keyboard back is not told until the run ends.
  void InputAnswered();

  // The sound device and the wave list the window owns (null until made).
  sound::TDXSound* DXSound() { return dx_sound_.get(); }
  sound::TDXWaveList* WaveList() { return wave_list_.get(); }
  // Frees the sound device, then the wave list (every way out does this).
  void FreeSound();

  // ToneTimer: the SOUND statement's timer.
  void Start(int interval_ms) override;
  void Stop() override;

  // ScreenObserver: keep the memo equal to the screen's rows.
  void ScreenPrepared() override;
  void RowChanged(int row) override;
  void ScrolledUp() override;
  // Brings the memo up to the screen's rows now (it otherwise follows as soon
  // as the event loop runs or before anything is spoken).
  void ShowScreen();

  // Ctrl+Plus (steps 1) and Ctrl+Minus (steps -1): the screen area's font one
  // size larger or smaller; the window grows or shrinks with it, up to the
  // screen's size, and the size is saved.
  void ChangeFontSize(int steps);
  // The screen area in the font size of the settings; the window fits it.
  void ApplyFontSize();
  // Where the screen's rows first to last stand on the desktop (the part of
  // them in view); empty when none is.
  QRect RowsOnDesktop(int first, int last);

 protected:
  // FormClose: the memory image is saved on every way out.
  void closeEvent(QCloseEvent* event) override;

 private:
  std::string program_name_;
  void FormCreate();
  void FormCreateSteps();
  std::string String(int number) const;
  // The items a run disables, and enables again at its end.
  void SetRunning(bool running);

  // The rising (400 then 600 Hz) or falling signal of a check item.
  void PlaySignal(bool rising);
  // Unchecks Use SAPI5 voice in memory and makes the voice engine speak.
  void SwitchToVoiceEngine();
  // Beside a screen reader: its server takes the voice's settings.
  void ConfigureSpeechServer();

  void ScheduleShowScreen();
  // The row of the newest output, its text without trailing blanks, and the
  // cursor's column on it (-1 when the cursor has gone on to the next row).
  struct NewestOutput {
    int row;
    int cursor;
    std::string text;
  };
  NewestOutput FindNewestOutput() const;
  void PlaceCaret();
  void ShowOnBrailleDisplay();
  // The screen area's font at the saved size (or the desktop's fixed font).
  // Sizes the window to show all 80 x 24 of the screen, within the desktop.
  void FitToScreenArea();
  void VoiceWanted();

  // What changed on the screen since the memo last showed it.
  struct ScreenChanges {
    bool prepared = false;  // emptied: the memo is written anew
    int scrolls = 0;        // rows that left at the top, in order before the row changes
    std::array<bool, runtime::VirtualScreen::kRows> rows{};  // rows whose text changed
    bool scheduled = false;                                  // ShowScreen is posted
  };

  MainWindowContext context_;
  ScreenChanges screen_changes_;
  bool selecting_voice_ = false;  // VoiceWanted is at work
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for work posted to the host
  std::unique_ptr<sound::TDXSound> dx_sound_;
  std::unique_ptr<sound::TDXWaveList> wave_list_;
  MenuSpeech* menu_speech_ = nullptr;  // owned by the menu bar
  std::unique_ptr<ScreenReaderNews> screen_reader_news_;
  speech::TForm4* voice_dialog_ = nullptr;
  TForm3* environment_dialog_ = nullptr;
  TForm5* sounds_dialog_ = nullptr;
  TAboutbox* about_box_ = nullptr;
};

}  // namespace shell
