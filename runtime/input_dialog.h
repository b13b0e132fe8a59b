// What INPUT needs of the input dialog.
#pragma once

#include <string>

namespace runtime {

class InputDialog {
 public:
  static constexpr int kConfirmed = 1;

  virtual ~InputDialog() = default;
  // Empties the edit, makes it the active control and shows the dialog modally;
  // returns kConfirmed when the user confirmed the entry.
  virtual int ShowForInput() = 0;
  // The edit's text (cp1250).
  virtual std::string Text() const = 0;
};

}  // namespace runtime
