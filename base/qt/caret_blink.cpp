/*
 * Lets the caret blink for blink_ms after the last key press, focus change, mouse press or window
 * activation, then sets the flash time to 0 so the caret stays lit. An application-wide event
 * filter restarts the single-shot timer on those events and restores the flash time read at
 * construction. The destructor restores it as well.
 */
#include "base/qt/caret_blink.h"

#include <QApplication>
#include <QEvent>

namespace base {

CaretBlinkTimeout::CaretBlinkTimeout(int blink_ms, QObject* parent)
    : QObject(parent), flash_time_(QApplication::cursorFlashTime()) {
  timeout_.setSingleShot(true);
  timeout_.setInterval(blink_ms);
  connect(&timeout_, &QTimer::timeout, this, [this] { Blink(false); });
  qApp->installEventFilter(this);
  timeout_.start();
}

CaretBlinkTimeout::~CaretBlinkTimeout() {
  qApp->removeEventFilter(this);
  Blink(true);
}

bool CaretBlinkTimeout::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress:
    case QEvent::WindowActivate:
      Blink(true);
      timeout_.start();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void CaretBlinkTimeout::Blink(bool on) {
  // Skipping repeats keeps setCursorFlashTime from being called on every key press.
  if (on == blinking_) return;
  blinking_ = on;
  QApplication::setCursorFlashTime(on ? flash_time_ : 0);
}

}  // namespace base
