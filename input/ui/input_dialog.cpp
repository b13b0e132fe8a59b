#include "input/ui/input_dialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "base/error.h"
#include "base/interface_braille.h"
#include "braille/braille_display.h"
#include "base/process_end.h"
#include "base/qt/error_boundary.h"
#include "base/qt/focus_speech.h"
#include "base/qt/qt_text.h"
#include "base/qt/screen_font.h"
#include "base/words.h"
#include "settings/string_table.h"

namespace input {
namespace {

constexpr int kTitle = 23;
constexpr int kOk = 7;
constexpr int kExitProgram = 45;
constexpr int kEmptyLine = 29;

// The text the key types under the current keyboard state and layout, which
// is what its echo names; a key that types nothing (a dead key, a modifier)
// says nothing.
std::string KeyText(const QKeyEvent& event) {
  return base::FromQString(event.text()).substr(0, 2);
}

}  // namespace

void TInputEdit::keyPressEvent(QKeyEvent* event) {
  base::Guarded([&] { form_.inputeditKeyEvent(event); })();
}

void TInputEdit::keyReleaseEvent(QKeyEvent* event) {
  QLineEdit::keyReleaseEvent(event);
  if (!event->isAutoRepeat()) base::Guarded([&] { form_.inputeditKeyUp(event); })();
}

TForm2::TForm2(InputDialogContext context, QWidget* parent)
    : QDialog(parent),
      inputedit(new TInputEdit(*this, this)),
      Enterbitbtn(new QPushButton(this)),
      exitprogrambtn(new QPushButton(this)),
      context_(std::move(context)) {
  setObjectName("Form2");
  setModal(true);
  // The edit and the two buttons in a row; each button as wide as its caption
  // needs in the desktop's font, so that no caption is cut off.
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 16, 8, 16);
  row->setSpacing(12);
  row->addWidget(inputedit, 1);
  row->addWidget(Enterbitbtn);
  row->addWidget(exitprogrambtn);
  inputedit->setObjectName("inputedit");
  Enterbitbtn->setObjectName("Enterbitbtn");
  Enterbitbtn->setDefault(true);
  exitprogrambtn->setObjectName("exitprogrambtn");
  exitprogrambtn->setAutoDefault(false);
  setTabOrder(inputedit, Enterbitbtn);
  setTabOrder(Enterbitbtn, exitprogrambtn);

  for (QWidget* control : {static_cast<QWidget*>(inputedit), static_cast<QWidget*>(Enterbitbtn),
                           static_cast<QWidget*>(exitprogrambtn)}) {
    control->installEventFilter(this);
  }
  connect(Enterbitbtn, &QPushButton::clicked, this,
          [this] { done(runtime::InputDialog::kConfirmed); });
  connect(exitprogrambtn, &QPushButton::clicked, this,
          base::Guarded([this] { exitprogrambtnClick(); }));
  // Ctrl+B works here too: this is where a user finds out that chords would help.
  auto* braille_keyboard = new QAction(this);
  braille_keyboard->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
  addAction(braille_keyboard);
  connect(braille_keyboard, &QAction::triggered, this,
          base::Guarded([this] { ToggleBrailleKeyboard(); }));
  // The font keys work here as in the main window, and the dialog follows.
  for (const int steps : {1, -1}) {
    auto* font_key = new QAction(this);
    font_key->setShortcuts(steps > 0 ? base::LargerFontKeys() : base::SmallerFontKeys());
    addAction(font_key);
    connect(font_key, &QAction::triggered, this, base::Guarded([this, steps] {
              if (context_.change_font_size) context_.change_font_size(steps);
              ApplyFontSize();
              PlaceBesideQuestion();
            }));
  }
  base::ShowFocusPlainly(this);
  // The Braille display follows every key and chord.
  connect(inputedit, &QLineEdit::textChanged, this, [this] { ShowOnBrailleDisplay(); });
  connect(inputedit, &QLineEdit::cursorPositionChanged, this, [this] { ShowOnBrailleDisplay(); });
  FormCreate();
}

std::string TForm2::String(int number) const {
  return settings::TResourceLocalizer::GetString(context_.language_base, number);
}

void TForm2::FormCreate() {
  setWindowTitle(base::ToQString(String(kTitle)));
  Enterbitbtn->setText(base::ToQString(String(kOk)));
  exitprogrambtn->setText(base::ToQString(String(kExitProgram)));
  inputedit->setAccessibleName(windowTitle());
  for (QPushButton* button : {Enterbitbtn, exitprogrambtn}) {
    button->setAccessibleName(button->text().remove('&'));
  }
  committed_prefix_.clear();
}

int TForm2::ShowForInput(const std::string& question, const std::string& typed_ahead) {
  // A screen reader finds the question where the answer is typed (on the
  // edit alone: on the dialog too, it would read it twice).
  inputedit->setAccessibleDescription(base::ToQString(question));
  question_ = question;
  pending_sign_.clear();
  // What was typed while the question was being said stands in the edit, as
  // if typed here, and is said back once the dialog is up.
  inputedit->setText(base::ToQString(typed_ahead));
  inputedit->end(false);
  inputedit->setFocus();
  ApplyFontSize();
  PlaceBesideQuestion();
  on_braille_display_ = true;
  ShowOnBrailleDisplay();
  caret_after_typed_ahead_ = !typed_ahead.empty();
  if (!typed_ahead.empty()) {
    QTimer::singleShot(0, this, base::Guarded([this, typed_ahead] {
                         if (isVisible()) context_.speech.SpeakAsync(typed_ahead, speech::Role::kEcho);
                       }));
  }
  return exec();
}

void TForm2::ShowOnBrailleDisplay() {
  if (context_.braille == nullptr || !on_braille_display_) return;
  // Every row printed since the previous answer, read from the first; the
  // answer follows the question on its last row.
  braille::Content content;
  content.rows = base::BrailleRows(question_);
  std::string& last = content.rows.back();
  if (!last.empty()) last += ' ';
  const int start = static_cast<int>(last.size());
  last += Text();
  content.row = static_cast<int>(content.rows.size()) - 1;
  content.cursor = start + inputedit->cursorPosition();
  content.cursor_dots = BrailleMode() ? ChordDots() : 0;
  content.from_top = true;
  braille::BrailleDisplay::Handler handler;
  handler.route = [this, start](int position) { BrailleRoute(position - start); };
  context_.braille->Show(this, std::move(content), std::move(handler));
}

int TForm2::ChordDots() const {
  // The chord held now; else a prefix sign typed and waiting for its character.
  const std::string& held = context_.chords.chord;
  if (!held.empty() && held != " ") return input::DotBits(held);
  return input::DotBits(pending_sign_);
}

// A routing key over the answer moves the caret to that character and says it.
void TForm2::BrailleRoute(int position) {
  if (position < 0) return;
  inputedit->setCursorPosition(std::min(position, static_cast<int>(inputedit->text().size())));
  const std::string character = CharacterAtCaret();
  if (!character.empty()) context_.characters.SpeakCharacter(character, speech::Role::kEcho);
}

void TForm2::ApplyFontSize() {
  const QFont font = base::ScreenFont(context_.settings.fontsize);
  setFont(font);
  // Each control too: a style sheet stops the dialog's font reaching them.
  for (QWidget* control : {static_cast<QWidget*>(inputedit), static_cast<QWidget*>(Enterbitbtn),
                           static_cast<QWidget*>(exitprogrambtn)}) {
    control->setFont(font);
  }
  inputedit->setMinimumWidth(inputedit->fontMetrics().horizontalAdvance(QString(20, '0')));
  adjustSize();
}

void TForm2::PlaceBesideQuestion() {
  // Centred across the main window, where a user with weak sight looks; just
  // below the question's rows (the question and the last result stay in
  // view), else just above them, else at the foot of the desktop.
  adjustSize();
  QWidget* owner = parentWidget();
  if (owner == nullptr) return;
  constexpr int kGap = 4;
  QRect placed(QPoint(), frameGeometry().size());
  const QRect main_window = owner->window()->frameGeometry();
  placed.moveCenter(main_window.center());
  const QScreen* desktop = owner->screen();
  const QRect available = desktop != nullptr ? desktop->availableGeometry() : main_window;
  const QRect question = context_.question_area ? context_.question_area() : QRect();
  if (!question.isEmpty()) {
    if (question.bottom() + kGap + placed.height() <= available.bottom()) {
      placed.moveTop(question.bottom() + kGap);
    } else if (question.top() - kGap - placed.height() >= available.top()) {
      placed.moveBottom(question.top() - kGap);
    } else {
      placed.moveBottom(available.bottom());
    }
  }
  placed.moveLeft(std::clamp(placed.left(), available.left(),
                             std::max(available.left(), available.right() - placed.width())));
  placed.moveTop(std::clamp(placed.top(), available.top(),
                            std::max(available.top(), available.bottom() - placed.height())));
  move(placed.topLeft());
}

std::string TForm2::Text() const { return base::FromQString(inputedit->text()); }

void TForm2::done(int result) {
  if (on_braille_display_ && context_.braille != nullptr) context_.braille->Release(this);
  on_braille_display_ = false;
  FormClose();
  QDialog::done(result);
}

void TForm2::reject() { done(kClosed); }

void TForm2::closeEvent(QCloseEvent* event) {
  if (!event->spontaneous()) {
    QDialog::closeEvent(event);
    return;
  }
  event->ignore();
  base::Guarded([this] { EndProgram(); })();
}

void TForm2::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    base::Guarded([this] { AskAgain(); })();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TForm2::AskAgain() {
  // Queued, not waited for: Esc pressed again cuts this short and starts anew.
  context_.speech.StopSpeech();
  if (!question_.empty()) context_.speech.SpeakAsync(question_, speech::Role::kNote);
  context_.speech.SpeakAsync(String(settings::kAnswerOrExit), speech::Role::kNote);
}

void TForm2::ToggleBrailleKeyboard() {
  if (context_.toggle_braille_keyboard) context_.toggle_braille_keyboard();
  context_.chords.chord.clear();
  context_.chords.prefix.clear();
  committed_prefix_.clear();
  pending_.clear();
  pending_sign_.clear();
  ShowOnBrailleDisplay();
}

void TForm2::FormClose() {
  announce_ = false;
  active_control_ = nullptr;
  context_.chords.prefix.clear();
  pending_sign_.clear();
}

void TForm2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Without a window manager nobody else gives the dialog the keyboard. Once it
  // is fully shown, so that activation returns the focus to the edit.
  QTimer::singleShot(0, this, [this] { activateWindow(); });
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && watched == inputedit && caret_after_typed_ahead_) {
    // The edit selects its text as the window takes the focus; the user goes
    // on typing after what was typed ahead, not over it.
    caret_after_typed_ahead_ = false;
    QTimer::singleShot(0, inputedit, [this] { inputedit->end(false); });
  }
  if (event->type() == QEvent::FocusIn && watched != active_control_) {
    active_control_ = watched;
    // Focus speech waits for the speech to end; errors must not escape into Qt.
    base::Guarded([this, watched] {
      if (watched == inputedit)
        inputeditEnter();
      else if (watched == Enterbitbtn)
        EnterbitbtnEnter();
      else if (watched == exitprogrambtn)
        exitprogrambtnEnter();
    })();
  }
  return QDialog::eventFilter(watched, event);
}

void TForm2::inputeditEnter() {
  context_.chords.prefix.clear();
  if (!announce_) {
    announce_ = true;  // the focus the edit gets as the dialog opens is silent
    return;
  }
  base::SayAfterwards(inputedit, [this] {
    context_.speech.StopSpeech();
    const std::string text = Text();
    context_.speech.SpeakAndWait(text.empty() ? String(kEmptyLine) : text, speech::Role::kEcho);
  });
}

void TForm2::SpeakButton(QPushButton* button) {
  announce_ = true;
  base::SayAfterwards(button, [this, button] {
    context_.speech.StopSpeech();
    context_.speech.SpeakAndWait(base::FromQString(button->text()), speech::Role::kEcho);
  });
}

void TForm2::EnterbitbtnEnter() { SpeakButton(Enterbitbtn); }

void TForm2::exitprogrambtnEnter() { SpeakButton(exitprogrambtn); }

void TForm2::exitprogrambtnClick() { EndProgram(); }

void TForm2::EndProgram() {
  context_.memory.SaveForExit();  // a first failure is shown and the program goes on
  base::EndProcess(0);
}

// A key goes down: what it says is decided from the text as it stands, the
// edit then handles the key, and only then is anything spoken. So a key typed
// while the previous one is still being spoken never lands before it.
void TForm2::inputeditKeyEvent(QKeyEvent* event) {
  AfterKey after;
  inputeditKeyDown(*event, after);
  const bool has_character = !event->text().isEmpty();
  const bool word_step = (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) &&
                         event->modifiers() == Qt::ControlModifier;
  if (has_character && BrailleMode() && inputeditKeyPress(*event, after)) {
    event->accept();  // the character is not inserted
  } else if (word_step) {
    // By the words that are read (Qt's own moves stop at every comma, so a
    // number and its decimal comma would be two words).
    const base::WordRule words(context_.commands.DecimalSeparator());
    const auto caret = static_cast<std::size_t>(inputedit->cursorPosition());
    const std::size_t moved = event->key() == Qt::Key_Right
                                  ? words.NextWordStart(Text(), caret)
                                  : words.PreviousWordStart(Text(), caret);
    inputedit->setCursorPosition(static_cast<int>(moved));
    event->accept();
  } else {
    inputedit->EditKeyPress(event);
  }
  if (!after.character.empty()) context_.characters.SpeakCharacter(after.character, after.role);
  if (after.say_text) context_.speech.SpeakAndWait(after.text, speech::Role::kNote);
  CaretMoved(*event);
  if (after.open_review && context_.open_screen_review) context_.open_screen_review();
}

void TForm2::inputeditKeyDown(const QKeyEvent& event, AfterKey& after) {
  context_.speech.StopSpeech();
  const std::string text = Text();
  const int caret = inputedit->cursorPosition();
  const bool alt = event.modifiers() & Qt::AltModifier;
  const int key = event.key();
  if (key == Qt::Key_Backspace) {
    context_.commands.ClickStatement(2);
    if (caret > 0) {
      after.character = text.substr(caret - 1, 1);  // the one about to go
    } else {
      context_.commands.BeepStatement();
    }
  } else if (key == Qt::Key_Delete) {
    context_.commands.ClickStatement(2);
    if (caret < static_cast<int>(text.size())) {
      after.character = text.substr(caret, 1);
    } else {
      context_.commands.BeepStatement();
    }
  } else if (key == Qt::Key_Up && alt) {
    after.say_text = true;
    after.text = text.empty() ? String(kEmptyLine) : text;
  } else if (!BrailleMode()) {
    after.character = KeyText(event);
  }
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && !alt) after.open_review = true;
  if (key == Qt::Key_F4 && alt) EndProgram();
}

bool TForm2::inputeditKeyPress(const QKeyEvent& event, AfterKey& after) {
  ChordKeyboard& chords = context_.chords;
  pending_.clear();
  const std::string character = base::FromQString(event.text());
  const bool discard = !character.empty() && static_cast<unsigned char>(character[0]) >= 32;
  chords.CollectChord();
  // The preview: the character the chord held now will give.
  chords.prefix = committed_prefix_;
  pending_ = chords.TranslateChord(chords.chord);
  if (!pending_.empty()) {
    after.character = pending_.substr(0, 1);
    after.role = speech::Role::kNote;  // no screen reader can know a chord's character
  } else if (const std::string sign = chords.PrefixSign(chords.chord); !sign.empty()) {
    // A prefix sign types nothing; its name says that it was taken.
    after.say_text = true;
    after.text = String(sign == "#cap" ? settings::kCapitalSign : settings::kNumberSign);
  }
  ShowOnBrailleDisplay();  // the held chord's dots at the caret
  return discard;
}

void TForm2::CompleteChord() {
  ChordKeyboard& chords = context_.chords;
  if (!chords.ChordComplete()) return;  // completed when its last key comes up
  if (chords.chord.empty()) return;     // the other keys of a chord completed already
  chords.prefix = committed_prefix_;
  pending_ = chords.TranslateChord(chords.chord);
  committed_prefix_ = chords.prefix;
  pending_sign_ = pending_.empty() && !chords.PrefixSign(chords.chord).empty() ? chords.chord : "";
  chords.chord.clear();
  ShowOnBrailleDisplay();
  if (pending_.empty()) return;
  // Inserted at the caret, the caret after it; nothing is spoken (the preview was).
  const int caret = inputedit->cursorPosition();
  QString text = inputedit->text();
  const QString inserted = base::ToQString(pending_);
  text.insert(caret, inserted);
  inputedit->setText(text);
  inputedit->setCursorPosition(caret + static_cast<int>(inserted.size()));
  pending_.clear();
}

std::string TForm2::CharacterAtCaret() const {
  const std::string text = Text();
  const auto caret = static_cast<std::size_t>(inputedit->cursorPosition());
  return caret < text.size() ? text.substr(caret, 1) : std::string();
}

std::string TForm2::WordAtCaret() const {
  const base::WordRule words(context_.commands.DecimalSeparator());
  return words.WordAt(Text(), static_cast<std::size_t>(inputedit->cursorPosition()));
}

void TForm2::inputeditKeyUp(QKeyEvent*) {
  if (BrailleMode()) CompleteChord();
}

// Once the edit has moved the caret for a key going down: the character or
// word it arrived at, and a click and a beep at the ends of the text.
void TForm2::CaretMoved(const QKeyEvent& event) {
  const std::string text = Text();
  const int caret = inputedit->cursorPosition();  // moved by the edit already
  const bool ctrl = event.modifiers() & Qt::ControlModifier;
  switch (event.key()) {
    case Qt::Key_Left:
      if (text.empty()) {
        edge_ = true;
      } else if (ctrl) {
        context_.speech.SpeakAndWait(WordAtCaret(), speech::Role::kEcho);
      } else {
        context_.characters.SpeakCharacter(CharacterAtCaret(), speech::Role::kEcho);
      }
      if (caret > 0) {
        edge_ = false;
      } else if (!edge_) {
        edge_ = true;
      } else {
        context_.commands.BeepStatement();
      }
      break;
    case Qt::Key_Right:
      if (caret < static_cast<int>(text.size())) {
        edge_ = false;  // away from the end, by a character or a word
        if (ctrl) {
          context_.speech.SpeakAndWait(WordAtCaret(), speech::Role::kEcho);
        } else {
          context_.characters.SpeakCharacter(CharacterAtCaret(), speech::Role::kEcho);
        }
      } else if (!edge_) {
        edge_ = true;
        context_.commands.ClickStatement(2);
      } else {
        context_.commands.ClickStatement(2);
        context_.commands.BeepStatement();
      }
      break;
    case Qt::Key_Home:
      context_.characters.SpeakCharacter(CharacterAtCaret(), speech::Role::kEcho);
      break;
    case Qt::Key_End:
      context_.commands.ClickStatement(2);
      context_.commands.BeepStatement();
      break;
    default:
      break;
  }
}

}  // namespace input
