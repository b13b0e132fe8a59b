// The user's locale: the decimal separator follows the locale the user names,
// whether or not the machine has it installed, and a locale the C library
// cannot load gives way to C.UTF-8 in the program's own environment.
#include "base/locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "base/qt/qt_text.h"

namespace {

TEST(DecimalSeparator, ComesFromTheNamedLocaleInstalledOrNot) {
  const struct {
    const char* locale;
    char separator;
  } cases[] = {
      {"cs_CZ.UTF-8", ','}, {"cs_CZ", ','}, {"sk_SK.UTF-8", ','}, {"de_DE@euro", ','},
      {"en_US.UTF-8", '.'}, {"en_GB", '.'}, {"C.UTF-8", '.'},     {"C", '.'},
      {"POSIX", '.'},       {"", '.'},
  };
  for (const auto& c : cases)
    EXPECT_EQ(base::DecimalSeparatorOf(c.locale), c.separator) << c.locale;
}

// Each case runs in a child process: the preparation changes the environment.
void PrepareWith(const char* lang, const char* lc_numeric) {
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_NUMERIC");
  ::setenv("LANG", lang, 1);
  if (lc_numeric != nullptr) ::setenv("LC_NUMERIC", lc_numeric, 1);
  const std::string numbers = base::PrepareLocale();
  const char* all = std::getenv("LC_ALL");
  std::fprintf(stderr, "numbers=%s LC_ALL=%s ctype=%s\n", numbers.c_str(),
               all != nullptr ? all : "(unset)", std::setlocale(LC_CTYPE, nullptr));
  std::exit(0);
}

TEST(PrepareLocale, AMissingLocaleGivesWayToCUtf8ButKeepsItsNumbers) {
  EXPECT_EXIT(PrepareWith("xx_XX.UTF-8", nullptr), ::testing::ExitedWithCode(0),
              "numbers=xx_XX.UTF-8 LC_ALL=C.UTF-8 ctype=C.UTF-8");
  EXPECT_EXIT(PrepareWith("xx_XX.UTF-8", "yy_YY.UTF-8"), ::testing::ExitedWithCode(0),
              "numbers=yy_YY.UTF-8 LC_ALL=C.UTF-8");
}

TEST(PrepareLocale, AnInstalledLocaleIsLeftAsItIs) {
  EXPECT_EXIT(PrepareWith("C.UTF-8", nullptr), ::testing::ExitedWithCode(0),
              "numbers=C.UTF-8 LC_ALL=\\(unset\\) ctype=C.UTF-8");
}

}  // namespace
