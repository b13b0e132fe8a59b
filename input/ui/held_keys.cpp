#include "input/ui/held_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace input {
namespace {

// A key's identity: its native scan code, or its key code where there is none.
constexpr quint64 kKeyCode = quint64{1} << 32;
quint64 Identity(const QKeyEvent& event) {
  return event.nativeScanCode() != 0 ? event.nativeScanCode()
                                     : kKeyCode | static_cast<quint32>(event.key());
}

struct KnownKey {
  quint32 scan_code;  // X11 and Wayland keycodes: the evdev code + 8
  int key_code;
};
KnownKey Known(Key key) {
  switch (key) {
    case Key::kDot1:
      return {41, Qt::Key_F};
    case Key::kDot2:
      return {40, Qt::Key_D};
    case Key::kDot3:
      return {39, Qt::Key_S};
    case Key::kDot4:
      return {44, Qt::Key_J};
    case Key::kDot5:
      return {45, Qt::Key_K};
    case Key::kDot6:
      return {46, Qt::Key_L};
    case Key::kSpace:
      return {65, Qt::Key_Space};
    case Key::kUp:
      return {111, Qt::Key_Up};
    case Key::kDown:
      return {116, Qt::Key_Down};
    case Key::kLeft:
      return {113, Qt::Key_Left};
    case Key::kRight:
      break;
  }
  return {114, Qt::Key_Right};
}

}  // namespace

HeldKeyTracker::HeldKeyTracker() {
  QCoreApplication::instance()->installEventFilter(this);
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive) held_.clear();
          });
}

HeldKeyTracker::~HeldKeyTracker() {
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->removeEventFilter(this);
}

bool HeldKeyTracker::IsHeld(Key key) const {
  const KnownKey known = Known(key);
  return held_.count(known.scan_code) != 0 ||
         held_.count(kKeyCode | static_cast<quint32>(known.key_code)) != 0;
}

bool HeldKeyTracker::eventFilter(QObject* watched, QEvent* event) {
  // The filter sees an event once for each object it passes through: inserting
  // and erasing a key twice changes nothing.
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (!key.isAutoRepeat()) {
      if (event->type() == QEvent::KeyPress) {
        held_.insert(Identity(key));
      } else {
        held_.erase(Identity(key));
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace input
