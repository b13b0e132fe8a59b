// The voice settings dialog, created at start-up with its caption; its voice
// list and sliders come with the real speech engines.
#pragma once

#include "shell/ui/captioned_dialog.h"

namespace speech {

class TForm4 : public shell::CaptionedDialog {
 public:
  TForm4(int language_base, QWidget* parent)
      : CaptionedDialog("Form4", language_base, 11, parent) {}
};

}  // namespace speech
