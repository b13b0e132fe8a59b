// PRINT's speech: every item is on the screen before it is spoken, leading
// punctuation is heard as 300 ms pauses, numbers are spoken as shown.
#include <gtest/gtest.h>

#include "tests/support/cp.h"

#include "runtime/talvor_commands.h"
#include "tests/support/fake_engines.h"

namespace {

using testing_support::SpokenText;

// Speech goes to a fake voice engine with voice allowed. The engine timing makes each utterance
// end 100 ms after it starts, as the at_ms checks below show.
class PrintTest : public ::testing::Test {
 protected:
  PrintTest() {
    speech.SetVoiceEngine(&engine);
    speech.Flags().voice_allowed = true;
    engine.SetTiming(0, 100);
  }

  // Only the text of each utterance is kept, in the order it was spoken.
  std::vector<std::string> SpokenTexts() {
    std::vector<std::string> texts;
    for (const SpokenText& s : engine.Spoken()) texts.push_back(s.text);
    return texts;
  }

  testing_support::FakeHost host;
  settings::Settings settings;
  speech::SpeechDispatcher speech{host, nullptr, nullptr, nullptr};
  testing_support::FakeVoiceEngine engine{host, speech};
  runtime::VirtualScreen screen;
  runtime::TalvorCommands commands{{screen, speech, host, host, ',', settings}};
};

// Each character in a leading run of punctuation costs one 300 ms sleep and is not spoken. Blanks
// before the run go with it. For example, "  .,slovo" gives two pauses and speaks "slovo", while
// ". slovo" keeps the blank after the mark.
TEST_F(PrintTest, LeadingPunctuationIsShownButHeardAsPauses) {
  const struct {
    std::string text;
    std::vector<int> pauses;
    std::vector<std::string> spoken;
  } cases[] = {
      {"  .,slovo", {300, 300}, {"slovo"}},
      {". slovo", {300}, {" slovo"}},
      {"?", {300}, {}},                    // nothing left to speak
      {";;x.", {300, 300}, {"x."}},        // only the leading run pauses
      {"  slovo.", {}, {"  slovo."}},      // leading blanks are kept when no pause
      {"\t\x01,a", {300}, {"a"}},        // control characters count as blanks
      {"   ", {}, {"   "}},                // blanks only are handed over unchanged
      {"", {}, {}},
  };
  for (const auto& c : cases) {
    // Every case builds its own host, dispatcher, engine, screen and commands, so the sleeps and
    // the spoken list start empty; only the settings are shared.
    testing_support::FakeHost fresh_host;  // fresh sleep record per case
    speech::SpeechDispatcher fresh_speech{fresh_host, nullptr, nullptr, nullptr};
    testing_support::FakeVoiceEngine fresh_engine{fresh_host, fresh_speech};
    fresh_speech.SetVoiceEngine(&fresh_engine);
    fresh_speech.Flags().voice_allowed = true;
    runtime::VirtualScreen fresh_screen;
    runtime::TalvorCommands print{{fresh_screen, fresh_speech, fresh_host, fresh_host, ',', settings}};

    print.PrintText(c.text, runtime::kStay);
    EXPECT_EQ(fresh_host.Sleeps(), c.pauses) << c.text;
    std::vector<std::string> spoken;
    for (const SpokenText& s : fresh_engine.Spoken()) spoken.push_back(s.text);
    EXPECT_EQ(spoken, c.spoken) << c.text;
    // The screen always shows the full text, including the punctuation that was only heard as
    // pauses.
    if (!c.text.empty()) {
      EXPECT_EQ(fresh_screen.Row(0).substr(0, c.text.size()), c.text);
    }
  }
}

TEST_F(PrintTest, EachItemIsOnTheScreenBeforeItIsSpokenAndSpeechIsAwaited) {
  std::vector<std::string> row_when_spoken;
  // The hook copies row 0 at the moment each utterance starts, which proves the item was written
  // before it was spoken.
  engine.OnSpeak([&](const std::string&) { row_when_spoken.push_back(screen.Row(0)); });
  commands.PrintText(testing_support::Cp("obsah čtverce je "), runtime::kStay);
  commands.PrintNumber(runtime::kStay, 25);
  commands.PrintText(testing_support::Cp("centimetrů čtverečních."), runtime::kNewLine);

  EXPECT_EQ(SpokenTexts(), (std::vector<std::string>{testing_support::Cp("obsah čtverce je "), "25",
                                                     testing_support::Cp("centimetrů čtverečních.")}));
  const std::string line = testing_support::Cp("obsah čtverce je 25centimetrů čtverečních.");
  ASSERT_EQ(row_when_spoken.size(), 3u);
  // In the single-byte form, "obsah čtverce je " is 17 characters, and adding "25" makes 19, so
  // each snapshot must already hold everything printed so far.
  EXPECT_EQ(row_when_spoken[0].substr(0, 17), line.substr(0, 17));
  EXPECT_EQ(row_when_spoken[1].substr(0, 19), line.substr(0, 19));
  EXPECT_EQ(row_when_spoken[2].substr(0, line.size()), line);
  // Each PRINT waited for its speech to end: 100 ms apiece, one after another.
  EXPECT_EQ(engine.Spoken()[1].at_ms, 100);
  EXPECT_EQ(engine.Spoken()[2].at_ms, 200);
  EXPECT_EQ(host.NowMs(), 300);
}

TEST_F(PrintTest, NumbersUseTheRegionalSeparatorAndTheirSignIsSpoken) {
  commands.PrintNumber(runtime::kStay, 3.5);
  EXPECT_EQ(screen.Row(0).substr(0, 3), "3,5");
  EXPECT_EQ(commands.State().cursor.GetColumn(), 3);
  // A negative number gets no pause: its minus sign is spoken as a word before the digits.
  commands.PrintNumber(runtime::kStay, -0.5);  // no pause rule for numbers
  EXPECT_EQ(screen.Row(0).substr(3, 4), "-0,5");
  EXPECT_EQ(SpokenTexts(), (std::vector<std::string>{"3,5", testing_support::Cp("mínus 0,5")}));
  EXPECT_TRUE(host.Sleeps().empty());

  // A second commands object uses a decimal point but shares the same screen and speech, so the
  // separator comes from construction, not from the screen.
  runtime::TalvorCommands point{{screen, speech, host, host, '.', settings}};
  point.PrintNumber(runtime::kStay, 3.5);
  EXPECT_EQ(SpokenTexts().back(), "3.5");
}

}  // namespace
