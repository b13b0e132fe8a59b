// The application object: the one place where an error thrown by an event
// handler is caught, shown in a message box, and the program goes on.
#pragma once

#include <QApplication>
#include <exception>
#include <functional>
#include <string>

namespace base {

class Application : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override;
};

// Shows an error's text the way every handler's errors are shown.
void ShowError(const QString& message);
// Shows a message of the program's own (it goes the same way as errors).
inline void ShowMessage(const QString& message) { ShowError(message); }
// An error's text in UTF-8 (the system's own errors carry cp1250).
std::string ErrorText(const std::exception& error);

// Wraps an event handler so that its errors are shown and go no further. The
// signal's arguments are dropped.
template <typename Handler>
auto Guarded(Handler handler) {
  return [handler = std::move(handler)](auto&&...) {
    try {
      handler();
    } catch (const std::exception& error) {
      ShowError(QString::fromStdString(ErrorText(error)));
    }
  };
}

// Replaces the message box (tests record the messages instead); returns the old one.
using ErrorReporter = std::function<void(const QString&)>;
ErrorReporter SetErrorReporter(ErrorReporter reporter);

}  // namespace base
