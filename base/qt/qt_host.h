// The host over Qt: a wait is a nested QEventLoop that sleeps until an event
// arrives; the conditions of all open waits are checked each time the GUI
// thread is about to go idle, so any handler that changes a flag ends its wait.
#pragma once

#include <QObject>
#include <vector>

#include "base/host.h"

class QEventLoop;

namespace base {

class QtHost : public QObject, public Host {
 public:
  // Needs the QApplication to exist.
  QtHost();

  void ProcessPending() override;
  bool WaitUntil(const std::function<bool()>& condition) override;
  void Post(std::function<void()> fn) override;
  void PostAfter(int ms, std::function<void()> fn) override;

 private:
  struct OpenWait {
    const std::function<bool()>* condition;
    QEventLoop* loop;
  };
  void CheckWaits();

  std::vector<OpenWait> waits_;
};

}  // namespace base
