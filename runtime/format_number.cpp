/*
 * Turns a double into BASIC's printed text. snprintf's scientific form rounds the value once, and
 * the digits and exponent are then picked out of that text. Trailing zeros are dropped, and the
 * exponent chooses between positional and E notation.
 */
#include "runtime/format_number.h"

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
  // For 1234.5 this gives "1.23450000000000e+03": the first digit, fourteen more after the point,
  // and the signed exponent from index 17. The digits trim to "12345", which is printed as "1234",
  // the separator, then "5".
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
  std::string digits;
  digits += buffer[0];
  digits.append(buffer + 2, 14);
  const int exponent = std::atoi(buffer + 17);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = value < 0 ? "-" : "";
  const int integer_digits = exponent + 1;  // digits before the decimal point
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

}  // namespace runtime
