#include "shell/ui/screen_reader_news.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QSpontaneKeyEvent>
#include <QWidget>
#include <utility>

namespace shell {
namespace {

ScreenReaderNews* filtering = nullptr;  // the one whose run is in progress

}  // namespace

ScreenReaderNews::ScreenReaderNews(QWidget& window, QWidget& area) : window_(window), area_(area) {}

ScreenReaderNews::~ScreenReaderNews() { RunEnded(); }

void ScreenReaderNews::RunStarted() {
  if (running_) return;
  running_ = true;
  returns_held_ = held_ = false;
  filtering = this;
  QAccessible::installUpdateHandler(&ScreenReaderNews::Update);
}

void ScreenReaderNews::Answered() {
  if (!running_ || returns_held_) return;
  returns_held_ = true;
  // Installed anew, so that this filter sees the window's events before the
  // accessibility bridge's, which may have come after it.
  qApp->removeEventFilter(this);
  qApp->installEventFilter(this);
}

void ScreenReaderNews::RunEnded() {
  if (!running_) return;
  running_ = returns_held_ = false;
  filtering = nullptr;
  qApp->removeEventFilter(this);
  QAccessible::installUpdateHandler(nullptr);
  if (!std::exchange(held_, false) || !window_.isActiveWindow()) return;
  // Told now, once: the window is active, and the area has the focus.
  QEvent activated(QEvent::WindowActivate);
  QSpontaneKeyEvent::setSpontaneous(&activated);
  qApp->notify(&window_, &activated);
  if (area_.hasFocus()) {
    QAccessibleEvent focus(&area_, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  }
}

bool ScreenReaderNews::eventFilter(QObject* watched, QEvent* event) {
  if (returns_held_ && watched == &window_ && event->type() == QEvent::WindowActivate &&
      event->spontaneous()) {
    // The window gets its activation, but not as the window system's news,
    // which is what the accessibility bridge passes on.
    held_ = true;
    QEvent quiet(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&window_, &quiet);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

bool ScreenReaderNews::Drops(const QAccessibleEvent& event) {
  const QObject* object = event.object();
  switch (event.type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
      return object == &area_;
    case QAccessible::Focus:
      if (returns_held_ && (object == &area_ || object == &window_)) {
        held_ = true;
        return true;
      }
      return false;
    default:
      return false;
  }
}

void ScreenReaderNews::Update(QAccessibleEvent* event) {
  if (filtering != nullptr && filtering->Drops(*event)) return;
  // Everything else goes on as it would have: to the platform's accessibility.
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  if (filtering != nullptr) QAccessible::installUpdateHandler(&ScreenReaderNews::Update);
}

}  // namespace shell
