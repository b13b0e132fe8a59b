#include "review/screen_copy.h"

namespace review {
namespace {

bool IsWordDelimiter(char c) { return c == '\r' || c == ' ' || c == ','; }
bool IsWordGap(char c) { return c == ' ' || c == '\r' || c == '\n'; }

}  // namespace

ScreenCopy::ScreenCopy(std::vector<std::string> rows) : rows_(std::move(rows)) {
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
  return position - PositionOf(LineOf(position), 0) + 1;
}

std::string ScreenCopy::Line(int line) const {
  return line >= 0 && line < LineCount() ? rows_[line] : std::string();
}

std::string ScreenCopy::CharacterAt(std::size_t position) const {
  return position < text_.size() ? text_.substr(position, 1) : std::string();
}

std::string ScreenCopy::WordAt(std::size_t position) const {
  std::string word;
  for (; position < text_.size() && !IsWordDelimiter(text_[position]); ++position) {
    word += text_[position];
  }
  return word;
}

std::size_t ScreenCopy::NextWordStart(std::size_t position) const {
  while (position < text_.size() && !IsWordGap(text_[position])) ++position;
  while (position < text_.size() && IsWordGap(text_[position])) ++position;
  return position;
}

std::size_t ScreenCopy::PreviousWordStart(std::size_t position) const {
  while (position > 0 && IsWordGap(text_[position - 1])) --position;
  while (position > 0 && !IsWordGap(text_[position - 1])) --position;
  return position;
}

bool EdgePress(bool at_edge, bool& edge_flag) {
  if (!at_edge) {
    edge_flag = false;
    return false;
  }
  if (!edge_flag) {
    edge_flag = true;
    return false;
  }
  return true;
}

}  // namespace review
