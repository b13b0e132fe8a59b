#include "base/qt/qt_host.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace base {

QtHost::QtHost() {
  connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
          &QtHost::CheckWaits);
}

void QtHost::ProcessPending() {
  // Work posted from other threads first: one pass of the event loop does not
  // always reach it.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool QtHost::WaitUntil(const std::function<bool()>& condition) {
  while (!condition()) {
    QEventLoop loop;
    waits_.push_back({&condition, &loop});
    const int result = loop.exec();
    waits_.pop_back();
    // After quit() every new loop returns at once: give the wait up instead of spinning.
    if (result != 0) return false;
  }
  return true;
}

void QtHost::Post(std::function<void()> fn) {
  QMetaObject::invokeMethod(
      this,
      [this, fn = std::move(fn)] {
        fn();
        CheckWaits();
      },
      Qt::QueuedConnection);
}

void QtHost::PostAfter(int ms, std::function<void()> fn) {
  QTimer::singleShot(ms, this, [this, fn = std::move(fn)] {
    fn();
    CheckWaits();
  });
}

void QtHost::CheckWaits() {
  // An outer loop told to quit returns once the inner ones have returned.
  for (const OpenWait& wait : waits_) {
    if ((*wait.condition)()) wait.loop->quit();
  }
}

}  // namespace base
