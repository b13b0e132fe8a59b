/*
 * Tests the rule that splits cp1250 text into words for moving by word. NextWordStart and
 * PreviousWordStart step between word starts, and WordAt gives the word from a position. Texts are
 * written in UTF-8 and converted to cp1250 for the rule. Walking forward and walking backward must
 * give the same words, and the separator decides whether a comma joins digits.
 */
#include "base/words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp1250.h"

namespace {

// The words heard by Ctrl+Right from the start, and by Ctrl+Left from the end.
std::vector<std::string> Forward(const base::WordRule& rule, const std::string& text) {
  std::vector<std::string> words;
  // The loop ends only because each step moves at forward. A start that lands in blanks gives an
  // empty WordAt, which is skipped.
  for (std::size_t at = 0; at < text.size(); at = rule.NextWordStart(text, at)) {
    const std::string word = rule.WordAt(text, at);
    if (!word.empty()) words.push_back(text::Cp1250ToUtf8(word));
  }
  return words;
}

std::vector<std::string> Backward(const base::WordRule& rule, const std::string& text) {
  std::vector<std::string> words;
  // Each word found going backward is inserted at the front, so the list ends up in text order and
  // is compared with the same expected words as Forward.
  std::size_t at = text.size();
  while (at > 0) {
    at = rule.PreviousWordStart(text, at);
    const std::string word = rule.WordAt(text, at);
    if (!word.empty()) words.insert(words.begin(), text::Cp1250ToUtf8(word));
  }
  return words;
}

TEST(Words, NumbersLettersAndCommas) {
  using Words = std::vector<std::string>;
  const struct {
    const char* text;  // UTF-8
    char separator;
    Words words;
  } cases[] = {
      {"objem válce je 196,349540849362centimetrů krychlových.", ',',
       {"objem", "válce", "je", "196,349540849362", "centimetrů", "krychlových."}},
      // Under a decimal point the comma parts words wherever it stands.
      {"196,5 a 7.25cm", '.', {"196", "5", "a", "7.25", "cm"}},
      {"obsah čtverce je 25centimetrů", ',', {"obsah", "čtverce", "je", "25", "centimetrů"}},
      {"1 =obrazec, 2 =těleso", ',', {"1", "=obrazec", "2", "=těleso"}},
      // A comma at a number's end is not in the number.
      {"a je 5, b je 6,", ',', {"a", "je", "5", "b", "je", "6"}},
      {"1,5E-7m a 2E15", ',', {"1,5E-7", "m", "a", "2E15"}},
      {"x2 Š3ž", ',', {"x2", "Š3", "ž"}},
      {"řádek\r\n\r\n  další", ',', {"řádek", "další"}},
      {"  ", ',', {}},
  };
  for (const auto& c : cases) {
    const base::WordRule rule(c.separator);
    const std::string text = text::Utf8ToCp1250(c.text);
    EXPECT_EQ(Forward(rule, text), c.words) << c.text;
    EXPECT_EQ(Backward(rule, text), c.words) << c.text;
  }
}

TEST(Words, TheWordAtACaretInsideAWordIsItsRest) {
  const base::WordRule rule(',');
  const std::string text = "je 25,5cm";
  // Position 4 is the "5" after the "2", so the word from there is the rest of "25,5", that is
  // "5,5". Position 2 is the blank, which gives nothing.
  EXPECT_EQ(rule.WordAt(text, 4), "5,5");
  EXPECT_EQ(rule.WordAt(text, 2), "");
  EXPECT_EQ(rule.WordAt(text, text.size()), "");
  EXPECT_EQ(rule.NextWordStart(text, text.size()), text.size());
  EXPECT_EQ(rule.PreviousWordStart(text, 0), 0u);
}

}  // namespace
