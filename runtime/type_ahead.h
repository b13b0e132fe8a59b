// What the user types while a run is busy (speaking, sounding), kept for the
// next INPUT as if it had been typed there: at most one line. An Enter ends
// the line, and the INPUT then takes it without asking.
#pragma once

#include <string>
#include <string_view>

namespace runtime {

class TypeAhead {
 public:
  // An answer longer than a screen row is no answer: what comes after is dropped.
  static constexpr std::size_t kLongestLine = 80;

  // Characters typed (cp1250, code 32 and above); nothing after the Enter.
  void Type(std::string_view characters);
  // Removes the last character typed (not once the line has ended).
  void Backspace();
  // Ends the line. An Enter before anything was typed is no answer (a key
  // pressed to cut the speech short) and is dropped.
  void Enter();
  void Clear();

  const std::string& Text() const { return text_; }
  bool LineEnded() const { return ended_; }
  bool Empty() const { return text_.empty() && !ended_; }

 private:
  std::string text_;
  bool ended_ = false;
};

}  // namespace runtime
