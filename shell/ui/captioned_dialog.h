// A dialog whose caption comes from the string table when it is created.
#pragma once

#include <QDialog>

#include "base/qt/qt_text.h"
#include "settings/string_table.h"

namespace shell {

class CaptionedDialog : public QDialog {
 public:
  CaptionedDialog(const char* object_name, int language_base, int caption, QWidget* parent)
      : QDialog(parent) {
    setObjectName(object_name);
    setWindowTitle(
        base::ToQString(settings::TResourceLocalizer::GetString(language_base, caption)));
  }
};

}  // namespace shell
