#include "base/cp1250.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1250, EveryByteSurvivesTheRoundTripThroughUtf8) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(text::Utf8ToCp1250(text::Cp1250ToUtf8(all)), all);
}

TEST(Cp1250, ConvertsTheProgramsCzechLetters) {
  // "čtverečních ŠŽ" in cp1250 bytes and in UTF-8.
  const std::string cp1250 = "\xE8tvere\xE8n\xED" "ch \x8A\x8E";
  const std::string utf8 = "čtverečních ŠŽ";
  EXPECT_EQ(text::Cp1250ToUtf8(cp1250), utf8);
  EXPECT_EQ(text::Utf8ToCp1250(utf8), cp1250);
}

TEST(Cp1250, CharactersOutsideTheCodePageAndBrokenUtf8BecomeQuestionMarks) {
  const struct {
    std::string utf8;
    std::string expected;
  } cases[] = {
      {"a\xE2\x82\xAC" "b", "a\x80" "b"},  // euro sign exists
      {"\xE4\xB8\xAD", "?"},                // a CJK character
      {"\xF0\x9F\x98\x80x", "?x"},          // an emoji
      {"\xC3", "?"},                        // truncated sequence
      {"\xC3(", "?("},                      // bad continuation byte
      {"\xFF", "?"},                        // invalid lead byte
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(text::Utf8ToCp1250(c.utf8), c.expected) << c.utf8;
}

}  // namespace
