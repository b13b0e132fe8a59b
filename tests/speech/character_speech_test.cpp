// Speaking one character: the name from the table, the capital tone, and the
// engine rules (no voice-allowed check; the system voice reads markup and is
// not waited for).
#include "speech/character_speech.h"

#include <gtest/gtest.h>

#include "tests/support/cp.h"
#include "tests/support/fake_engines.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::Cp;

class CharacterSpeechTest : public ::testing::Test {
 protected:
  // Table slots 0 to 4 map character codes to spoken names. "Ř" is stored under its single-byte
  // code from Cp, and "#" gets an empty name, so that case speaks nothing. engine_ready is set
  // because SpeakCharacter does nothing without it.
  CharacterSpeechTest() {
    speech.SetVoiceEngine(&engine);
    speech.SetSystemVoice(&system_voice);
    engine.SetTiming(0, 300);
    names.Set(0, 'A', "velké a");
    names.Set(1, 'a', "a");
    names.Set(2, static_cast<std::uint8_t>(Cp("Ř")[0]), Cp("velké ř"));
    names.Set(3, ',', Cp("čárka"));
    names.Set(4, '#', "");  // a character without a spoken text
    speech.Flags().engine_ready = true;
  }

  // The members are declared in dependency order, which is also construction order: the dispatcher
  // takes the host, the fakes take the dispatcher, and characters takes the dispatcher, the names
  // and the tone counter.
  testing_support::FakeHost host;
  speech::SpeechDispatcher speech{host, nullptr, nullptr, nullptr};
  testing_support::FakeVoiceEngine engine{host, speech};
  testing_support::FakeSystemVoice system_voice{host, speech};
  speech::SpokenNames names;
  int tones = 0;
  speech::CharacterSpeech characters{speech, names, [this] { ++tones; }};
};

TEST(CapitalLetters, AToZAndTheTwentyTwoAccentedCapitalsOfWindows1250) {
  int capitals = 0;
  // Counts every byte value accepted: the 26 ASCII capitals plus 22 accented ones. "Ł" and "Ő"
  // below are capitals but fall outside that set.
  for (int code = 0; code < 256; ++code) capitals += speech::CharacterSpeech::IsCapitalLetter(code);
  EXPECT_EQ(capitals, 26 + 22);
  for (const char* letter :
       {"Á", "Ä", "Č", "Ď", "Ě", "Ĺ", "Ľ", "Ň", "Ô", "Ŕ", "Ř", "Š", "Ť", "Ů", "Ž"}) {
    EXPECT_TRUE(speech::CharacterSpeech::IsCapitalLetter(Cp(letter)[0])) << letter;
  }
  for (const char* other : {"a", "ř", "Ł", "Ő", "1", "×"}) {
    EXPECT_FALSE(speech::CharacterSpeech::IsCapitalLetter(Cp(other)[0])) << other;
  }
}

TEST_F(CharacterSpeechTest, TheNameIsSpokenAndACapitalGetsItsToneFirst) {
  const struct {
    const char* what;
    std::string text;
    int tones;
    std::vector<std::string> spoken;
  } cases[] = {
      {"a capital", "A", 1, {"velké a"}},
      {"an accented capital", Cp("Ř"), 1, {Cp("velké ř")}},
      {"a small letter", "a", 0, {"a"}},
      {"two characters: only the first is named, without a tone", "Aa", 0, {"velké a"}},
      {"a sign", ",", 0, {Cp("čárka")}},
      {"code 0", std::string(1, '\0'), 0, {}},
      {"an empty text", "", 0, {}},
      {"a character whose name is empty", "#", 0, {}},
      {"a character the table does not hold", "?", 0, {}},
  };
  for (const auto& c : cases) {
    tones = 0;
    // The fake engine keeps every text it has spoken, so each case reads only the entries added
    // after this index.
    const std::size_t before = engine.Spoken().size();
    characters.SpeakCharacter(c.text, speech::Role::kEcho);
    std::vector<std::string> spoken;
    for (std::size_t i = before; i < engine.Spoken().size(); ++i)
      spoken.push_back(engine.Spoken()[i].text);
    EXPECT_EQ(tones, c.tones) << c.what;
    EXPECT_EQ(spoken, c.spoken) << c.what;
  }
}

TEST_F(CharacterSpeechTest, TheVoiceEngineSpeaksWhateverTheVoiceAllowedFlagAndIsWaitedFor) {
  // voice_allowed is cleared to show that characters do not check it. The clock then reaches the
  // 300 set through the fixture's SetTiming call.
  speech.Flags().voice_allowed = false;
  characters.SpeakCharacter("a", speech::Role::kEcho);
  ASSERT_EQ(engine.Spoken().size(), 1u);
  EXPECT_EQ(host.NowMs(), 300);  // waited until the name had been spoken
}

TEST_F(CharacterSpeechTest, TheSystemVoiceReadsTheNameAsMarkupWithoutWaiting) {
  // With sapi5 set, the name goes to the system voice instead of the engine, and the clock stays
  // at 0 because nothing waits.
  speech.Flags().sapi5 = true;
  characters.SpeakCharacter(",", speech::Role::kEcho);
  ASSERT_EQ(system_voice.Spoken().size(), 1u);
  EXPECT_EQ(system_voice.Spoken()[0].flags, 9);
  EXPECT_EQ(host.NowMs(), 0);
}

TEST_F(CharacterSpeechTest, NothingWhileNoEngineIsReady) {
  speech.Flags().engine_ready = false;
  characters.SpeakCharacter("A", speech::Role::kEcho);
  EXPECT_EQ(tones, 0);
  EXPECT_TRUE(engine.Spoken().empty());
}

TEST_F(CharacterSpeechTest, TheSpeechLogShowsTheNameThatWasSpoken) {
  testing_support::TempDir dir;
  speech::SpeechLog log(dir.File("speech.log"), host);
  // A separate dispatcher that logs. Its line holds the clock time (0), the call's name and the
  // spoken name in UTF-8, although the table holds the name in Cp's single-byte form.
  speech::SpeechDispatcher logged{host, &engine, nullptr, &log};
  logged.Flags().engine_ready = true;
  speech::CharacterSpeech echo{logged, names, [] {}};
  echo.SpeakCharacter(",", speech::Role::kEcho);
  EXPECT_EQ(testing_support::ReadFile(dir.File("speech.log")), "0\tSpeakCharacter\tčárka\n");
}

}  // namespace
