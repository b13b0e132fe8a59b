/*
 * Catches exceptions that escape event handlers and shows them through a chain that also speaks
 * the message and puts it on the Braille display. The wording, the reporter and the voice are
 * process-wide hooks, each a function-local static swapped with std::exchange so the caller gets
 * the old one back. ShowError keeps a fixed order: the voice starts, the rows go to the Braille
 * display, the reporter shows the text, and only then is the display released.
 */
#include "base/qt/error_boundary.h"

#include <QMessageBox>
#include <exception>

#include "base/cp1250.h"
#include "base/error.h"
#include "base/interface_braille.h"
#include "base/process_end.h"
#include "base/qt/qt_text.h"

namespace base {
namespace {

// A single OK button, which takes Enter (the default button) and Esc (the
// only button is also the escape button).
void ShowMessageBox(const QString& message) {
  QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), message);
}

ErrorWording& Wording() {
  static ErrorWording wording;
  return wording;
}

ErrorReporter& Reporter() {
  // Starts as the message box, so errors are shown even before anything has been set.
  static ErrorReporter reporter = ShowMessageBox;
  return reporter;
}

MessageVoice& Voice() {
  static MessageVoice voice;
  return voice;
}

void Announce(const QString& message) {
  const MessageVoice& voice = Voice();
  bool heard = false;
  try {
    // An unset speak counts as not heard, so the attention sound plays instead.
    heard = voice.speak && voice.speak(FromQString(message));
  } catch (const std::exception&) {
    heard = false;  // a voice that fails is no voice: the box still comes
  }
  if (!heard && voice.attention) voice.attention();
}

}  // namespace

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowError(QString::fromStdString(ErrorText(error)));
  }
  // The exception goes no further and the event counts as handled, so the event loop keeps
  // running.
  return true;
}

std::string ErrorText(const std::exception& error) {
  // The wording has the first say; its cp1250 result is converted the same way as a base::Error's
  // text.
  if (Wording()) {
    if (const std::optional<std::string> worded = Wording()(error)) {
      return text::Cp1250ToUtf8(*worded);
    }
  }
  // Only base::Error texts are taken as cp1250; any other exception's what() is passed on as it
  // is.
  if (dynamic_cast<const base::Error*>(&error) != nullptr) return text::Cp1250ToUtf8(error.what());
  return error.what();
}

ErrorWording SetErrorWording(ErrorWording wording) {
  return std::exchange(Wording(), std::move(wording));
}

void ShowError(const QString& message) {
  Announce(message);
  // The address of this static is an owner key for the display that no window can share.
  static const char kMessageBox = 0;  // the box's place on the Braille display
  ShowOnBraille(&kMessageBox, BrailleRows(FromQString(message)));
  // The default box blocks until it is dismissed, so releasing afterwards keeps the rows shown as
  // long as the box.
  Reporter()(message);
  ReleaseBraille(&kMessageBox);
}

void ShowErrorAndEnd(const QString& message, int exit_code) {
  ShowError(message);
  // Without this wait, EndProcess could cut the speech short.
  if (Voice().wait_until_spoken) Voice().wait_until_spoken();
  EndProcess(exit_code);
}

ErrorReporter SetErrorReporter(ErrorReporter reporter) {
  return std::exchange(Reporter(), std::move(reporter));
}

MessageVoice SetMessageVoice(MessageVoice voice) {
  return std::exchange(Voice(), std::move(voice));
}

}  // namespace base
