// The review's copy of the screen: positions, lines and columns with CR LF
// line breaks, words, word steps and the edge rule.
#include "review/screen_copy.h"

#include <gtest/gtest.h>

namespace {

using review::ScreenCopy;

// Pads the given rows with empty strings up to 24, the row count of a full screen.
std::vector<std::string> Screen(std::vector<std::string> first_rows) {
  first_rows.resize(24);
  return first_rows;
}

TEST(ScreenCopy, LinesAndColumnsCountALineBreakAsTwoCharacters) {
  const ScreenCopy copy(Screen({"abc", "", "hello world, 3,5 cm"}), ',');
  EXPECT_EQ(copy.Text().substr(0, 9), "abc\r\n\r\nhe");
  EXPECT_EQ(copy.LineCount(), 24);
  const struct {
    int line;
    std::size_t column;  // 0-based on the line
    std::size_t position;
  } cases[] = {{0, 0, 0}, {0, 3, 3}, {1, 0, 5}, {2, 0, 7}, {2, 11, 18}, {24, 0, 7 + 19 + 2 + 21 * 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(copy.PositionOf(c.line, c.column), c.position) << c.line << ":" << c.column;
    EXPECT_EQ(copy.LineOf(c.position), c.line) << c.position;
    // ColumnOf counts from 1, so it is one more than the 0-based column.
    EXPECT_EQ(copy.ColumnOf(c.position), c.column + 1) << c.position;
  }
  EXPECT_EQ(copy.Line(24), "");  // the empty position after the last line break
  EXPECT_EQ(copy.CharacterAt(3), "\r");  // at a line's end: the line break
  EXPECT_EQ(copy.CharacterAt(copy.Text().size()), "");
}

TEST(ScreenCopy, TheWordRunsFromTheCaretToItsEnd) {
  const ScreenCopy copy(Screen({"obsah je 3,14159 cm", "konec"}), ',');
  const struct {
    std::size_t position;
    const char* word;
  } cases[] = {{0, "obsah"}, {2, "sah"}, {5, ""}, {9, "3,14159"}, {17, "cm"}, {21, "konec"}};
  for (const auto& c : cases) EXPECT_EQ(copy.WordAt(c.position), c.word) << c.position;
}

TEST(ScreenCopy, WordStepsGoByBlanksAndLineBreaks) {
  const ScreenCopy copy(Screen({"12, 34", "x"}), ',');
  EXPECT_EQ(copy.NextWordStart(0), 4u);  // "12," is one word
  // "34" ends at 6, the CR LF takes 6 and 7, and "x" is at 8.
  EXPECT_EQ(copy.NextWordStart(4), 8u);  // over the line break to "x"
  EXPECT_EQ(copy.PreviousWordStart(8), 4u);
  EXPECT_EQ(copy.PreviousWordStart(4), 0u);
  EXPECT_EQ(copy.PreviousWordStart(0), 0u);
}

TEST(ScreenCopy, FarBeyondTheTwoHundredFiftyFifthCharacterOfAFullScreen) {
  std::vector<std::string> rows;
  for (int row = 0; row < 24; ++row) rows.push_back(std::string(75, 'a') + " w" + std::to_string(row) + " ");
  const ScreenCopy copy(rows, ',');
  // Column 76 is the "w" after the 75 letters and the blank.
  const std::size_t position = copy.PositionOf(23, 76);
  EXPECT_GT(position, 1800u);
  EXPECT_EQ(copy.WordAt(position), "w23");
  EXPECT_EQ(copy.LineOf(position), 23);
  EXPECT_EQ(copy.ColumnOf(position), 77u);
}

TEST(EdgePress, TheFirstPressAtAnEdgeIsSilentTheNextIsHeard) {
  bool flag = false;
  const struct {
    bool at_edge;
    bool heard;
    bool flag_after;
  } presses[] = {{true, false, true}, {true, true, true}, {false, false, false}, {true, false, true}};
  for (const auto& press : presses) {
    EXPECT_EQ(review::EdgePress(press.at_edge, flag), press.heard);
    EXPECT_EQ(flag, press.flag_after);
  }
}

}  // namespace
