#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// Words in a Windows-1250 text as a listener takes them: blanks, line breaks
// and commas part them, except a comma between two digits where the comma is
// the decimal separator (it belongs to the number); and a word ends where
// letters follow digits, because a number is printed with no blank after it
// ("25centimetrů" is "25" and "centimetrů"; "x2" stays one word). The
// exponent's E stays in its number ("1,5E-7").
class WordRule {
 public:
  explicit WordRule(char decimal_separator) : decimal_comma_(decimal_separator == ',') {}

  // The word that begins at `at` (up to its end; empty on a delimiter).
  std::string WordAt(std::string_view text, std::size_t at) const;
  // Where Ctrl+Right and Ctrl+Left take the caret from `at`.
  std::size_t NextWordStart(std::string_view text, std::size_t at) const;
  std::size_t PreviousWordStart(std::string_view text, std::size_t at) const;

 private:
  bool IsDelimiter(std::string_view text, std::size_t at) const;
  // A word ends before text[at] although no delimiter stands there.
  static bool EndsBefore(std::string_view text, std::size_t at);
  std::size_t WordEnd(std::string_view text, std::size_t at) const;

  bool decimal_comma_;
};

}  // namespace base
