// INPUT: items split at commas (not at a decimal comma), pending input across
// calls, the retype message, and the dialog closed without confirming.
#include <gtest/gtest.h>

#include "runtime/number_text.h"
#include "runtime/talvor_commands.h"
#include "tests/support/cp.h"
#include "tests/support/fake_engines.h"
#include "tests/support/fake_input_dialog.h"

namespace {

using testing_support::Cp;

class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    speech.SetVoiceEngine(&engine);
    speech.Flags().voice_allowed = true;
    commands.SetInputDialog(&dialog);
  }

  std::vector<std::string> Spoken() {
    std::vector<std::string> texts;
    for (const auto& s : engine.Spoken()) texts.push_back(s.text);
    return texts;
  }

  testing_support::FakeHost host;
  settings::Settings settings;
  char separator = ',';
  speech::SpeechDispatcher speech{host, nullptr, nullptr, nullptr};
  testing_support::FakeVoiceEngine engine{host, speech};
  testing_support::FakeInputDialog dialog;
  runtime::VirtualScreen screen;
  runtime::TalvorCommands commands{{screen, speech, host, host, separator, settings}};
};

TEST_F(InputTest, OneCallOneNumber) {
  const struct {
    std::optional<std::string> typed;
    double before;
    double after;
    const char* pending;
  } cases[] = {
      {"5", -1, 5, ""},
      {"", -1, 0, ""},                 // an empty entry is 0
      {"   ", -1, -1, ""},             // blanks only: unchanged
      {std::nullopt, -1, -1, ""},      // closed without confirming: unchanged
      {",5", -1, 0, "5"},              // a leading comma: 0, the rest stays
      {" 2,5 , 6 ", -1, 2.5, "6"},     // a decimal comma; items split at the other comma, trimmed
      {"-1.5e2", -1, -150, ""},        // the decimal point works under a comma locale too
      {"1 e", -1, -1, ""},             // no number (retried below)
      {"1e2", -1, 100, ""},
      {"\t7\x01", -1, 7, ""},          // control characters are trimmed like blanks
  };
  for (const auto& c : cases) {
    testing_support::FakeInputDialog script;
    commands.SetInputDialog(&script);
    script.Answer(c.typed);
    if (c.typed && *c.typed == "1 e") script.Answer(std::nullopt);  // leave the retry
    double variable = c.before;
    commands.InputNumber(variable, 0);
    EXPECT_EQ(variable, c.after) << c.typed.value_or("(closed)");
    EXPECT_EQ(commands.State().pending_input, c.pending) << c.typed.value_or("(closed)");
  }
}

TEST_F(InputTest, PendingItemsServeTheFollowingContinuationCalls) {
  dialog.Answer("1, 2, 3");
  dialog.Answer("4");
  double a = 0, b = 0, c = 0, d = 0;
  commands.InputNumber(a, 2);
  commands.InputNumber(b, 1);
  commands.InputNumber(c, 1);
  EXPECT_EQ(dialog.Showings(), 1);
  commands.InputNumber(d, 1);  // nothing left: asks again
  EXPECT_EQ(dialog.Showings(), 2);
  EXPECT_EQ(std::vector<double>({a, b, c, d}), std::vector<double>({1, 2, 3, 4}));
  // Modes 1 and 2 print the standard prompt each time the dialog is shown.
  EXPECT_EQ(Spoken(), (std::vector<std::string>{Cp("Vlož data"), Cp("Vlož data")}));
}

TEST_F(InputTest, ModeZeroAndTwoDiscardWhatIsLeft) {
  dialog.Answer(",5");
  dialog.Answer("8");
  double v = 1;
  commands.InputNumber(v, 0);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(commands.State().pending_input, "5");
  commands.InputNumber(v, 0);  // discards the 5 and asks
  EXPECT_EQ(v, 8);
  EXPECT_EQ(dialog.Showings(), 2);
  EXPECT_TRUE(Spoken().empty());  // mode 0 prints no prompt
}

TEST_F(InputTest, TwoCommasMakeAnEmptyItemThatIsSkipped) {
  dialog.Answer("1,,2");
  double a = 0, b = 0;
  commands.InputNumber(a, 2);
  commands.InputNumber(b, 1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(dialog.Showings(), 1);
}

TEST_F(InputTest, LettersAreAnsweredWithTheRetypeMessageAndTheDialogComesBack) {
  dialog.Answer("abc");
  dialog.Answer("7");
  double v = 0;
  commands.InputNumber(v, 0);
  EXPECT_EQ(v, 7);
  EXPECT_EQ(dialog.Showings(), 2);
  EXPECT_EQ(Spoken(), std::vector<std::string>{Cp("Prosím přepiš")});  // no prompt in mode 0
  EXPECT_EQ(screen.Row(0).substr(0, 13), Cp("Prosím přepiš"));

  // In mode 2 the prompt comes before each showing, also after the message.
  dialog.Answer("x");
  dialog.Answer("3");
  commands.InputNumber(v, 2);
  EXPECT_EQ(v, 3);
  EXPECT_EQ(Spoken(), (std::vector<std::string>{Cp("Prosím přepiš"), Cp("Vlož data"),
                                                Cp("Prosím přepiš"), Cp("Vlož data")}));
}

TEST_F(InputTest, ABadItemLeftFromAnEarlierLineGivesZeroSilently) {
  dialog.Answer("1,x");
  double a = 0, b = 5;
  commands.InputNumber(a, 2);
  commands.InputNumber(b, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(dialog.Showings(), 1);
  EXPECT_EQ(Spoken(), std::vector<std::string>{Cp("Vlož data")});
}

// Under a decimal-comma locale a comma between two digits is the decimal
// comma, and items are separated by a semicolon or any other comma; the
// decimal point works too. Under a decimal-point locale every comma separates.
TEST_F(InputTest, DecimalCommasAndItemSeparatorsUnderBothLocales) {
  const struct {
    char separator;
    const char* typed;
    std::vector<double> items;  // read by one INPUT of mode 2 and continuations
  } cases[] = {
      {',', "3,5", {3.5}},
      {',', "3.5", {3.5}},
      {',', "2,5;6", {2.5, 6}},
      {',', "2,5, 6", {2.5, 6}},
      {',', "1,5E-3; -0,25", {0.0015, -0.25}},
      {',', "1,2 ;3", {1.2, 3}},
      {',', "7, 8", {7, 8}},
      {',', "7;8;9", {7, 8, 9}},
      {'.', "3.5", {3.5}},
      {'.', "3,5", {3, 5}},
      {'.', "2.5, 6", {2.5, 6}},
  };
  for (const auto& c : cases) {
    testing_support::FakeInputDialog script;
    runtime::TalvorCommands local{{screen, speech, host, host, c.separator, settings}};
    local.SetInputDialog(&script);
    script.Answer(c.typed);
    std::vector<double> read(c.items.size(), -1);
    for (std::size_t i = 0; i < read.size(); ++i) local.InputNumber(read[i], i == 0 ? 2 : 1);
    EXPECT_EQ(read, c.items) << c.separator << " " << c.typed;
    EXPECT_EQ(script.Showings(), 1) << c.separator << " " << c.typed;
    EXPECT_EQ(local.State().pending_input, "") << c.separator << " " << c.typed;
  }
}

TEST_F(InputTest, ReadKeyTakesOnlyTheLastKeyAndEmptiesTheBuffer) {
  host.Post([&] { commands.State().key_buffer = "49"; });
  host.Post([&] { commands.State().key_buffer = "50"; });
  EXPECT_EQ(commands.ReadKey(), "50");
  EXPECT_EQ(commands.ReadKey(), "");
}

TEST(ParseNumber, TheRegionalNumberSyntax) {
  const struct {
    const char* text;
    char separator;
    std::optional<double> value;
  } cases[] = {
      {"5", ',', 5},         {" -2,5 ", ',', -2.5}, {"+3", ',', 3},      {",5", ',', 0.5},
      {"5,", ',', 5},        {"1,5E-3", ',', 0.0015}, {"2e+2", ',', 200}, {"1e-400", ',', 0},
      {"3.5", '.', 3.5},     {"3.5", ',', 3.5},     {"1,2,3", ',', std::nullopt},
      {"3,5", '.', std::nullopt}, {"1.2,3", ',', std::nullopt},
      {"", ',', std::nullopt}, {"-", ',', std::nullopt}, {",", ',', std::nullopt},
      {"1e", ',', std::nullopt}, {"1e+", ',', std::nullopt}, {"abc", ',', std::nullopt},
      {"1 2", ',', std::nullopt}, {"--1", ',', std::nullopt}, {"1e999", ',', std::nullopt},
      {"0x10", ',', std::nullopt}, {"inf", ',', std::nullopt}, {"nan", ',', std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(runtime::ParseNumber(c.text, c.separator), c.value) << c.text << " " << c.separator;
  }
}

TEST_F(InputTest, RunOnceEndsWithTheReadyLineAndTheNextRunContinuesBelow) {
  bool ran = false;
  commands.State().pending_input = "left over";
  commands.RunOnce([&](runtime::TalvorCommands& rt) {
    ran = true;
    EXPECT_TRUE(rt.State().started);
    EXPECT_EQ(rt.State().pending_input, "");
    rt.PrintText("x", runtime::kNewLine);
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(screen.Row(1).substr(0, 6), "hotovo");
  EXPECT_EQ(commands.State().cursor.GetRow(), 2);
  commands.RunOnce([](runtime::TalvorCommands& rt) { rt.PrintText("y", runtime::kNewLine); });
  EXPECT_EQ(screen.Row(2).substr(0, 1), "y");
  EXPECT_EQ(screen.Row(3).substr(0, 6), "hotovo");
}

}  // namespace

// The dialog is told the question it answers: what was printed since the
// previous INPUT, or since the run began.
TEST_F(InputTest, TheDialogIsToldTheRowsPrintedSinceThePreviousInput) {
  for (const char* answer : {"1", "2", "3", "4"}) dialog.Answer(answer);
  commands.PrintText("before the run", runtime::kNewLine);
  double value = 0;
  commands.RunOnce([&](runtime::TalvorCommands& c) {
    c.PrintText(Cp("zadej stranu"), runtime::kNewLine);
    c.PrintText("", runtime::kNewLine);  // an empty row is left out
    c.PrintText("a = ", runtime::kStay);  // trailing blanks are not part of it
    c.InputNumber(value, 0);
    c.PrintText(Cp("druhá otázka"), runtime::kStay);
    c.InputNumber(value, 0);
    // More than a screen: what scrolled away is gone.
    for (int i = 0; i < 30; ++i) c.PrintText(Cp("řádek ") + std::to_string(i), runtime::kNewLine);
    c.PrintText("?", runtime::kStay);
    c.InputNumber(value, 0);
    // A line longer than a row wraps on the screen but is one line here.
    c.PrintText("", runtime::kNewLine);
    c.PrintText(std::string(85, 'x'), runtime::kNewLine);
    c.InputNumber(value, 0);
  });
  std::string last;
  for (int i = 7; i < 30; ++i) last += Cp("řádek ") + std::to_string(i) + "\n";
  EXPECT_EQ(dialog.Questions(),
            (std::vector<std::string>{Cp("zadej stranu\na ="),
                                      Cp("a = druhá otázka"),  // the row it began on
                                      last + "?", "?\n" + std::string(85, 'x')}));
}

// What the user types while the run is busy is kept for the next INPUT, one
// line at most.
TEST(TypeAhead, KeepsOneLine) {
  const struct {
    const char* what;
    std::vector<std::string> keys;  // "\b" Backspace, "\r" Enter, else characters
    std::string text;
    bool ended;
  } cases[] = {
      {"digits", {"2", "5"}, "25", false},
      {"Backspace takes the last", {"2", "5", "\b"}, "2", false},
      {"Backspace on nothing", {"\b", "7"}, "7", false},
      {"Enter ends the line", {"2", "\r"}, "2", true},
      {"nothing after the Enter", {"2", "\r", "3", "\b", "\r"}, "2", true},
      {"an Enter alone is no answer", {"\r", "4"}, "4", false},
      {"blanks and an Enter are no answer", {" ", "\r"}, " ", false},
      {"control characters are no text", {"\x1b", "1"}, "1", false},
      {"longer than a row: the rest is dropped", {std::string(90, '9'), "\r"},
       std::string(runtime::TypeAhead::kLongestLine, '9'), true},
  };
  for (const auto& c : cases) {
    runtime::TypeAhead ahead;
    for (const std::string& key : c.keys) {
      if (key == "\b") {
        ahead.Backspace();
      } else if (key == "\r") {
        ahead.Enter();
      } else {
        ahead.Type(key);
      }
    }
    EXPECT_EQ(ahead.Text(), c.text) << c.what;
    EXPECT_EQ(ahead.LineEnded(), c.ended) << c.what;
  }
}

// A line typed ahead with its Enter answers the next INPUT without the dialog
// and is said back; without the Enter it stands in the dialog's edit. Letters
// typed ahead are answered with the retype message as usual.
TEST_F(InputTest, TypedAheadLinesAnswerTheNextInput) {
  double v = -1;
  commands.State().type_ahead.Type("2");
  commands.State().type_ahead.Enter();
  commands.InputNumber(v, 0);
  EXPECT_EQ(v, 2);
  EXPECT_EQ(dialog.Showings(), 0);
  EXPECT_EQ(Spoken(), std::vector<std::string>{"2"});

  commands.State().type_ahead.Type("1,");
  dialog.Answer("1,5");
  commands.InputNumber(v, 0);
  EXPECT_EQ(dialog.TypedAhead(), std::vector<std::string>{"1,"});
  EXPECT_EQ(v, 1.5);
  EXPECT_TRUE(commands.State().type_ahead.Empty());

  commands.State().type_ahead.Type("ab");
  commands.State().type_ahead.Enter();
  dialog.Answer("3");
  commands.InputNumber(v, 0);
  EXPECT_EQ(v, 3);
  EXPECT_EQ(Spoken(), (std::vector<std::string>{"2", "ab", Cp("Prosím přepiš")}));
  EXPECT_EQ(dialog.TypedAhead().back(), "");  // the dialog came back empty
}

// A program that reads the keys itself, and the end of a run, discard what was
// typed ahead.
TEST_F(InputTest, ReadKeyAndTheEndOfARunDiscardTheTypedAheadLine) {
  commands.State().type_ahead.Type("9");
  commands.ReadKey();
  EXPECT_TRUE(commands.State().type_ahead.Empty());
  commands.RunOnce([](runtime::TalvorCommands& rt) {
    EXPECT_TRUE(rt.State().running);
    rt.State().type_ahead.Type("9");
  });
  EXPECT_FALSE(commands.State().running);
  EXPECT_TRUE(commands.State().type_ahead.Empty());
}
