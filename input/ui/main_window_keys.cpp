#include "input/ui/main_window_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "base/qt/error_boundary.h"
#include "base/qt/qt_text.h"

namespace input {
namespace {

// The key's Windows virtual-key code where the rules name one; other keys are
// only known to be 32 or above.
constexpr int kOtherKey = 0x100;
int VirtualKey(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
      return 18;
    case Qt::Key_Pause:
      return 19;
    case Qt::Key_CapsLock:
      return 20;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_F4:
      return 115;
    case Qt::Key_F6:
      return 117;
    case Qt::Key_F7:
      return 118;
    case Qt::Key_F8:
      return 119;
    default:
      return kOtherKey;
  }
}

std::string Code(int code) { return std::string(1, static_cast<char>(code)); }

// A key held with Ctrl, Alt or the logo key is a command, not typing.
bool IsCommand(const QKeyEvent& event) {
  return event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

}  // namespace

MainWindowKeys::MainWindowKeys(MainWindowKeysContext context, QWidget& window)
    : context_(std::move(context)), window_(window) {
  // On the window and its controls, not on the application: the held-key
  // tracker, which watches the application, then sees each key first.
  window_.installEventFilter(this);
  for (QWidget* control : window_.findChildren<QWidget*>()) control->installEventFilter(this);
}

MainWindowKeys::~MainWindowKeys() {
  window_.removeEventFilter(this);
  for (QWidget* control : window_.findChildren<QWidget*>()) control->removeEventFilter(this);
}

bool MainWindowKeys::IsForTheWindow(QObject* watched) const {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != &window_) return false;
  if (qobject_cast<QMenuBar*>(widget) != nullptr || qobject_cast<QMenu*>(widget) != nullptr) {
    return false;
  }
  QWidget* focus = window_.focusWidget();
  return widget == (focus != nullptr ? focus : &window_);
}

bool MainWindowKeys::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::KeyPress;
  const bool release = event->type() == QEvent::KeyRelease;
  if ((press || release) && IsForTheWindow(watched)) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    base::Guarded([&] {
      if (press) {
        FormKeyDown(key);
        if (!key.text().isEmpty()) FormKeyPress(key);
      } else if (!key.isAutoRepeat()) {
        FormKeyUp(key);
      }
    })();
  }
  return QObject::eventFilter(watched, event);
}

void MainWindowKeys::FormKeyDown(const QKeyEvent& event) {
  runtime::RunState& state = context_.commands.State();
  if (context_.settings.braillekeys) context_.chords.StartKey();
  context_.speech.StopSpeech();
  if (state.tone_wait) context_.commands.TimerTimer();  // the SOUND goes on at once
  const bool shift = event.modifiers() & Qt::ShiftModifier;
  // While a run is busy, what is typed is kept for its next INPUT too.
  const bool typing_ahead = state.running && !IsCommand(event);
  if (typing_ahead && event.key() == Qt::Key_Backspace) state.type_ahead.Backspace();
  if (typing_ahead && (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)) {
    state.type_ahead.Enter();
  }
  switch (VirtualKey(event)) {
    case 8:    // Backspace
    case 117:  // F6
      state.key_buffer = Code(shift ? 25 : 8);
      break;
    case 13:   // Enter
    case 119:  // F8
      state.key_buffer = Code(13);
      break;
    case 118:  // F7
      state.key_buffer = Code(7);
      break;
    case 27:
      state.key_buffer = Code(27);
      break;
    case 16:
    case 17:
    case 18:
      state.key_buffer.clear();
      break;
    case 115:  // F4
      if (event.modifiers() & Qt::AltModifier) {
        context_.memory.SaveForExit();  // a first failure is shown and heard; the program stays
        if (context_.end_program) context_.end_program();
      }
      break;
    case 37:
    case 38:
    case 39:
    case 40:
      CursorCode(event);
      break;
    default:
      break;
  }
}

// The arrows held now, as one character: 0x80 plus Up 1, Down 2, Left 4 and
// Right 8; Shift adds 16 and the space bar 32.
void MainWindowKeys::CursorCode(const QKeyEvent& event) {
  const HeldKeys& held = context_.held;
  const int arrows = (held.IsHeld(Key::kUp) ? 1 : 0) | (held.IsHeld(Key::kDown) ? 2 : 0) |
                     (held.IsHeld(Key::kLeft) ? 4 : 0) | (held.IsHeld(Key::kRight) ? 8 : 0);
  if (arrows == 0) return;
  runtime::RunState& state = context_.commands.State();
  state.key_buffer = Code(0x80 + arrows);
  const bool shift = event.modifiers() & Qt::ShiftModifier;
  const bool space = held.IsHeld(Key::kSpace);
  if ((arrows == 1 || arrows == 2) && !shift && !space && state.started &&
      context_.open_screen_review) {
    context_.open_screen_review();  // it empties the key buffer as it opens
  }
  if (!state.key_buffer.empty()) {
    int code = static_cast<unsigned char>(state.key_buffer[0]);
    if (shift) code += 16;
    if (space) code += 32;
    state.key_buffer = Code(code);
  }
}

void MainWindowKeys::FormKeyPress(const QKeyEvent& event) {
  typed_ = base::FromQString(event.text()).substr(0, 1);
  if (context_.settings.braillekeys) {
    context_.chords.CollectChord();
    return;  // the dot keys type chords, not letters
  }
  runtime::RunState& state = context_.commands.State();
  if (state.running && !IsCommand(event)) state.type_ahead.Type(base::FromQString(event.text()));
}

void MainWindowKeys::FormKeyUp(const QKeyEvent& event) {
  ChordKeyboard& chords = context_.chords;
  if (context_.settings.braillekeys) {
    if (!chords.ChordComplete()) return;  // completed when its last key comes up
    typed_ = chords.TranslateChord(chords.chord);
    chords.chord.clear();
    runtime::RunState& state = context_.commands.State();
    if (state.running) state.type_ahead.Type(typed_);
  }
  if (VirtualKey(event) >= 32) context_.commands.State().key_buffer = typed_;
  typed_.clear();
}

}  // namespace input
