// Conversions between the core's cp1250 texts and Qt's strings.
#pragma once

#include <QString>
#include <string>

#include "base/cp1250.h"

namespace base {

inline QString ToQString(const std::string& cp1250) {
  return QString::fromStdString(text::Cp1250ToUtf8(cp1250));
}

inline std::string FromQString(const QString& text) {
  return text::Utf8ToCp1250(text.toStdString());
}

// A row of the screen as a window shows it: one character for each character,
// control characters (a CR or a tab printed into a row) as their visible
// pictures, so that the shown text keeps its lines and its columns.
inline QString ToDisplayText(const std::string& cp1250) {
  QString shown = ToQString(cp1250);
  for (QChar& c : shown) {
    if (c.unicode() < 0x20) c = QChar(0x2400 + c.unicode());
    if (c.unicode() == 0x7F) c = QChar(0x2421);
  }
  return shown;
}

}  // namespace base

#include <QLocale>

namespace base {

// The decimal separator of the named locale (for example "cs_CZ.UTF-8") as one
// cp1250 character; Qt knows every locale's conventions, installed or not.
inline char DecimalSeparatorOf(const std::string& locale_name) {
  const QLocale locale =
      locale_name.empty() ? QLocale::c() : QLocale(QString::fromStdString(locale_name));
  const QString point = locale.decimalPoint();
  const std::string converted = FromQString(point);
  return converted.size() == 1 ? converted[0] : '.';
}

}  // namespace base
