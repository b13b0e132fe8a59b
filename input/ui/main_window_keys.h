// The main window's keys, seen before any of its controls: every key stops the
// speech and ends a SOUND's wait, and turns into a code in the run-time's key
// buffer (or, with the Braille keyboard on, into the text of a chord). Up or
// Down alone opens the screen review once a run has begun; Alt+F4 saves the
// memory image and ends the program.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "input/chord_keyboard.h"
#include "runtime/memory_image.h"
#include "runtime/talvor_commands.h"
#include "settings/settings.h"
#include "speech/speech_dispatcher.h"

class QKeyEvent;
class QWidget;

namespace input {

struct MainWindowKeysContext {
  runtime::TalvorCommands& commands;  // the key buffer, the SOUND wait, the started flag
  speech::SpeechDispatcher& speech;
  ChordKeyboard& chords;
  const HeldKeys& held;
  const settings::Settings& settings;  // the Braille keyboard mode
  runtime::MemoryImage& memory;
  std::function<void()> end_program;         // frees the sound objects and ends the process
  std::function<void()> open_screen_review;  // may be empty
};

class MainWindowKeys : public QObject {
 public:
  // Watches the keys of the window and of every control it holds now.
  MainWindowKeys(MainWindowKeysContext context, QWidget& window);
  ~MainWindowKeys() override;

  void FormKeyDown(const QKeyEvent& event);
  void FormKeyPress(const QKeyEvent& event);
  void FormKeyUp(const QKeyEvent& event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Whether the event is the window's to see: the first widget that gets it
  // (the focused control, or the window), not one it is passed on to, and not
  // the menus, which handle their own keys.
  bool IsForTheWindow(QObject* watched) const;
  void CursorCode(const QKeyEvent& event);

  MainWindowKeysContext context_;
  QWidget& window_;
  std::string typed_;  // the latest character, or the latest chord's text
};

}  // namespace input
