// What the Braille display shows of a line: a window of its width that
// follows the cursor and pans with the display's keys; routing keys and line
// keys reach the window in front; a closed window gives the display back.
#include "braille/braille_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingLink : public braille::BrailleLink {
 public:
  void Write(const std::string& text, int cursor_cell) override {
    shown = text;
    cursor = cursor_cell;
    ++writes;
  }
  int Cells() const override { return cells; }
  int cells = 10;
  std::string shown;
  int cursor = -2;
  int writes = 0;
};

TEST(FollowCursor, TheWindowMovesAWholeWidthOnlyWhenTheCursorLeavesIt) {
  const struct {
    int start, cursor, cells, length, expected;
  } cases[] = {
      {0, 5, 10, 80, 0},    {0, 10, 10, 80, 10}, {0, 79, 10, 80, 70}, {20, 25, 10, 80, 20},
      {20, 19, 10, 80, 10}, {20, -1, 10, 80, 20}, {0, 5, 0, 80, 0},   {70, 3, 40, 5, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(braille::FollowCursor(c.start, c.cursor, c.cells, c.length), c.expected)
        << c.start << " " << c.cursor << " " << c.cells;
  }
}

TEST(BrailleDisplay, ShowsTheWindowAroundTheCursorAndPans) {
  RecordingLink link;
  braille::BrailleDisplay display(&link);
  const int main_window = 0;
  display.Show(&main_window, "obsah \xe8tverce je 25", 19);  // cp1250
  EXPECT_EQ(link.shown, "rce je 25");  // the second window, the cursor past its end
  EXPECT_EQ(link.cursor, 9);
  display.KeyPressed({braille::KeyKind::kPanLeft});
  EXPECT_EQ(link.shown, "obsah čtve");  // UTF-8 to the display
  EXPECT_EQ(link.cursor, -1);
  display.KeyPressed({braille::KeyKind::kPanLeft});  // at the start already
  EXPECT_EQ(link.shown, "obsah čtve");
  display.KeyPressed({braille::KeyKind::kPanRight});
  display.KeyPressed({braille::KeyKind::kPanRight});  // nothing beyond the line
  EXPECT_EQ(link.shown, "rce je 25");
}

TEST(BrailleDisplay, KeysReachTheWindowInFrontAndClosingGivesTheDisplayBack) {
  RecordingLink link;
  braille::BrailleDisplay display(&link);
  const int main_window = 0, dialog = 0;
  std::vector<std::string> heard;
  display.Show(&main_window, "zadej stranu", -1,
               {[&](int position) { heard.push_back("main " + std::to_string(position)); }, {}});
  display.Show(&dialog, "zadej stranu 25", 14,
               {[&](int position) { heard.push_back("dialog " + std::to_string(position)); },
                [&](braille::KeyKind) { heard.push_back("line key"); }});
  EXPECT_EQ(link.shown, "nu 25");  // the window that holds the caret
  display.KeyPressed({braille::KeyKind::kRoute, 2});
  display.KeyPressed({braille::KeyKind::kRoute, 7});  // past the line's end: nothing
  display.KeyPressed({braille::KeyKind::kLineDown});
  // The window behind changes without taking the display.
  display.Show(&main_window, "zadej stranu!", -1);
  EXPECT_EQ(link.shown, "nu 25");
  display.Release(&dialog);
  EXPECT_EQ(link.shown, "zadej stra");
  display.KeyPressed({braille::KeyKind::kRoute, 2});
  display.KeyPressed({braille::KeyKind::kLineDown});  // the main window takes no line keys
  EXPECT_EQ(heard, (std::vector<std::string>{"dialog 12", "line key", "main 2"}));
}

TEST(BrailleDisplay, WithoutADisplayNothingIsWrittenAndKeysAreHarmless) {
  braille::BrailleDisplay display;
  const int owner = 0;
  display.Show(&owner, "text", 2);
  display.KeyPressed({braille::KeyKind::kPanRight});
  display.Release(&owner);
  display.KeyPressed({braille::KeyKind::kRoute, 3});
  RecordingLink link;
  link.cells = 0;  // not connected yet: the whole line, once connected it is cut
  display.SetLink(&link);
  display.Show(&owner, "a longer line of text", 3);
  EXPECT_EQ(link.shown, "a longer line of text");
  link.cells = 10;
  display.Refresh();
  EXPECT_EQ(link.shown, "a longer l");
  EXPECT_EQ(link.cursor, 3);
}

}  // namespace
