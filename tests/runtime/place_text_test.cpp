// Placing PRINT items on the virtual screen: wrapping, padding, overwriting,
// the end modes and scrolling. Speech is off here (no engine), so only the
// screen and the cursor are checked.
#include <gtest/gtest.h>

#include "runtime/talvor_commands.h"
#include "tests/support/fake_host.h"

namespace {

class PlaceTextTest : public ::testing::Test {
 protected:
  testing_support::FakeHost host;
  settings::Settings settings;
  speech::SpeechDispatcher speech{host, nullptr, nullptr, nullptr};
  runtime::VirtualScreen screen;
  runtime::TalvorCommands commands{{screen, speech, host, host, ',', settings}};

  void MoveTo(int column, int row) {
    commands.State().cursor.SetColumn(static_cast<std::uint8_t>(column));
    commands.State().cursor.SetRow(static_cast<std::uint8_t>(row));
  }
  int Column() { return commands.State().cursor.GetColumn(); }
  int Row() { return commands.State().cursor.GetRow(); }
};

TEST_F(PlaceTextTest, CursorAfterTextForEachEndMode) {
  const struct {
    int column, row;
    std::size_t length;
    std::uint8_t mode;
    int want_column, want_row;
  } cases[] = {
      {0, 0, 5, 0, 0, 1},     // new line
      {0, 0, 5, 1, 5, 0},     // stay
      {0, 0, 5, 7, 5, 0},     // any other mode stays
      {0, 0, 5, 255, 5, 0},
      {9, 0, 0, 2, 10, 0},    // tab stop rule: 9 -> 10
      {3, 0, 0, 2, 8, 0},     // 3 -> 8
      {16, 0, 0, 2, 16, 0},   // on a stop: stays
      {0, 0, 0, 2, 0, 0},
      {1, 0, 0, 2, 2, 0},
      {71, 0, 0, 2, 72, 0},   // the farthest stop is 72
      {72, 0, 0, 2, 72, 0},
      {73, 0, 0, 2, 0, 1},    // near the edge: a new line
      {70, 0, 5, 2, 0, 1},    // 75 -> new line
      {70, 0, 10, 1, 80, 0},  // ends exactly at the edge: column 80
      {70, 0, 10, 0, 0, 1},
      {70, 5, 15, 1, 5, 6},   // 10 on this row, 5 on the next
      {0, 3, 200, 0, 0, 6},   // two full rows and 40 characters, then a new line
      {0, 3, 160, 1, 80, 4},  // exactly two rows: no wrap past the second
      {0, 23, 5, 0, 0, 23},   // a new line at the bottom scrolls
  };
  for (const auto& c : cases) {
    MoveTo(c.column, c.row);
    commands.PrintText(std::string(c.length, 'x'), c.mode);
    EXPECT_EQ(Column(), c.want_column) << c.column << "," << c.row << " len " << c.length
                                       << " mode " << int(c.mode);
    EXPECT_EQ(Row(), c.want_row) << c.column << "," << c.row << " len " << c.length << " mode "
                                 << int(c.mode);
  }
}

TEST_F(PlaceTextTest, TwoHundredCharactersFillTwoRowsAndFortyOfTheThird) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += static_cast<char>('a' + i % 26);
  MoveTo(0, 2);
  commands.PrintText(text, runtime::kNewLine);
  EXPECT_EQ(screen.Row(2), text.substr(0, 80));
  EXPECT_EQ(screen.Row(3), text.substr(80, 80));
  EXPECT_EQ(screen.Row(4), text.substr(160) + std::string(40, ' '));
  EXPECT_EQ(screen.Row(5), "");
  EXPECT_EQ(Column(), 0);
  EXPECT_EQ(Row(), 5);
}

TEST_F(PlaceTextTest, OverwritesKeepingTheRestOfTheRow) {
  commands.PrintText(std::string(30, '-'), runtime::kStay);
  MoveTo(10, 0);
  commands.PrintText("abc", runtime::kStay);
  EXPECT_EQ(screen.Row(0), std::string(10, '-') + "abc" + std::string(17, '-') + std::string(50, ' '));
  // Control characters are written like any other character.
  commands.PrintText("\r\t", runtime::kStay);
  EXPECT_EQ(screen.Row(0).substr(13, 2), "\r\t");
  EXPECT_EQ(screen.Row(0).size(), 80u);
}

TEST_F(PlaceTextTest, FromColumnEightyTheNextTextStartsOnTheNextRow) {
  MoveTo(75, 1);
  commands.PrintText("12345", runtime::kStay);
  ASSERT_EQ(Column(), 80);
  commands.PrintText("next", runtime::kStay);
  EXPECT_EQ(screen.Row(1), std::string(75, ' ') + "12345");
  EXPECT_EQ(screen.Row(2).substr(0, 4), "next");
  EXPECT_EQ(Column(), 4);
  EXPECT_EQ(Row(), 2);
}

TEST_F(PlaceTextTest, EmptyTextWithNewLinePadsTheRowAndMovesDown) {
  MoveTo(0, 4);
  commands.PrintText("", runtime::kNewLine);
  EXPECT_EQ(Row(), 5);
  EXPECT_EQ(Column(), 0);
  EXPECT_EQ(screen.Row(5), "");  // untouched rows stay empty strings
}

TEST_F(PlaceTextTest, TheTwentyFifthLineScrollsEverythingUp) {
  for (int i = 0; i < 25; ++i) commands.PrintText("line " + std::to_string(i), runtime::kNewLine);
  ASSERT_EQ(screen.Rows().size(), 24u);
  EXPECT_EQ(screen.Row(0).substr(0, 6), "line 2");  // line 0 and 1 have gone
  EXPECT_EQ(screen.Row(21).substr(0, 7), "line 23");
  EXPECT_EQ(screen.Row(22).substr(0, 7), "line 24");
  EXPECT_EQ(screen.Row(23), "");
  EXPECT_EQ(Row(), 23);
  EXPECT_EQ(Column(), 0);
}

TEST_F(PlaceTextTest, ALongTextAtTheBottomScrollsAsOftenAsItNeeds) {
  MoveTo(0, 23);
  commands.PrintText(std::string(80, 'a') + std::string(80, 'b') + "c", runtime::kStay);
  ASSERT_EQ(screen.Rows().size(), 24u);
  EXPECT_EQ(screen.Row(21), std::string(80, 'a'));
  EXPECT_EQ(screen.Row(22), std::string(80, 'b'));
  EXPECT_EQ(screen.Row(23), "c" + std::string(79, ' '));
  EXPECT_EQ(Row(), 23);
  EXPECT_EQ(Column(), 1);
}

TEST_F(PlaceTextTest, ResetRunStateKeepsTheRowAndTheScreen) {
  commands.PrintText("hotovo", runtime::kStay);
  commands.State().pending_input = "1,2";
  commands.State().last_instrument = 5;
  commands.State().last_duration = 300;
  commands.ResetRunState();
  EXPECT_EQ(Column(), 0);
  EXPECT_EQ(Row(), 0);
  EXPECT_EQ(commands.State().pending_input, "");
  EXPECT_EQ(commands.State().last_instrument, 1);
  EXPECT_EQ(commands.State().last_duration, 1);
  EXPECT_EQ(screen.Row(0).substr(0, 6), "hotovo");
}

TEST_F(PlaceTextTest, PrepareScreenEmptiesAllRows) {
  commands.PrintText("x", runtime::kNewLine);
  commands.PrepareScreen();
  EXPECT_EQ(screen.Rows(), std::vector<std::string>(24));
}

}  // namespace
