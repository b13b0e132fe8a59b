// The screen review's copy of the virtual screen: its 24 rows, each followed
// by CR LF, so the caret can also stand on a 25th, empty position after the
// last line break. Positions count characters of the whole text, a line break
// as two.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/words.h"

namespace review {

class ScreenCopy {
 public:
  // Words are read with the numbers' decimal separator in mind.
  ScreenCopy(std::vector<std::string> rows, char decimal_separator);

  const std::string& Text() const { return text_; }
  const std::vector<std::string>& Lines() const { return rows_; }
  // The number of lines the memo holds (the rows; the empty position after the
  // last line break is not counted).
  int LineCount() const { return static_cast<int>(rows_.size()); }

  // The position of column `column` (0-based) on line `line`, and back.
  std::size_t PositionOf(int line, std::size_t column) const;
  int LineOf(std::size_t position) const;
  // The 1-based column of a position on its line.
  std::size_t ColumnOf(std::size_t position) const;

  // The line's text; empty for the position after the last line break.
  std::string Line(int line) const;
  // The character right of the position (a line break's CR at a line's end);
  // empty at the end of the text.
  std::string CharacterAt(std::size_t position) const;
  // From the position to the word's end (a blank, a comma that is not a
  // number's, a line break, or where digits meet letters).
  std::string WordAt(std::size_t position) const;

  // Where Ctrl+Right and Ctrl+Left put the caret: the start of the next, or
  // of this or the previous, word.
  std::size_t NextWordStart(std::size_t position) const;
  std::size_t PreviousWordStart(std::size_t position) const;

 private:
  std::vector<std::string> rows_;
  std::string text_;
  base::WordRule words_;
};

// The review's edge rule: a press at an edge first sets the flag silently; a
// further press there is heard (true: play the edge click). Away from the
// edges the flag is cleared.
bool EdgePress(bool at_edge, bool& edge_flag);

}  // namespace review
