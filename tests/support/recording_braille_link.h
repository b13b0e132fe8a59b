// A Braille display for the tests: it keeps what it shows now and every text
// it was given, in order.
#pragma once

#include <string>
#include <vector>

#include "braille/braille_display.h"

namespace testing_support {

class RecordingBrailleLink : public braille::BrailleLink {
 public:
  void Write(const std::string& text, int cursor_cell) override {
    shown = text;
    cursor = cursor_cell;
    history.push_back(text);
  }
  int Cells() const override { return cells; }

  int cells = 40;
  std::string shown;  // UTF-8
  int cursor = -2;
  std::vector<std::string> history;
};

}  // namespace testing_support
