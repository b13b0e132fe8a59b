// What INPUT needs of the input dialog.
#pragma once

#include <string>

namespace runtime {

class InputDialog {
 public:
  static constexpr int kConfirmed = 1;

  virtual ~InputDialog() = default;
  // Puts what was typed ahead (cp1250, often empty) into the edit, makes it the
  // active control and shows the dialog modally, telling assistive technology
  // the question it answers (cp1250); returns kConfirmed when the user
  // confirmed the entry.
  virtual int ShowForInput(const std::string& question, const std::string& typed_ahead) = 0;
  // The edit's text (cp1250).
  virtual std::string Text() const = 0;
};

}  // namespace runtime
