#include "review/ui/review_window.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QtMath>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include "base/process_end.h"
#include "base/qt/error_boundary.h"
#include "braille/braille_display.h"
#include "base/qt/qt_text.h"
#include "base/qt/screen_font.h"
#include "speech/engine_text.h"
#include "settings/string_table.h"

namespace review {
namespace {

constexpr int kTitle = 26;
constexpr int kClose = 17;
constexpr int kEmptyLine = 29;
constexpr int kEndOfScreen = 30;
constexpr int kLine = 31;
constexpr int kColumn = 32;
constexpr int kReviewOffAddress = 50730;
constexpr int kEdgeClick = 16;

// Clears a flag when it goes out of scope, however the scope is left.
class Raised {
 public:
  explicit Raised(bool& flag) : flag_(flag) { flag_ = true; }
  ~Raised() { flag_ = false; }
  Raised(const Raised&) = delete;
  Raised& operator=(const Raised&) = delete;

 private:
  bool& flag_;
};

}  // namespace

TForm6::TForm6(ReviewContext context, QWidget* parent)
    : QDialog(parent),
      virtualscrmemo(new QPlainTextEdit(this)),
      closebitbtn(new QPushButton(this)),
      context_(context) {
  setObjectName("Form6");
  virtualscrmemo->setObjectName("virtualscrmemo");
  virtualscrmemo->setReadOnly(true);
  // Read-only, yet the caret moves with the keys.
  virtualscrmemo->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  virtualscrmemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  virtualscrmemo->setUndoRedoEnabled(false);
  virtualscrmemo->installEventFilter(this);
  closebitbtn->setObjectName("closebitbtn");
  closebitbtn->setFocusPolicy(Qt::NoFocus);  // Tab never moves the focus to it
  closebitbtn->setDefault(true);
  connect(closebitbtn, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(virtualscrmemo);
  layout->addWidget(closebitbtn, 0, Qt::AlignHCenter);
  connect(virtualscrmemo, &QPlainTextEdit::cursorPositionChanged, this, [this] { MarkCurrentLine(); });
  for (const int steps : {1, -1}) {
    auto* font_key = new QAction(this);
    font_key->setShortcuts(steps > 0 ? base::LargerFontKeys() : base::SmallerFontKeys());
    font_key->setShortcutContext(Qt::WindowShortcut);
    addAction(font_key);
    connect(font_key, &QAction::triggered, this, base::Guarded([this, steps] {
              if (context_.change_font_size) context_.change_font_size(steps);
              ApplyFontSize();
            }));
  }
  base::ShowFocusPlainly(this);
  FormCreate();
}

std::string TForm6::String(int number) const {
  return settings::TResourceLocalizer::GetString(context_.language_base, number);
}

void TForm6::FormCreate() {
  setWindowTitle(base::ToQString(String(kTitle)));
  closebitbtn->setText(base::ToQString(String(kClose)));
  closebitbtn->setAccessibleName(closebitbtn->text().remove('&'));
  virtualscrmemo->setAccessibleName(windowTitle());
}

void TForm6::closeEvent(QCloseEvent* event) {
  if (!event->spontaneous()) {
    QDialog::closeEvent(event);
    return;
  }
  event->ignore();
  base::Guarded([this] { EndProgram(); })();
}

void TForm6::EndProgram() {
  context_.memory.SaveForExit();  // a first failure is shown and heard; the review stays
  base::EndProcess(0);
}

void TForm6::PlayChord() { context_.commands.SoundStatement({300, 450}, 100, 5); }

void TForm6::OpenScreenReview() {
  if (open_) return;  // a key pressed while it opens, or while it is open
  if (context_.memory.PeekStatement(kReviewOffAddress) == 1) return;
  showing_screen_ = true;
  Open(context_.commands.Screen().Rows(), String(kTitle), String(kEndOfScreen));
}

void TForm6::OpenKeyList(std::vector<std::string> lines) {
  if (open_) return;
  showing_screen_ = false;
  const std::string title = speech::WithoutAccessKeyMarks(String(settings::kKeysItem));
  setWindowTitle(base::ToQString(title));
  Open(std::move(lines), title, String(settings::kEndOfKeys));
  setWindowTitle(base::ToQString(String(kTitle)));
}

void TForm6::Open(std::vector<std::string> rows, const std::string& opening,
                  const std::string& closing) {
  const Raised open(open_);
  QWidget* opener = QApplication::activeWindow();
  // Up or Down opened it and may still be held down.
  opening_key_ = 0;
  for (const int key : {Qt::Key_Up, Qt::Key_Down}) {
    if (context_.held_keys != nullptr && context_.held_keys(key)) opening_key_ = key;
  }
  context_.commands.State().key_buffer.clear();
  copy_.emplace(std::move(rows), context_.commands.DecimalSeparator());
  QStringList lines;
  for (const std::string& row : copy_->Lines()) lines << base::ToDisplayText(row);
  virtualscrmemo->setPlainText(lines.join('\n') + '\n');
  ApplyFontSize();
  SetCaretPosition(0);
  MarkCurrentLine();
  virtualscrmemo->setFocus();
  PlayChord();
  context_.speech.SpeakAsync(opening, speech::Role::kEcho);
  const auto caret_moved =
      connect(virtualscrmemo, &QPlainTextEdit::cursorPositionChanged, this,
              [this] { ShowOnBrailleDisplay(); });
  ShowOnBrailleDisplay();
  const int result = exec();
  disconnect(caret_moved);
  if (context_.braille != nullptr) context_.braille->Release(this);
  if (result == QDialog::Rejected) {
    PlayChord();
    context_.speech.SpeakAndWait(closing, speech::Role::kEcho);
  }
  // The window it was opened from takes the keyboard back (there may be no
  // window manager to do it).
  if (opener != nullptr && opener->isVisible()) opener->activateWindow();
}

bool TForm6::GoToQuestion() {
  if (!open_ || !showing_screen_ || !copy_) return false;
  // The caret to the question's first row, which is read with the rest of it.
  const int first = context_.commands.QuestionRows().first;
  SetCaretPosition(copy_->PositionOf(std::min(first, copy_->LineCount() - 1), 0));
  edge_ = false;
  const std::string question = context_.commands.Question();
  context_.speech.StopSpeech();
  context_.speech.SpeakAsync(question.empty() ? String(kEmptyLine) : question,
                             speech::Role::kProgram);
  return true;
}

int TForm6::LastLineWithText() const {
  for (int line = copy_->LineCount() - 1; line > 0; --line) {
    if (copy_->Line(line).find_first_not_of(' ') != std::string::npos) return line;
  }
  return 0;
}

void TForm6::ApplyFontSize() {
  const QFont font = base::ScreenFont(context_.fontsize != nullptr ? *context_.fontsize : 0);
  virtualscrmemo->setFont(font);
  closebitbtn->setFont(font);
  const QFontMetrics metrics(font);
  virtualscrmemo->setCursorWidth(std::max(2, metrics.height() / 8));
  // 80 columns and the caret past them, 24 rows, the frame and the margins.
  const int frame = 2 * virtualscrmemo->frameWidth() +
                    2 * qCeil(virtualscrmemo->document()->documentMargin());
  const QSize text(metrics.horizontalAdvance(QString(81, 'M')) + frame,
                   metrics.lineSpacing() * 24 + frame + 2);
  const QMargins margins = layout()->contentsMargins();
  QSize wanted(text.width() + margins.left() + margins.right(),
               text.height() + layout()->spacing() + closebitbtn->sizeHint().height() +
                   margins.top() + margins.bottom());
  if (const QScreen* desktop = screen()) {
    const QRect available = desktop->availableGeometry();
    // The window manager's frame comes on top (not known before the window
    // is first shown: a title bar's worth is kept free).
    const QSize decoration =
        (frameGeometry().size() - geometry().size()).expandedTo(QSize(8, 40));
    wanted = wanted.boundedTo(available.size() - decoration);
    resize(wanted);
    QRect placed = frameGeometry();
    if (placed.right() > available.right()) placed.moveRight(available.right());
    if (placed.bottom() > available.bottom()) placed.moveBottom(available.bottom());
    if (placed.left() < available.left()) placed.moveLeft(available.left());
    if (placed.top() < available.top()) placed.moveTop(available.top());
    if (placed.topLeft() != frameGeometry().topLeft()) move(placed.topLeft());
  } else {
    resize(wanted);
  }
  virtualscrmemo->ensureCursorVisible();
}

void TForm6::MarkCurrentLine() {
  QTextEdit::ExtraSelection line;
  line.format.setBackground(palette().highlight());
  line.format.setForeground(palette().highlightedText());
  line.format.setProperty(QTextFormat::FullWidthSelection, true);
  line.cursor = virtualscrmemo->textCursor();
  line.cursor.clearSelection();
  virtualscrmemo->setExtraSelections({line});
}

std::size_t TForm6::CaretPosition() const {
  const QTextCursor cursor = virtualscrmemo->textCursor();
  return copy_ ? copy_->PositionOf(cursor.blockNumber(), cursor.positionInBlock()) : 0;
}

void TForm6::SetCaretPosition(std::size_t position) {
  if (!copy_) return;
  const int line = copy_->LineOf(position);
  const std::size_t column =
      std::min(position - copy_->PositionOf(line, 0), copy_->Line(line).size());
  QTextCursor cursor(virtualscrmemo->document()->findBlockByNumber(line));
  cursor.setPosition(cursor.position() + static_cast<int>(column));
  virtualscrmemo->setTextCursor(cursor);
}

void TForm6::ShowOnBrailleDisplay() {
  if (context_.braille == nullptr || !copy_) return;
  const QTextCursor cursor = virtualscrmemo->textCursor();
  braille::BrailleDisplay::Handler handler;
  handler.route = [this](int column) { BrailleRoute(column); };
  handler.line_key = [this](braille::KeyKind kind) { BrailleLineKey(kind); };
  context_.braille->Show(this, copy_->Line(cursor.blockNumber()), cursor.positionInBlock(),
                         std::move(handler));
}

// A routing key: the caret goes to that character of the line, which is said
// as Left and Right say it.
void TForm6::BrailleRoute(int column) {
  if (!copy_) return;
  const int line = virtualscrmemo->textCursor().blockNumber();
  const std::size_t length = copy_->Line(line).size();
  SetCaretPosition(copy_->PositionOf(line, 0) + std::min<std::size_t>(column, length));
  if (context_.speech.Flags().engine_ready) context_.speech.StopSpeech();
  if (!copy_->Text().empty()) {
    context_.characters.SpeakCharacter(copy_->CharacterAt(CaretPosition()), speech::Role::kEcho);
  }
}

// The line keys act as the arrow keys do, edge clicks included; the first and
// last line keys go there and say the line.
void TForm6::BrailleLineKey(braille::KeyKind kind) {
  if (!copy_) return;
  if (kind == braille::KeyKind::kLineUp || kind == braille::KeyKind::kLineDown) {
    const int key = kind == braille::KeyKind::kLineUp ? Qt::Key_Up : Qt::Key_Down;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(virtualscrmemo, &press);
    QCoreApplication::sendEvent(virtualscrmemo, &release);
    return;
  }
  const int line = kind == braille::KeyKind::kTop ? 0 : std::max(0, copy_->LineCount() - 1);
  SetCaretPosition(copy_->PositionOf(line, 0));
  if (!context_.speech.Flags().engine_ready) return;
  context_.speech.StopSpeech();
  SpeakLine(line);
}

void TForm6::SpeakLine(int line) {
  // The blanks that pad a written row are not said; a row of blanks is an
  // empty line to the user.
  std::string text = copy_->Line(line);
  text.erase(text.find_last_not_of(' ') + 1);
  if (text.empty()) text = String(kEmptyLine);
  context_.speech.Remember(text, showing_screen_ ? speech::Role::kProgram : speech::Role::kNote);
  context_.speech.SpeakAndWait(text, speech::Role::kEcho);
}

// A key is handled as it goes down: the speech is stopped, the caret moves,
// and what it arrived at is said at once (the release adds nothing; a key
// held down reads on as it repeats).
bool TForm6::eventFilter(QObject* watched, QEvent* event) {
  if (watched != virtualscrmemo) return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::KeyRelease) {
    if (static_cast<QKeyEvent*>(event)->key() == opening_key_) opening_key_ = 0;
    return QDialog::eventFilter(watched, event);
  }
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // The key that opened the review, still held: its repeats move nothing here.
  if (key->key() == opening_key_ && key->isAutoRepeat()) return true;
  base::Guarded([&] { virtualscrmemoKeyDown(key); })();
  if (!isVisible()) return true;  // closed by the key
  // Ctrl+Left and Ctrl+Right move by words separated by blanks and line
  // breaks (Qt's own moves stop at every comma); other keys as the memo does.
  const bool word_step = (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) &&
                         key->modifiers() == Qt::ControlModifier;
  // Ctrl+End stops at the last line that holds text, not on the empty rows
  // below it.
  const bool to_last_text = key->key() == Qt::Key_End && key->modifiers() == Qt::ControlModifier;
  if (word_step && copy_) {
    SetCaretPosition(key->key() == Qt::Key_Right ? copy_->NextWordStart(CaretPosition())
                                                 : copy_->PreviousWordStart(CaretPosition()));
  } else if (to_last_text && copy_) {
    SetCaretPosition(copy_->PositionOf(LastLineWithText(), 0));
  } else {
    static_cast<QObject*>(virtualscrmemo)->event(event);
  }
  base::Guarded([&] { CaretMoved(key); })();
  return true;
}

void TForm6::virtualscrmemoKeyDown(QKeyEvent* event) {
  if (context_.speech.Flags().engine_ready) {
    context_.speech.StopSpeech();
    if (event->key() == Qt::Key_F2 && copy_) {
      const std::size_t position = CaretPosition();
      context_.speech.SpeakAndWait(
          String(kLine) + " " + std::to_string(copy_->LineOf(position) + 1) + ", " +
          String(kColumn) + " " + std::to_string(copy_->ColumnOf(position)));
    }
  }
  if (event->key() == Qt::Key_Escape) reject();
  if (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) EndProgram();
}

void TForm6::CaretMoved(QKeyEvent* event) {
  if (!context_.speech.Flags().engine_ready || !copy_) return;
  const std::size_t position = CaretPosition();
  const int line = copy_->LineOf(position);
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
      if (EdgePress(line == 0 || line >= copy_->LineCount(), edge_)) {
        context_.commands.ClickStatement(kEdgeClick);
      }
      SpeakLine(line);
      break;
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End: {
      if (EdgePress(position == 0 || position == copy_->Text().size(), edge_)) {
        context_.commands.ClickStatement(kEdgeClick);
      }
      if (copy_->Text().empty()) break;
      if (ctrl) {
        const bool word_key = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
        if (word_key) {
          context_.speech.SpeakAndWait(copy_->WordAt(position), speech::Role::kEcho);
        } else {
          SpeakLine(line);  // Ctrl+Home and Ctrl+End: the line arrived at
        }
      } else {
        context_.characters.SpeakCharacter(copy_->CharacterAt(position), speech::Role::kEcho);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace review
