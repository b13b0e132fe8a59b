/*
 * Joins the rows into one text, each row followed by CR LF, and translates between positions in
 * that text and line/column pairs, a line break counting as two characters. Word lookups and word
 * jumps are passed to base::WordRule on the joined text, with the decimal separator given at
 * construction. EdgePress is a separate flag rule for clicks at the edges.
 */
#include "review/screen_copy.h"

namespace review {

ScreenCopy::ScreenCopy(std::vector<std::string> rows, char decimal_separator)
    : rows_(std::move(rows)), words_(decimal_separator) {
  // The rows "AB" and "C" make "AB\r\nC\r\n", seven characters, with position 7 as the empty place
  // after the last break.
  for (const std::string& row : rows_) text_ += row + "\r\n";
}

std::size_t ScreenCopy::PositionOf(int line, std::size_t column) const {
  std::size_t position = 0;
  for (int i = 0; i < line && i < LineCount(); ++i) position += rows_[i].size() + 2;
  return position + column;
}

int ScreenCopy::LineOf(std::size_t position) const {
  std::size_t start = 0;
  for (int line = 0; line < LineCount(); ++line) {
    const std::size_t next = start + rows_[line].size() + 2;
    if (position < next) return line;
    start = next;
  }
  return LineCount();  // the empty position after the last line break
}

std::size_t ScreenCopy::ColumnOf(std::size_t position) const {
  // For "AB","C", position 5 is 5 − 4 + 1 = column 2, and the end position 7 is column 1 of the
  // empty last place.
  return position - PositionOf(LineOf(position), 0) + 1;
}

std::string ScreenCopy::Line(int line) const {
  return line >= 0 && line < LineCount() ? rows_[line] : std::string();
}

std::string ScreenCopy::CharacterAt(std::size_t position) const {
  return position < text_.size() ? text_.substr(position, 1) : std::string();
}

std::string ScreenCopy::WordAt(std::size_t position) const {
  return words_.WordAt(text_, position);
}

std::size_t ScreenCopy::NextWordStart(std::size_t position) const {
  return words_.NextWordStart(text_, position);
}

std::size_t ScreenCopy::PreviousWordStart(std::size_t position) const {
  return words_.PreviousWordStart(text_, position);
}

bool EdgePress(bool at_edge, bool& edge_flag) {
  if (!at_edge) {
    edge_flag = false;
    return false;
  }
  // The first press at an edge only sets the flag. Because the flag stays set, every later press
  // there returns true until a press away from the edge clears it.
  if (!edge_flag) {
    edge_flag = true;
    return false;
  }
  return true;
}

}  // namespace review
