#include "speech/engine_text.h"

#include <array>
#include <cctype>
#include <cstddef>

#include "base/cp1250.h"
#include "settings/string_table.h"

namespace speech {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A letter or digit of a word: ASCII ones, and every cp1250 byte above 127
// (the accented letters live there).
bool IsWordCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
}

std::size_t DigitsFrom(const std::string& text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

// "INF" as a whole word at i.
bool InfinityAt(const std::string& text, std::size_t i) {
  return text.compare(i, 3, "INF") == 0 && (i + 3 == text.size() || !IsWordCharacter(text[i + 3]));
}

// A minus at i that is a number's sign: at the start or after a blank or a
// mark (not after a word or a closing bracket, where it subtracts), and
// followed by a number or "INF".
bool SignMinusAt(const std::string& text, std::size_t i) {
  if (text[i] != '-') return false;
  if (i > 0 && (IsWordCharacter(text[i - 1]) || text[i - 1] == ')')) return false;
  return (i + 1 < text.size() && IsDigit(text[i + 1])) || InfinityAt(text, i + 1);
}

// The Czech names of the powers of a thousand from a million up, for a count
// of 1, of 2 to 4, and of 5 and more.
struct PowerName {
  int exponent;
  std::array<const char*, 3> forms;
};
constexpr PowerName kCzechPowers[] = {
    {12, {"bilion", "biliony", "bilionů"}},
    {9, {"miliarda", "miliardy", "miliard"}},
    {6, {"milion", "miliony", "milionů"}},
};

// "12345678" as "12 milionů 345678": what is below a million the voice reads
// right, and the counts of millions, milliards and billions are below 1000.
std::string WithMillionsNamed(const std::string& digits) {
  std::string out;
  std::size_t start = 0;
  for (const PowerName& power : kCzechPowers) {
    const std::size_t below = static_cast<std::size_t>(power.exponent);
    if (digits.size() - start <= below) continue;
    const std::size_t end = digits.size() - below;
    const int count = std::stoi(digits.substr(start, end - start));
    start = end;
    if (count == 0) continue;
    const char* name = power.forms[count == 1 ? 0 : count <= 4 ? 1 : 2];
    if (!out.empty()) out += ' ';
    out += std::to_string(count) + ' ' + text::Utf8ToCp1250(name);
  }
  std::size_t rest = start;
  while (rest < digits.size() && digits[rest] == '0') ++rest;
  if (rest < digits.size()) out += ' ' + digits.substr(rest);
  return out;
}

// A space before a word that is put in, unless one is there.
void SpaceBefore(std::string& out) {
  if (!out.empty() && out.back() != ' ') out += ' ';
}

}  // namespace

NumberWords NumberWordsFor(int language_base) {
  std::string minus = settings::TResourceLocalizer::GetString(language_base, settings::kMinus);
  if (minus.empty()) {
    language_base = 1000;
    minus = settings::TResourceLocalizer::GetString(language_base, settings::kMinus);
  }
  NumberWords words;
  words.minus = minus;
  words.name_millions = language_base == 1000;
  words.decimal_point = language_base == 2000;
  return words;
}

std::string WithoutAccessKeyMarks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size() &&
        !std::isspace(static_cast<unsigned char>(text[i + 1]))) {
      ++i;  // the mark goes; a doubled "&" leaves one
    }
    out += text[i];
  }
  return out;
}

std::string WithSpokenNumbers(const std::string& text, const NumberWords& words) {
  std::string out;
  out.reserve(text.size() + 16);
  std::size_t i = 0;
  while (i < text.size()) {
    const bool sign = SignMinusAt(text, i);
    if (!sign && !IsDigit(text[i])) {
      out += text[i++];
      continue;
    }
    if (sign) {
      SpaceBefore(out);
      out += words.minus + ' ';
      ++i;
      if (InfinityAt(text, i)) {
        out += "INF";
        i += 3;
        continue;
      }
    }
    // The integer part, the fraction and the exponent of one number.
    const std::size_t integer_end = DigitsFrom(text, i);
    const std::string integer = text.substr(i, integer_end - i);
    const bool whole_count = (i == 0 || !IsWordCharacter(text[i - 1])) && integer[0] != '0';
    if (words.name_millions && whole_count && integer.size() >= 8 && integer.size() <= 15) {
      out += WithMillionsNamed(integer);
      // "21000000,5": the fraction needs a whole part of its own.
      const bool fraction = integer_end + 1 < text.size() &&
                            (text[integer_end] == ',' || text[integer_end] == '.') &&
                            IsDigit(text[integer_end + 1]);
      if (fraction && integer.compare(integer.size() - 6, 6, "000000") == 0) out += " 0";
    } else {
      out += integer;
    }
    i = integer_end;
    if (i + 1 < text.size() && (text[i] == ',' || text[i] == '.') && IsDigit(text[i + 1])) {
      out += words.decimal_point ? '.' : text[i];
      const std::size_t fraction_end = DigitsFrom(text, i + 1);
      out.append(text, i + 1, fraction_end - i - 1);
      i = fraction_end;
    }
    if (i + 2 < text.size() && (text[i] == 'E' || text[i] == 'e') && text[i + 1] == '-' &&
        IsDigit(text[i + 2])) {
      out += ' ';
      out += text[i];
      out += ' ' + words.minus + ' ';
      const std::size_t exponent_end = DigitsFrom(text, i + 2);
      out.append(text, i + 2, exponent_end - i - 2);
      i = exponent_end;
    }
  }
  return out;
}

std::string EngineText(const std::string& text, const NumberWords& words) {
  return WithSpokenNumbers(WithoutAccessKeyMarks(text), words);
}

}  // namespace speech
