/*
 * Every event delivery goes through a handler that shows a thrown base::Error or std::exception in
 * a critical message box over the active window.
 */
#include "shell/ui/application.h"

#include <QMessageBox>
#include <exception>

#include "base/error.h"
#include "base/qt/qt_text.h"

namespace shell {

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const base::Error& error) {
    ShowError(base::ToQString(error.what()));
  } catch (const std::exception& error) {
    ShowError(QString::fromLocal8Bit(error.what()));
  }
  // After an error the event counts as handled.
  return true;
}

void ShowError(const QString& message) {
  QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), message);
}

}  // namespace shell
