// What the Braille display shows of a line: a window of its width that
// follows the cursor and pans with the display's keys; routing keys and line
// keys reach the window in front; a closed window gives the display back.
#include "braille/braille_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/recording_braille_link.h"

namespace {

// A display of 10 cells.
class RecordingLink : public testing_support::RecordingBrailleLink {
 public:
  RecordingLink() { cells = 10; }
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

// A question after a result, with the answer on the last row.
braille::Content Question() {
  braille::Content content;
  content.rows = {"obsah \xe8tverce je 25centimetr\xf9 \xe8tvere\xe8n\xed" "ch.", "", "chce\x9a",
                  "ukon\xe8it? 25"};
  content.row = 3;
  content.cursor = 11;
  content.from_top = true;
  return content;
}

TEST(BrailleDisplay, PanningReadsEveryRowInOrderAndBack) {
  RecordingLink link;
  link.cells = 20;
  braille::BrailleDisplay display(&link);
  const int main_window = 0, dialog = 0;
  display.Show(&main_window, "newest output", -1);
  std::vector<std::string> read;
  const auto pan = [&](braille::KeyKind kind, int times) {
    for (int i = 0; i < times; ++i) {
      display.KeyPressed({kind});
      read.push_back(link.shown);
    }
  };
  display.Show(&dialog, Question());
  read.push_back(link.shown);  // opened at the first row, not at the caret
  pan(braille::KeyKind::kPanRight, 5);  // the blank row is passed over; nothing after the last
  EXPECT_EQ(read, (std::vector<std::string>{"obsah čtverce je 25c", "entimetrů čtverečníc",
                                            "h.", "chceš", "ukončit? 25", "ukončit? 25"}));
  EXPECT_EQ(link.cursor, 11);  // the caret after the answer
  read.clear();
  pan(braille::KeyKind::kPanLeft, 3);  // back to the end of the row before
  EXPECT_EQ(read, (std::vector<std::string>{"chceš", "h.", "entimetrů čtverečníc"}));
  EXPECT_EQ(link.cursor, -1);
  // Without line key handler the line keys go by rows too.
  display.KeyPressed({braille::KeyKind::kTop});
  EXPECT_EQ(link.shown, "obsah čtverce je 25c");
  display.KeyPressed({braille::KeyKind::kLineDown});
  EXPECT_EQ(link.shown, "chceš");
  display.KeyPressed({braille::KeyKind::kBottom});
  EXPECT_EQ(link.shown, "ukončit? 25");
}

TEST(BrailleDisplay, TypingMovesToTheCaretAndRoutingWorksOnlyOnItsRow) {
  RecordingLink link;
  link.cells = 20;
  braille::BrailleDisplay display(&link);
  const int dialog = 0;
  std::vector<int> routed;
  braille::BrailleDisplay::Handler handler;
  handler.route = [&](int position) { routed.push_back(position); };
  display.Show(&dialog, Question(), handler);
  display.KeyPressed({braille::KeyKind::kRoute, 3});  // on the result: not the answer
  braille::Content typed = Question();
  typed.rows[3] += "0";
  typed.cursor = 12;
  display.Show(&dialog, typed, handler);
  EXPECT_EQ(link.shown, "ukončit? 250");
  EXPECT_EQ(link.cursor, 12);
  display.KeyPressed({braille::KeyKind::kRoute, 10});
  EXPECT_EQ(routed, std::vector<int>{10});
}

TEST(BrailleDisplay, HeldDotsShowInTheCaretsCell) {
  RecordingLink link;
  braille::BrailleDisplay display(&link);
  const int dialog = 0;
  braille::Content content;
  content.rows = {"zadej 12"};
  content.cursor = 6;
  content.cursor_dots = 0x3c;  // dots 3 4 5 6, the number sign
  display.Show(&dialog, content);
  EXPECT_EQ(link.shown, "zadej \u283c2");  // the character under the caret gives way
  content.cursor = 8;
  content.cursor_dots = 0x20;  // dot 6 past the end of the text
  display.Show(&dialog, content);
  EXPECT_EQ(link.shown, "zadej 12\u2820");
  EXPECT_EQ(link.cursor, 8);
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
