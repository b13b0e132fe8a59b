// Tests write their Czech texts in UTF-8 and hand the core cp1250.
#pragma once

#include <string>
#include <string_view>

#include "base/cp1250.h"

namespace testing_support {

inline std::string Cp(std::string_view utf8) { return text::Utf8ToCp1250(utf8); }

}  // namespace testing_support
