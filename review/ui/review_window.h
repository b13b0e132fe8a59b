// The screen review window, created at start-up with its caption; reading the
// screen in it comes with the screen review.
#pragma once

#include <QDialog>

#include "base/qt/qt_text.h"
#include "settings/string_table.h"

namespace review {

class TForm6 : public QDialog {
 public:
  TForm6(int language_base, QWidget* parent) : QDialog(parent) {
    setObjectName("Form6");
    setWindowTitle(base::ToQString(settings::TResourceLocalizer::GetString(language_base, 26)));
  }
};

}  // namespace review
