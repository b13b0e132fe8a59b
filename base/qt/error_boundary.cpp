#include "base/qt/error_boundary.h"

#include <QMessageBox>
#include <exception>

#include "base/cp1250.h"
#include "base/error.h"

namespace base {
namespace {

void ShowMessageBox(const QString& message) {
  QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), message);
}

ErrorReporter& Reporter() {
  static ErrorReporter reporter = ShowMessageBox;
  return reporter;
}

}  // namespace

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowError(QString::fromStdString(ErrorText(error)));
  }
  return true;
}

std::string ErrorText(const std::exception& error) {
  if (dynamic_cast<const base::Error*>(&error) != nullptr) return text::Cp1250ToUtf8(error.what());
  return error.what();
}

void ShowError(const QString& message) { Reporter()(message); }

ErrorReporter SetErrorReporter(ErrorReporter reporter) {
  return std::exchange(Reporter(), std::move(reporter));
}

}  // namespace base
