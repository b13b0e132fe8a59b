// The environment, sounds and about dialogs. They are created at start-up with
// their captions; their controls and commands come with the settings dialogs.
#pragma once

#include "shell/ui/captioned_dialog.h"

namespace shell {

class TForm3 : public CaptionedDialog {  // environment settings
 public:
  TForm3(int language_base, QWidget* parent)
      : CaptionedDialog("Form3", language_base, 10, parent) {}
};

class TForm5 : public CaptionedDialog {  // sounds settings
 public:
  TForm5(int language_base, QWidget* parent)
      : CaptionedDialog("Form5", language_base, 21, parent) {}
};

class TAboutbox : public CaptionedDialog {
 public:
  TAboutbox(int language_base, QWidget* parent)
      : CaptionedDialog("Aboutbox", language_base, 36, parent) {}
};

}  // namespace shell
