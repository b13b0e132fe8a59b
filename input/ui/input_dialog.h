// The input dialog: the modal window in which the user types the answer to an
// INPUT statement, by ear. Every key is confirmed by speech or by a click or a
// beep, the text can be explored by character and by word, and the answer can
// be typed as six-key Braille chords. Its exit button saves the memory image
// and ends the program.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <functional>
#include <string>

#include "input/chord_keyboard.h"
#include "runtime/input_dialog.h"
#include "runtime/memory_image.h"
#include "runtime/talvor_commands.h"
#include "settings/settings.h"
#include "speech/character_speech.h"
#include "speech/speech_dispatcher.h"

class QPushButton;

namespace braille {
class BrailleDisplay;
}

namespace input {

class TForm2;

// The dialog's edit: it hands its key events to the dialog's handlers.
class TInputEdit : public QLineEdit {
 public:
  TInputEdit(TForm2& form, QWidget* parent) : QLineEdit(parent), form_(form) {}
  // The edit's own handling of a key (moving the caret, inserting, deleting).
  void EditKeyPress(QKeyEvent* event) { QLineEdit::keyPressEvent(event); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  TForm2& form_;
};

struct InputDialogContext {
  speech::SpeechDispatcher& speech;
  runtime::MemoryImage& memory;
  const int& language_base;
  runtime::TalvorCommands& commands;    // CLICK and BEEP
  speech::CharacterSpeech& characters;  // the key echo
  ChordKeyboard& chords;
  const settings::Settings& settings;        // the Braille keyboard mode
  std::function<void()> open_screen_review;  // Up and Down; may be empty
  braille::BrailleDisplay* braille = nullptr;  // the question and the answer; may be absent
  // Ctrl+B: the main window's Braille keyboard command; may be empty.
  std::function<void()> toggle_braille_keyboard = nullptr;
  // Where the rows printed since the previous INPUT stand on the desktop (the
  // question and what came before it): the dialog covers none of them. May be
  // empty.
  std::function<QRect()> question_area = nullptr;
  // Ctrl+Plus and Ctrl+Minus: the main window's font size command (it saves
  // the size); may be empty.
  std::function<void(int steps)> change_font_size = nullptr;
};

class TForm2 : public QDialog, public runtime::InputDialog {
 public:
  static constexpr int kClosed = 2;  // the result of a dialog closed without confirming

  explicit TForm2(InputDialogContext context, QWidget* parent = nullptr);

  TInputEdit* inputedit;
  QPushButton* Enterbitbtn;
  QPushButton* exitprogrambtn;

  // runtime::InputDialog
  int ShowForInput(const std::string& question, const std::string& typed_ahead) override;
  std::string Text() const override;

  void inputeditEnter();
  void EnterbitbtnEnter();
  void exitprogrambtnEnter();
  void exitprogrambtnClick();
  // Esc: the dialog stays; the question is said again, then how to answer or leave.
  void AskAgain();
  // Ctrl+B: the Braille keyboard switched on or off, as from the main window;
  // a chord begun is forgotten.
  void ToggleBrailleKeyboard();

  // The edit's keys: a key goes down (with its character, if it has one),
  // and comes up.
  void inputeditKeyEvent(QKeyEvent* event);
  void inputeditKeyUp(QKeyEvent* event);

  bool AnnounceFlag() const { return announce_; }
  bool EdgeFlag() const { return edge_; }

  // Closing the dialog from the program gives kClosed.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  // The close box, or Alt+F4 taken by the window manager: the way out, as Alt+F4.
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // What a key-down leaves to be said once the edit has handled the key.
  struct AfterKey {
    std::string character;  // spoken by its name
    speech::Role role = speech::Role::kEcho;  // a chord's preview is the program's own
    std::string text;       // spoken as it is
    bool say_text = false;
    bool open_review = false;
  };

  void FormCreate();
  void FormClose();
  // Saves the memory image and ends the program (a first failed save is told
  // and the dialog stays).
  void EndProgram();
  // Beside the question's rows, on the desktop.
  void PlaceBesideQuestion();
  // The user's font size, in the screen's fixed font.
  void ApplyFontSize();
  // The Braille display: the question's last row, a blank and the answer,
  // with the cursor at the caret; a routing key moves the caret there.
  void ShowOnBrailleDisplay();
  // The dots shown at the caret on the Braille display (bit 0 is dot 1); 0 for none.
  int ChordDots() const;
  void BrailleRoute(int position);
  void SpeakButton(QPushButton* button);
  void inputeditKeyDown(const QKeyEvent& event, AfterKey& after);
  // A character event while the Braille keyboard is on; true when the edit
  // must not insert the character.
  bool inputeditKeyPress(const QKeyEvent& event, AfterKey& after);
  void CompleteChord();
  void CaretMoved(const QKeyEvent& event);
  // The word from the caret to the next blank, comma or line break.
  std::string WordAtCaret() const;
  // The character right of the caret; empty at the end.
  std::string CharacterAtCaret() const;
  std::string String(int number) const;
  bool BrailleMode() const { return context_.settings.braillekeys; }

  InputDialogContext context_;
  std::string question_;      // the rows printed since the previous INPUT
  bool on_braille_display_ = false;  // shown for INPUT: the display follows it
  bool announce_ = false;  // off: the next focus of the edit is silent
  bool caret_after_typed_ahead_ = false;  // the edit's first focus keeps the caret at the end
  // The control that last got the focus: a control's focus speech runs when the
  // focus moves to it, not when the window is merely activated again.
  QObject* active_control_ = nullptr;
  bool edge_ = false;             // the caret has been reported at an end of the text
  std::string committed_prefix_;  // the prefix after the latest completed chord
  std::string pending_;           // the latest chord's text
  std::string pending_sign_;      // a prefix sign's dots, typed and waiting for its character
};

}  // namespace input
