#include "base/locale.h"

#include <clocale>
#include <cstdlib>

namespace base {

std::string PrepareLocale() {
  std::string numbers;
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      numbers = value;
      break;
    }
  }
  if (std::setlocale(LC_ALL, "") == nullptr) {
    // Not installed here: an installed locale for the C library, in our own
    // environment only (no thread exists yet, so setenv is safe).
    ::setenv("LC_ALL", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "");
  }
  return numbers;
}

}  // namespace base
