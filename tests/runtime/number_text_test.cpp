#include "runtime/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Case {
  double value;
  const char* comma;  // the text under a comma separator; a point gives the same with '.'
};

std::string WithPoint(std::string text) {
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  return text;
}

TEST(FormatNumber, FifteenSignificantDigitsPositionalAndScientific) {
  const Case cases[] = {
      // The reference examples.
      {10, "10"},
      {3.5, "3,5"},
      {-2.5, "-2,5"},
      {1.0 / 3, "0,333333333333333"},
      {0.1 + 0.2, "0,3"},
      {0.0001, "0,0001"},
      {0.00001, "1E-5"},
      {0.000015, "1,5E-5"},
      {1e15, "1E15"},
      {1e15 - 1, "999999999999999"},
      // Zero and signs.
      {0.0, "0"},
      {-0.0, "0"},
      {-1e15, "-1E15"},
      {-0.0001, "-0,0001"},
      {-0.00001, "-1E-5"},
      // Around the lower boundary.
      {0.00009999999999999999, "0,0001"},  // rounds up into positional
      {0.000099999, "9,9999E-5"},
      {0.00012345, "0,00012345"},
      // Rounding at 15 digits, including up to a new digit.
      {999999999999999.5, "1E15"},
      {0.99999999999999999, "1"},
      {0.9999999999999999, "1"},
      {123456789012345.6, "123456789012346"},
      {1.000000000000001, "1"},
      {2.0 / 3, "0,666666666666667"},
      {99999999999999.9, "99999999999999,9"},
      {99999999999999.99, "100000000000000"},  // sixteen digits round up
      {9.9999999999999999e14, "1E15"},
      // Whole numbers with trailing zeros in positional notation.
      {25, "25"},
      {100000, "100000"},
      {120000000000000, "120000000000000"},
      // Extremes.
      {1e300, "1E300"},
      {-1.5e-300, "-1,5E-300"},
      {std::numeric_limits<double>::max(), "1,79769313486232E308"},
      {std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
      {3.14159265358979323846, "3,14159265358979"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runtime::FormatNumber(c.value, ','), c.comma) << c.value;
    EXPECT_EQ(runtime::FormatNumber(c.value, '.'), WithPoint(c.comma)) << c.value;
  }
}

TEST(FormatNumber, NonFiniteValuesAreNamed) {
  EXPECT_EQ(runtime::FormatNumber(INFINITY, ','), "INF");
  EXPECT_EQ(runtime::FormatNumber(-INFINITY, ','), "-INF");
  EXPECT_EQ(runtime::FormatNumber(NAN, ','), "NAN");
}

}  // namespace
