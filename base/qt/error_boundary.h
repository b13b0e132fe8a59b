// The application object: the one place where an error thrown by an event
// handler is caught, shown in a message box, and the program goes on. Every
// box is also heard: its text is spoken by a voice that works as it appears,
// or, when no voice works, a sound asks for the user's attention.
#pragma once

#include <QApplication>
#include <exception>
#include <functional>
#include <optional>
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
// Shows a message that ends the program; it is heard to its end before the
// process ends with exit_code.
[[noreturn]] void ShowErrorAndEnd(const QString& message, int exit_code);
// An error's text in UTF-8 (the system's own errors carry cp1250), worded in
// the interface's language where the wording knows the error.
std::string ErrorText(const std::exception& error);

// How errors are worded for the user: the cp1250 text, or nullopt to keep the
// error's own. Returns the old wording.
using ErrorWording = std::function<std::optional<std::string>(const std::exception&)>;
ErrorWording SetErrorWording(ErrorWording wording);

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

// How a message is heard as its box appears.
struct MessageVoice {
  // Starts speaking the cp1250 text; false when no voice could take it.
  std::function<bool(const std::string&)> speak;
  // A sound for when no voice could.
  std::function<void()> attention;
  // Waits until the message has been heard (before the program ends).
  std::function<void()> wait_until_spoken;
};
// Returns the previous one.
MessageVoice SetMessageVoice(MessageVoice voice);

}  // namespace base
