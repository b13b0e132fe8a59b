// Watches the desktop's accessibility registry for a screen reader: asks it
// once at start (with short time limits, so that a bus that does not answer
// cannot hold the start up), then follows its signals as clients register and
// drop listeners, and the accessibility bus coming up later. Reports each
// change on the GUI thread.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

class QDBusServiceWatcher;

namespace base {

class ScreenReaderWatch : public QObject {
  Q_OBJECT

 public:
  explicit ScreenReaderWatch(std::function<void(bool listening)> changed,
                             QObject* parent = nullptr);
  ~ScreenReaderWatch() override;

  bool Listening() const { return listening_; }

 private slots:
  void ListenersChanged();

 private:
  void ConnectToAccessibilityBus(bool wait);
  void Query(bool wait);
  void Decide(bool listening);

  std::function<void(bool)> changed_;
  bool listening_ = false;
  std::optional<QDBusConnection> bus_;  // the accessibility bus, once connected
  QDBusServiceWatcher* bus_watcher_ = nullptr;
  QTimer settle_;  // listeners come and go in bursts: one question after each
};

}  // namespace base
