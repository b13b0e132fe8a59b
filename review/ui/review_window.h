// The screen review window, created at start-up with its caption; reading the
// screen in it comes with the screen review.
#pragma once

#include "shell/ui/captioned_dialog.h"

namespace review {

class TForm6 : public shell::CaptionedDialog {
 public:
  TForm6(int language_base, QWidget* parent)
      : CaptionedDialog("Form6", language_base, 26, parent) {}
};

}  // namespace review
