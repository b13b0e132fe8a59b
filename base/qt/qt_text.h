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
