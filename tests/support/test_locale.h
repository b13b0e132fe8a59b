// Runs code under one of the tests' own Czech locales (made by the build with
// localedef, so the machine need not have it), then puts the C locale back.
#pragma once

#include <clocale>
#include <cstdlib>
#include <string>

namespace testing_support {

class CzechLocale {
 public:
  // codeset: "UTF-8" or "ISO-8859-2". Usable() is false if the locale could
  // not be made.
  explicit CzechLocale(const std::string& codeset) {
    ::setenv("LOCPATH", GEOMETRIE_TEST_LOCALES, 1);
    usable_ = std::setlocale(LC_ALL, ("cs_CZ." + codeset).c_str()) != nullptr;
  }
  ~CzechLocale() {
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
  }
  CzechLocale(const CzechLocale&) = delete;
  CzechLocale& operator=(const CzechLocale&) = delete;
  bool Usable() const { return usable_; }

 private:
  bool usable_ = false;
};

}  // namespace testing_support
