// The text an engine is given for what the program says: every sign of a
// number said as a word, numbers in forms the voices read right, captions
// without their access-key marks.
#include "speech/engine_text.h"

#include <gtest/gtest.h>

#include "tests/support/cp.h"

namespace {

using testing_support::Cp;

constexpr int kCzech = 1000, kEnglish = 2000, kSlovak = 3000;

TEST(EngineTextTest, NumbersAreSaidWithEverySign) {
  const struct {
    int language;
    const char* printed;  // UTF-8
    const char* engine;
  } cases[] = {
      // The exponent's minus, which every voice dropped.
      {kCzech, "1E-5", "1 E mínus 5"},
      {kSlovak, "1E-5", "1 E mínus 5"},
      {kEnglish, "1E-5", "1 E minus 5"},
      {kCzech, "1,5E-5", "1,5 E mínus 5"},
      {kCzech, "-1,5E-300", "mínus 1,5 E mínus 300"},
      {kEnglish, "1.5E-5", "1.5 E minus 5"},
      {kCzech, "1E+15", "1E+15"},  // "plus" is said already
      {kCzech, "1e-5", "1 e mínus 5"},
      // A sign minus, which the Slovak voice dropped, and before INF.
      {kSlovak, "-2,5", "mínus 2,5"},
      {kCzech, "obsah je -2,5 cm", "obsah je mínus 2,5 cm"},
      {kCzech, "(-3)", "( mínus 3)"},
      {kCzech, "-INF", "mínus INF"},
      {kEnglish, "x = -INF.", "x = minus INF."},
      {kCzech, "-INFO", "-INFO"},
      {kCzech, "INF NAN", "INF NAN"},
      // A minus that subtracts or joins is left to the voice.
      {kCzech, "5-3", "5-3"},
      {kCzech, "a-5", "a-5"},
      {kCzech, "(2)-1", "(2)-1"},
      {kCzech, "- 5", "- 5"},
      {kCzech, "E-5", "E-5"},
      // Czech: tens of millions and more with their millions named.
      {kCzech, "10000000", "10 milionů"},
      {kCzech, "12345678", "12 milionů 345678"},
      {kCzech, "10000001", "10 milionů 1"},
      {kCzech, "21000000,5", "21 milionů 0,5"},
      {kCzech, "12345678,25", "12 milionů 345678,25"},
      {kCzech, "12345678901", "12 miliard 345 milionů 678901"},
      {kCzech, "2003000000", "2 miliardy 3 miliony"},
      {kCzech, "123456789012345", "123 bilionů 456 miliard 789 milionů 12345"},
      {kCzech, "1000000000000", "1 bilion"},
      {kCzech, "9999999", "9999999"},
      {kCzech, "1234567890123456", "1234567890123456"},  // never printed so
      {kCzech, "snd12345678", "snd12345678"},
      {kSlovak, "10000000", "10000000"},  // the Slovak voice reads it right
      {kEnglish, "10000000", "10000000"},
      // English: a decimal comma is said as the point the voice knows.
      {kEnglish, "1,5", "1.5"},
      {kEnglish, "0,333333", "0.333333"},
      {kEnglish, "1 =square, 2 =solid", "1 =square, 2 =solid"},
      {kCzech, "1,5", "1,5"},
      {kCzech, "1 =obrazec, 2 =těleso", "1 =obrazec, 2 =těleso"},
      {kCzech, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(speech::WithSpokenNumbers(Cp(c.printed), speech::NumberWordsFor(c.language)),
              Cp(c.engine))
        << c.language << " " << c.printed;
  }
}

TEST(EngineTextTest, CaptionsLoseTheirMarkAndKeepTheirNumbers) {
  EXPECT_EQ(speech::EngineText("&Ok -1E-5", speech::NumberWordsFor(kEnglish)),
            "Ok minus 1 E minus 5");
  // An unknown language is said as Czech.
  EXPECT_EQ(speech::NumberWordsFor(9000).minus, Cp("mínus"));
}

}  // namespace
