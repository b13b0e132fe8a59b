// The application object: the one place where an error thrown by an event
// handler is caught, shown in a message box, and the program goes on.
#pragma once

#include <QApplication>

namespace shell {

class Application : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override;
};

// Shows an error's text the way every handler's errors are shown.
void ShowError(const QString& message);

}  // namespace shell
