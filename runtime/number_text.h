// Numbers as text, both ways, with the user's regional decimal separator.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// BASIC's number format: 15 significant digits, positional from 0.0001 up to
// below 10^15, scientific outside that.
std::string FormatNumber(double value, char decimal_separator);

// An INPUT item: optional blanks, an optional sign, digits with at most one
// decimal separator, an optional exponent ("E" or "e", optional sign, digits),
// optional blanks. Anything else, or a value too large for a double, fails.
// The decimal point is accepted in every locale, besides the locale's own.
std::optional<double> ParseNumber(std::string_view text, char decimal_separator);

// Where the first INPUT item of the text ends: the position of the separator
// after it, or npos. Under a decimal-point locale every comma separates items.
// Under a decimal-comma locale a comma between two digits is the decimal
// comma; items are separated by a semicolon or by any other comma.
std::size_t FindItemSeparator(std::string_view text, char decimal_separator);

}  // namespace runtime
