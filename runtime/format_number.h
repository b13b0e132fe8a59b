// BASIC's number format: 15 significant digits, positional from 0.0001 up to
// below 10^15, scientific outside that, with the regional decimal separator.
#pragma once

#include <string>

namespace runtime {

std::string FormatNumber(double value, char decimal_separator);

}  // namespace runtime
