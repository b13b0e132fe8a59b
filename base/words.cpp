/*
 * Splits Windows-1250 text into words. IsDelimiter finds blanks, line breaks and commas outside a
 * decimal number, and EndsBefore finds a digit-to-letter boundary that is not an exponent E.
 * WordEnd walks forward to either of these, and the three public methods build on it.
 */
#include "base/words.h"

#include <algorithm>

namespace base {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Letters of Windows-1250: ASCII, the accented capitals and small letters
// from 0xC0 (but × and ÷), and the ones scattered below that.
bool IsLetter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) return true;
  if (byte >= 0xC0) return byte != 0xD7 && byte != 0xF7;
  switch (byte) {
    case 0x8A: case 0x8C: case 0x8D: case 0x8E: case 0x8F:
    case 0x9A: case 0x9C: case 0x9D: case 0x9E: case 0x9F:
    case 0xA3: case 0xA5: case 0xAA: case 0xAF:
    case 0xB3: case 0xB9: case 0xBA: case 0xBC: case 0xBE: case 0xBF:
      return true;
    default:
      return false;
  }
}

bool IsExponentMark(std::string_view text, std::size_t at) {
  // Only a capital E counts, after a digit and before a digit or a minus and a digit: "1,5E-7"
  // keeps its E, but "5E" at the end of the text and "5Em" part before the E.
  if (text[at] != 'E' || at == 0 || !IsDigit(text[at - 1]) || at + 1 >= text.size()) return false;
  const std::size_t next = text[at + 1] == '-' ? at + 2 : at + 1;
  return next < text.size() && IsDigit(text[next]);
}

}  // namespace

bool WordRule::IsDelimiter(std::string_view text, std::size_t at) const {
  const char c = text[at];
  if (c == ' ' || c == '\r' || c == '\n') return true;
  if (c != ',') return false;
  const bool in_number =
      decimal_comma_ && at > 0 && at + 1 < text.size() && IsDigit(text[at - 1]) && IsDigit(text[at + 1]);
  return !in_number;
}

bool WordRule::EndsBefore(std::string_view text, std::size_t at) {
  if (at == 0 || at >= text.size()) return false;
  const char before = text[at - 1];
  const char here = text[at];
  return IsDigit(before) && IsLetter(here) && !IsExponentMark(text, at);
}

std::size_t WordRule::WordEnd(std::string_view text, std::size_t at) const {
  std::size_t end = at;
  // The end == at test lets a word that begins on the letter after a digit keep that letter;
  // without it, WordAt at the "c" of "25centimetrů" would be empty.
  while (end < text.size() && !IsDelimiter(text, end) && (end == at || !EndsBefore(text, end))) {
    ++end;
  }
  return end;
}

std::string WordRule::WordAt(std::string_view text, std::size_t at) const {
  if (at >= text.size()) return {};
  return std::string(text.substr(at, WordEnd(text, at) - at));
}

std::size_t WordRule::NextWordStart(std::string_view text, std::size_t at) const {
  std::size_t next = WordEnd(text, at);
  while (next < text.size() && IsDelimiter(text, next)) ++next;
  return next;
}

std::size_t WordRule::PreviousWordStart(std::string_view text, std::size_t at) const {
  at = std::min(at, text.size());
  while (at > 0 && IsDelimiter(text, at - 1)) --at;
  if (at > 0) --at;  // into the word before
  while (at > 0 && !IsDelimiter(text, at - 1) && !EndsBefore(text, at)) --at;
  return at;
}

}  // namespace base
