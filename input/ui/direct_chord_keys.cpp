/*
 * Takes each spontaneous press or release of F, D, S, J, K, L or space while wanted_ returns true,
 * and sends a clone of it straight to the watched object in its place.
 */
#include "input/ui/direct_chord_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <memory>

namespace input {
namespace {

bool IsChordKey(const QKeyEvent& event) {
  // Shift alone still counts as a chord key; Ctrl, Alt or Meta make it an ordinary key.
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  switch (event.key()) {
    case Qt::Key_F:
    case Qt::Key_D:
    case Qt::Key_S:
    case Qt::Key_J:
    case Qt::Key_K:
    case Qt::Key_L:
    case Qt::Key_Space:
      return true;
    default:
      return false;
  }
}

}  // namespace

DirectChordKeys::DirectChordKeys(std::function<bool()> wanted) : wanted_(std::move(wanted)) {
  QCoreApplication::instance()->installEventFilter(this);
}

DirectChordKeys::~DirectChordKeys() { QCoreApplication::instance()->removeEventFilter(this); }

// Qt calls the most recently installed filter first, so reinstalling moves this one ahead.
void DirectChordKeys::ComeFirst() {
  QCoreApplication::instance()->removeEventFilter(this);
  QCoreApplication::instance()->installEventFilter(this);
}

bool DirectChordKeys::eventFilter(QObject* watched, QEvent* event) {
  const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
  // The clone is not spontaneous, so when it reaches this filter again it passes through instead
  // of looping.
  if (!key || !event->spontaneous() || !IsChordKey(static_cast<const QKeyEvent&>(*event)) ||
      !wanted_()) {
    return QObject::eventFilter(watched, event);
  }
  // The same event, sent by the program: the bridge passes over what the
  // window system did not send.
  const std::unique_ptr<QEvent> direct(event->clone());
  QCoreApplication::sendEvent(watched, direct.get());
  event->setAccepted(direct->isAccepted());
  return true;
}

}  // namespace input
