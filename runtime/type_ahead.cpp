/*
 * Buffers one typed-ahead line: characters below 32 and any past 80 are dropped, and once Enter
 * ends a non-blank line, only Clear reopens it.
 */
#include "runtime/type_ahead.h"

namespace runtime {

void TypeAhead::Type(std::string_view characters) {
  if (ended_) return;
  for (const char c : characters) {
    if (static_cast<unsigned char>(c) < 32 || text_.size() >= kLongestLine) continue;
    text_ += c;
  }
}

void TypeAhead::Backspace() {
  if (!ended_ && !text_.empty()) text_.pop_back();
}

void TypeAhead::Enter() {
  // A line of only blanks, or none, is not ended, so the blanks stay and later typing continues
  // the same line.
  if (text_.find_first_not_of(' ') != std::string::npos) ended_ = true;
}

void TypeAhead::Clear() {
  text_.clear();
  ended_ = false;
}

}  // namespace runtime
