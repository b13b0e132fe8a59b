// The screen review window: a modal, read-only copy of the virtual screen
// that the user reads at leisure by line, word and character, hearing every
// move; the edges of the text are marked by a click on a repeated press.
// Opening and closing are marked by a two-tone chord and a spoken phrase.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "review/screen_copy.h"
#include "runtime/memory_image.h"
#include "runtime/talvor_commands.h"
#include "speech/character_speech.h"
#include "speech/speech_dispatcher.h"

namespace braille {
class BrailleDisplay;
enum class KeyKind;
}  // namespace braille

class QKeyEvent;
class QPlainTextEdit;
class QPushButton;

namespace review {

struct ReviewContext {
  speech::SpeechDispatcher& speech;
  speech::CharacterSpeech& characters;
  runtime::TalvorCommands& commands;   // the screen, the key buffer, SOUND and CLICK
  runtime::MemoryImage& memory;  // byte 50730 switches the review off; saved on the way out
  const int& language_base;
  braille::BrailleDisplay* braille = nullptr;  // the caret's line; may be absent
  // Whether a key (Qt::Key) is held now; may be empty.
  std::function<bool(int key)> held_keys = nullptr;
  // The user's font size ([environment] fontsize); may be absent.
  const int* fontsize = nullptr;
  // Ctrl+Plus and Ctrl+Minus: the main window's font size command; may be empty.
  std::function<void(int steps)> change_font_size = nullptr;
};

class TForm6 : public QDialog {
 public:
  TForm6(ReviewContext context, QWidget* parent);

  QPlainTextEdit* virtualscrmemo;
  QPushButton* closebitbtn;

  // Opens the review on a fresh copy of the screen and returns when it closes.
  // Does nothing while it is already open, or while byte 50730 of the memory
  // image is 1.
  void OpenScreenReview();
  // Opens the list of keys (cp1250 lines) in the same manner: read by line,
  // word and character, closed with Esc.
  void OpenKeyList(std::vector<std::string> lines);
  // Open on the screen: the caret goes to the current question's first row
  // and the question is read; false when not open on the screen.
  bool GoToQuestion();

  void virtualscrmemoKeyDown(QKeyEvent* event);
  // Once the caret has moved for a key going down: what it arrived at is said.
  void CaretMoved(QKeyEvent* event);

  bool EdgeFlag() const { return edge_; }
  // The caret as a position of the copy's text (line breaks count two).
  std::size_t CaretPosition() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The close box, or Alt+F4 taken by the window manager: the way out of the
  // program, as Alt+F4 is everywhere (Esc and the Close button leave the review).
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  // Shows the rows and returns when the window closes; opening and closing
  // are said at the chord.
  void Open(std::vector<std::string> rows, const std::string& opening,
            const std::string& closing);
  int LastLineWithText() const;
  // Saves the memory image and ends the program (a first failed save is told
  // and the review stays).
  void EndProgram();
  void SetCaretPosition(std::size_t position);
  // The Braille display shows the caret's line; its keys move the caret.
  void ShowOnBrailleDisplay();
  void BrailleRoute(int column);
  void BrailleLineKey(braille::KeyKind kind);
  // Says the copy's line, or "empty line".
  void SpeakLine(int line);
  void PlayChord();
  std::string String(int number) const;
  // The user's font size in the screen's fixed font, the window as large as
  // the 24 rows need (up to the desktop's size), a caret as thick as the font.
  void ApplyFontSize();
  // The caret's line stands out in the highlight colour.
  void MarkCurrentLine();

  ReviewContext context_;
  std::optional<ScreenCopy> copy_;
  bool edge_ = false;  // for the whole process: never reset when the window opens
  bool open_ = false;
  bool showing_screen_ = true;  // the screen, not the list of keys
  int opening_key_ = 0;  // the arrow that opened the review, while it is held
};

}  // namespace review
