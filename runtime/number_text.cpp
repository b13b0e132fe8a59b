/*
 * Converts between doubles and the text of PRINT and INPUT. FormatNumber rounds once through
 * snprintf's scientific form and lays out the digits. ParseNumber checks an item's shape while
 * copying it into the C syntax that from_chars reads. FindItemSeparator finds where one INPUT item
 * ends, so a caller can split a line into items before parsing each one.
 */
#include "runtime/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace runtime {

std::string FormatNumber(double value, char decimal_separator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";

  // Correctly rounded to 15 significant digits: "d.dddddddddddddde±x".
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
  std::string digits;
  digits += buffer[0];
  digits.append(buffer + 2, 14);
  const int exponent = std::atoi(buffer + 17);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = value < 0 ? "-" : "";
  const int integer_digits = exponent + 1;  // digits before the decimal point
  // integer_digits runs from -3 to 15 in positional form: 0.0005 has -3 and becomes "0", the
  // separator, "000", "5". 1e15 has 16 and prints as "1E15"; 0.00005 prints as "5E-5".
  if (integer_digits >= -3 && integer_digits <= 15) {
    if (integer_digits <= 0) {
      out += '0';
      out += decimal_separator;
      out.append(-integer_digits, '0');
      out += digits;
    } else if (static_cast<int>(digits.size()) <= integer_digits) {
      out += digits;
      out.append(integer_digits - digits.size(), '0');
    } else {
      out.append(digits, 0, integer_digits);
      out += decimal_separator;
      out.append(digits, integer_digits);
    }
  } else {
    out += digits[0];
    if (digits.size() > 1) {
      out += decimal_separator;
      out.append(digits, 1);
    }
    out += 'E';
    out += std::to_string(exponent);
  }
  return out;
}

std::optional<double> ParseNumber(std::string_view text, char decimal_separator) {
  const auto blank = [](char c) { return c == ' '; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);

  // Rewritten in the C syntax that from_chars reads, checking the shape on the way.
  std::string plain;
  std::size_t i = 0;
  bool negative = false;
  // The sign is kept out of plain, so plain can hold a minus only inside the exponent; the
  // underflow test below relies on this.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int mantissa_digits = 0;
  bool separator_seen = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      plain += c;
      ++mantissa_digits;
    } else if ((c == decimal_separator || c == '.') && !separator_seen) {
      plain += '.';
      separator_seen = true;
    } else {
      break;
    }
  }
  // A sign or separator with no digits, as "-" or ".", fails here, as does an empty text.
  if (mantissa_digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    plain += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    int exponent_digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++exponent_digits) {
      plain += text[i];
    }
    if (exponent_digits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;

  double value = 0;
  // With ',' as the separator, "-1,5e3" reaches this point as "1.5e3" and comes back as -1500;
  // "1e400" fails as too large.
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (error == std::errc::result_out_of_range && plain.find("e-") != std::string::npos) {
    value = 0;  // too small to hold: it is zero
  } else if (error != std::errc() || end != plain.data() + plain.size()) {
    return std::nullopt;  // too large
  }
  return negative ? -value : value;
}

std::size_t FindItemSeparator(std::string_view text, char decimal_separator) {
  const auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ',') {
      // Under ',' the comma in "1,5;2" is skipped and the semicolon at 3 is returned. In "1, 5"
      // the comma at 1 separates because a blank follows it, and a comma at position 0 always
      // separates.
      if (decimal_separator != ',' || i == 0 || !digit(i - 1) || !digit(i + 1)) return i;
    } else if (text[i] == ';' && decimal_separator == ',') {
      return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace runtime
