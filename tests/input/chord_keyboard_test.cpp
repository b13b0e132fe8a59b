// Chords: patterns from the held dot keys, their translation with prefix
// signs, and typing whole answers with the shipped Czech table.
#include "input/chord_keyboard.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "tests/support/cp.h"

namespace {

using input::Key;
using testing_support::Cp;

class FakeKeys : public input::HeldKeys {
 public:
  bool IsHeld(Key key) const override { return held.count(key) != 0; }
  std::set<Key> held;
};

Key Dot(char digit) { return static_cast<Key>(static_cast<int>(Key::kDot1) + (digit - '1')); }

class ChordKeyboardTest : public ::testing::Test {
 protected:
  // Holds the keys of a pattern ("125", " " for the space bar) and reads the chord.
  std::string Hold(const std::string& pattern) {
    keys.held.clear();
    for (char c : pattern) keys.held.insert(c == ' ' ? Key::kSpace : Dot(c));
    return chords.ChordFromKeys();
  }
  // Types cells like "3456 1 2 15" ("_" is the space chord) and returns the text.
  std::string Type(const std::string& cells) {
    std::istringstream in(cells);
    std::string cell, text;
    while (in >> cell) text += chords.TranslateChord(cell == "_" ? " " : cell);
    return text;
  }

  input::BrailleTable table{{{"#cap", "6"}, {"#num", "3456"}, {"#x", "45"}},
                            {{"", "a", "1"},
                             {"", "b", "12"},
                             {"", "ch", "1456"},
                             {"", "first", "2"},
                             {"", "second", "2"},
                             {"#cap", "A", "1"},
                             {"#num", "1", "1"},
                             {"#x", "X", "1"},
                             {"#x", "Y", "12"}}};
  FakeKeys keys;
  input::ChordKeyboard chords{table, keys};
};

TEST_F(ChordKeyboardTest, ThePatternIsTheHeldDotsInOrderAndSpaceOnlyAlone) {
  chords.prefix = "#cap";
  EXPECT_EQ(Hold("21"), "12");
  EXPECT_EQ(Hold("654321"), "123456");
  EXPECT_EQ(Hold("1 "), "1");  // with a dot held, the space bar is ignored
  EXPECT_EQ(chords.prefix, "#cap");
  EXPECT_EQ(Hold(" "), " ");
  EXPECT_EQ(chords.prefix, "");  // the space chord ends any prefix
  chords.prefix = "#num";
  EXPECT_EQ(Hold(""), "");  // a character from any other key
  EXPECT_EQ(chords.prefix, "");
}

TEST_F(ChordKeyboardTest, TranslationFollowsThePrefixRules) {
  const struct {
    const char* what;
    const char* cells;
    const char* text;
    const char* prefix_after;
  } cases[] = {
      {"plain letters", "1 12 1456", "abch", ""},
      {"the capital sign lasts one character", "6 1 1", "Aa", ""},
      {"a capital sign before a chord it has no entry for stays", "6 12 1", "A", ""},
      {"a prefix sign wins over characters, also when already active", "6 6 1", "A", ""},
      {"another prefix stays until the space chord", "45 1 12 1 _ 1", "XYX a", ""},
      {"a new prefix replaces the old one", "45 3456 1", "1", "#num"},
      {"the first of two entries with the same dots wins", "2", "first", ""},
      {"a pattern with no entry gives nothing", "123456", "", ""},
  };
  for (const auto& c : cases) {
    chords.prefix.clear();
    EXPECT_EQ(Type(c.cells), c.text) << c.what;
    EXPECT_EQ(chords.prefix, c.prefix_after) << c.what;
  }
}

TEST_F(ChordKeyboardTest, CompletionAtTheFirstOrTheLastRelease) {
  // At the first release: the pattern held at the last character event.
  Hold("1");
  chords.CollectChord();
  Hold("12");
  chords.CollectChord();
  keys.held = {Dot('2')};  // F came up, D is still down
  EXPECT_TRUE(chords.ChordComplete());
  EXPECT_EQ(chords.chord, "12");

  // At the last release: every dot held since the chord began counts.
  chords.complete_at_last_release = true;
  chords.chord.clear();
  Hold("1");
  chords.CollectChord();
  keys.held = {Dot('2')};  // F up, D down
  chords.CollectChord();
  EXPECT_FALSE(chords.ChordComplete());
  EXPECT_EQ(chords.chord, "12");
  keys.held.clear();
  EXPECT_TRUE(chords.ChordComplete());
}

// Every answer the calculator asks for can be typed with the shipped table.
TEST(ShippedTableChords, EveryKindOfAnswerCanBeTyped) {
  input::BrailleTable table;
  input::LoadBrailleTable(std::string(GEOMETRIE_RUN_DIR) + "/czech.tbt", table);
  FakeKeys keys;
  input::ChordKeyboard chords(table, keys);
  const struct {
    const char* what;
    const char* cells;
    const char* text;
  } cases[] = {
      {"a menu choice", "3456 1", "1"},
      {"every digit", "3456 1 12 14 145 15 124 1245 125 24 245", "1234567890"},
      {"a decimal comma", "3456 12 2 15", "2,5"},
      {"a decimal point", "3456 14 3 1 145", "3.14"},
      {"a negative number", "36 3456 12 2 15", "-2,5"},
      {"an exponent", "3456 1 6 15 36 3456 15", "1E-5"},
      {"two answers", "3456 1 23 3456 12", "1;2"},
      {"a space ends the number", "3456 1 _ 1", "1 a"},
      {"Czech letters and capitals", "6 146 1 2456 126", "Čařě"},
      {"long vowels", "16 346 23456 12346", "áúůý"},
  };
  for (const auto& c : cases) {
    chords.prefix.clear();
    std::istringstream in(c.cells);
    std::string cell, text;
    while (in >> cell) text += chords.TranslateChord(cell == "_" ? " " : cell);
    EXPECT_EQ(text, Cp(c.text)) << c.what;
  }
}

}  // namespace
