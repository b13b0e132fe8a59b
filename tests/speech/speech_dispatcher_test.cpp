// The dispatcher's choice of engine and its waits, over recording fakes in
// virtual time.
#include "speech/speech_dispatcher.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "tests/support/cp.h"
#include "tests/support/fake_engines.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::FakeHost;

// Each test gets a fresh FakeHost whose clock moves only while something waits or is slept on, a
// dispatcher with no other collaborators, and two fake engines that record what they were given
// and report back to that same dispatcher.
class SpeechDispatcherTest : public ::testing::Test {
 protected:
  // Engine audio runs from 0 ms to 500 ms and a system-voice stream lasts 500 ms, so a wait that
  // runs to the natural end leaves NowMs() at 500.
  SpeechDispatcherTest() {
    voice_engine.SetTiming(0, 500);
    system_voice.SetDuration(500);
  }

  // The system voice is chosen by sapi5; engine_ready is set too, as every speaking test here does
  // before it speaks.
  void UseSystemVoice() { speech.Flags().sapi5 = speech.Flags().engine_ready = true; }
  void UseVoiceEngine(bool voice_allowed) {
    speech.Flags().voice_allowed = voice_allowed;
    speech.Flags().engine_ready = true;
  }

  FakeHost host;
  // Members are built in declaration order, so host exists before the dispatcher, and both exist
  // before the fakes that are handed references to them.
  speech::SpeechDispatcher speech{host, nullptr, nullptr, nullptr};
  testing_support::FakeVoiceEngine voice_engine{host, speech};
  testing_support::FakeSystemVoice system_voice{host, speech};

  // The engines are attached after construction; tests that need a missing or local engine call
  // the same setter again.
  void SetUp() override {
    speech.SetVoiceEngine(&voice_engine);
    speech.SetSystemVoice(&system_voice);
  }
};

TEST_F(SpeechDispatcherTest, SystemVoiceSpeaksAsynchronouslyAndTheWaitLastsUntilTheStreamEnds) {
  UseSystemVoice();
  speech.SpeakAndWait("ahoj");
  ASSERT_EQ(system_voice.Spoken().size(), 1u);
  EXPECT_EQ(system_voice.Spoken()[0].flags, 1);
  // A clock at 500 shows the wait lasted until the fake's stream ended, not only until the system
  // voice accepted the text.
  EXPECT_EQ(host.NowMs(), 500);
  // The stream's end clears sapi5_stream, and the wait watches that flag.
  EXPECT_FALSE(speech.Flags().sapi5_stream);
  EXPECT_TRUE(voice_engine.Spoken().empty());
}

TEST_F(SpeechDispatcherTest, SystemVoiceEmptyTextIsNotSpokenByTheWaitButIsByAsync) {
  UseSystemVoice();
  // An empty text makes SpeakAndWait return without calling the system voice, yet SpeakAsync below
  // still passes it on.
  speech.SpeakAndWait("");
  EXPECT_TRUE(system_voice.Spoken().empty());
  EXPECT_FALSE(speech.Flags().sapi5_stream);
  speech.SpeakAsync("", speech::Role::kNote);
  ASSERT_EQ(system_voice.Spoken().size(), 1u);
  EXPECT_EQ(system_voice.Spoken()[0].text, "");
  EXPECT_EQ(system_voice.Spoken()[0].flags, 1);
}

TEST_F(SpeechDispatcherTest, SystemVoiceWorksWhateverTheVoiceAllowedFlagSays) {
  UseSystemVoice();
  speech.Flags().voice_allowed = false;
  speech.SpeakAndWait("a");
  speech.SpeakAsync("b", speech::Role::kNote);
  // StopSpeech reaches the system voice as a third call, with an empty text.
  speech.StopSpeech();
  ASSERT_EQ(system_voice.Spoken().size(), 3u);
  EXPECT_EQ(system_voice.Spoken()[2].text, "");
  EXPECT_EQ(system_voice.Spoken()[2].flags, 2);  // purge
}

TEST_F(SpeechDispatcherTest, AKeysStopSpeechEndsTheSystemVoiceWait) {
  UseSystemVoice();
  // The stop is scheduled at virtual 120 ms, inside the 500 ms stream, so the wait must end there
  // rather than at 500.
  host.At(120, [&] { speech.StopSpeech(); });
  speech.SpeakAndWait(testing_support::Cp("dlouhý text"));
  EXPECT_EQ(host.NowMs(), 120);
  EXPECT_FALSE(speech.Flags().sapi5_stream);
}

TEST_F(SpeechDispatcherTest, MissingSystemVoiceRaisesTheConnectionErrorAtEachCall) {
  speech.SetSystemVoice(nullptr);
  UseSystemVoice();
  // With no system voice attached, SpeakAndWait, SpeakAsync and StopSpeech each throw base::Error,
  // and the failed wait does not leave the stream flag set.
  EXPECT_THROW(speech.SpeakAndWait("a"), base::Error);
  EXPECT_FALSE(speech.Flags().sapi5_stream);  // no stream will end it
  EXPECT_THROW(speech.SpeakAsync("a", speech::Role::kNote), base::Error);
  EXPECT_THROW(speech.StopSpeech(), base::Error);
}

TEST_F(SpeechDispatcherTest, VoiceEngineWaitLastsFromAudioStartToAudioStop) {
  UseVoiceEngine(true);
  speech.SpeakAndWait("ahoj");
  ASSERT_EQ(voice_engine.Spoken().size(), 1u);
  // With start 0 and stop 500, the wait spans the whole audio, and its end clears sapi4_audio.
  EXPECT_EQ(host.NowMs(), 500);
  EXPECT_FALSE(speech.Flags().sapi4_audio);
}

TEST_F(SpeechDispatcherTest, VoiceEngineWaitEndsAfterOnePassWhenAudioNeverStarted) {
  UseVoiceEngine(true);
  voice_engine.SetTiming(-1, 500);  // audio never starts
  speech.SpeakAndWait("ahoj");
  EXPECT_EQ(voice_engine.Spoken().size(), 1u);
  // The clock never moved: the wait gave up after one pass instead of waiting for an audio start
  // that never comes.
  EXPECT_EQ(host.ProcessPendingCalls(), 1);
  EXPECT_EQ(host.NowMs(), 0);
}

TEST_F(SpeechDispatcherTest, VoiceEngineWaitEndsAfterOnePassWhenAudioStartsLater) {
  UseVoiceEngine(true);
  // Audio that would start at 50 ms has not started during the first pass, so the wait returns at
  // 0 ms, just as when audio never starts.
  voice_engine.SetTiming(50, 500);
  speech.SpeakAndWait("ahoj");
  EXPECT_EQ(host.NowMs(), 0);  // the text stays queued and is spoken later
  EXPECT_EQ(voice_engine.Spoken().size(), 1u);
}

// Each case builds its own host, dispatcher and engine so no flag or record carries over; the
// cases are voice not allowed, no voice selected, and empty text.
TEST_F(SpeechDispatcherTest, VoiceEngineIsSilentWhenNotAllowedOrNoVoiceOrEmptyText) {
  const struct {
    bool allowed;
    bool selected;
    std::string text;
  } cases[] = {{false, true, "a"}, {true, false, "a"}, {true, true, ""}};
  for (const auto& c : cases) {
    FakeHost fresh_host;
    speech::SpeechDispatcher fresh{fresh_host, nullptr, nullptr, nullptr};
    testing_support::FakeVoiceEngine engine{fresh_host, fresh};
    engine.SetSelected(c.selected);
    fresh.SetVoiceEngine(&engine);
    fresh.Flags().voice_allowed = c.allowed;
    fresh.Flags().engine_ready = true;
    fresh.SpeakAndWait(c.text);
    fresh.SpeakAsync(c.text, speech::Role::kNote);
    EXPECT_TRUE(engine.Spoken().empty()) << c.allowed << c.selected << c.text;
  }
  // With no voice engine at all nothing is spoken either.
  speech.SetVoiceEngine(nullptr);
  UseVoiceEngine(true);
  // There is no expectation here: the test passes only if none of these calls throws with no voice
  // engine, unlike a missing system voice.
  speech.SpeakAndWait("a");
  speech.SpeakAsync("a", speech::Role::kNote);
  speech.StopSpeech();
}

TEST_F(SpeechDispatcherTest, VoiceEngineSpeakAsyncQueuesAndReturnsAtOnce) {
  UseVoiceEngine(true);
  speech.SpeakAsync("jedna", speech::Role::kNote);
  speech.SpeakAsync("dva", speech::Role::kNote);
  EXPECT_EQ(host.NowMs(), 0);
  EXPECT_EQ(voice_engine.Spoken().size(), 2u);
  // Waits() staying 0 shows SpeakAsync never asked the host to wait.
  EXPECT_EQ(host.Waits(), 0);
}

// Resetting the engine takes both sapi4_audio and engine_ready; either flag alone leaves Resets()
// at 0.
TEST_F(SpeechDispatcherTest, StopSpeechResetsTheVoiceEngineOnlyWhileItPlaysAndIsReady) {
  UseVoiceEngine(true);
  speech.StopSpeech();  // no audio: no engine call
  EXPECT_EQ(voice_engine.Resets(), 0);

  // Setting sapi4_audio by hand makes the dispatcher treat the engine as playing.
  speech.Flags().sapi4_audio = true;
  speech.Flags().engine_ready = false;
  speech.StopSpeech();  // not ready: no engine call
  EXPECT_EQ(voice_engine.Resets(), 0);

  speech.Flags().engine_ready = true;
  speech.StopSpeech();
  EXPECT_EQ(voice_engine.Resets(), 1);
}

TEST_F(SpeechDispatcherTest, AKeysStopSpeechEndsTheVoiceEngineWait) {
  UseVoiceEngine(true);
  // A stop at 200 ms ends the 500 ms wait there, resets the engine exactly once and clears the
  // audio flag.
  host.At(200, [&] { speech.StopSpeech(); });
  speech.SpeakAndWait(testing_support::Cp("dlouhý text"));
  EXPECT_EQ(host.NowMs(), 200);
  EXPECT_EQ(voice_engine.Resets(), 1);
  EXPECT_FALSE(speech.Flags().sapi4_audio);
}

// At 100 ms the handler stops the outer text and starts one lasting 500 ms, so the inner wait ends
// at 100 + 500 = 600; the outer wait, whose text was stopped, returns at the same instant once the
// inner one returns.
TEST_F(SpeechDispatcherTest, ASpeechWaitNestedInsideAnotherEndsFirst) {
  UseVoiceEngine(true);
  std::vector<std::int64_t> ends;
  host.At(100, [&] {
    // A key handler that speaks again while PRINT waits.
    speech.StopSpeech();
    speech.SpeakAndWait(testing_support::Cp("klávesa"));
    ends.push_back(host.NowMs());
  });
  speech.SpeakAndWait(testing_support::Cp("výsledek"));
  ends.push_back(host.NowMs());
  EXPECT_EQ(ends, (std::vector<std::int64_t>{600, 600}));
}

// A system voice that fails hands over to the voice engine through the
// handler, once, and the text that failed is heard all the same.
TEST_F(SpeechDispatcherTest, ALostSystemVoiceHandsEachKindOfSpeechToTheVoiceEngine) {
  // Each case fails the system voice on first use; the handler moves speech to the voice engine by
  // clearing sapi5 and allowing voice, so a second call must not report the loss again.
  const struct {
    const char* what;
    std::function<void()> speak;
    std::size_t engine_texts;  // what the voice engine was given
  } cases[] = {
      {"SpeakAndWait", [&] { speech.SpeakAndWait("a"); }, 1},
      {"SpeakAsync", [&] { speech.SpeakAsync("a", speech::Role::kNote); }, 1},
      {"StopSpeech", [&] { speech.StopSpeech(); }, 0},
  };
  for (const auto& c : cases) {
    // Each pass registers a new engine and a new handler in place of the previous ones, so counts
    // start at zero, and UseSystemVoice chooses the unreachable system voice once more.
    testing_support::FakeVoiceEngine engine{host, speech};
    speech.SetVoiceEngine(&engine);
    UseSystemVoice();
    speech.Flags().voice_allowed = false;
    system_voice.SetReachable(false);
    int handled = 0;
    speech.OnSystemVoiceLost([&] {
      ++handled;
      speech.Flags().sapi5 = false;
      speech.Flags().voice_allowed = true;
    });
    c.speak();
    EXPECT_EQ(handled, 1) << c.what;
    EXPECT_EQ(engine.Spoken().size(), c.engine_texts) << c.what;
    EXPECT_FALSE(speech.Flags().sapi5_stream) << c.what;
    c.speak();  // from now on the voice engine speaks without asking the system voice
    EXPECT_EQ(handled, 1) << c.what;
  }
}

TEST_F(SpeechDispatcherTest, ALostSystemVoiceThatNothingReplacesIsStillAnError) {
  UseSystemVoice();
  system_voice.SetReachable(false);
  // A handler that changes nothing leaves sapi5 set, so the failure still surfaces as base::Error.
  speech.OnSystemVoiceLost([] {});  // leaves the system voice chosen
  EXPECT_THROW(speech.SpeakAndWait("a"), base::Error);
  EXPECT_FALSE(speech.Flags().sapi5_stream);
}

TEST_F(SpeechDispatcherTest, ConnectingTheSystemVoiceReportsWhetherItCanBeReached) {
  // Unlike speaking, connecting reports failure as false, both for an unreachable voice and for
  // none at all.
  EXPECT_TRUE(speech.ConnectSystemVoice());
  system_voice.SetReachable(false);
  EXPECT_FALSE(speech.ConnectSystemVoice());
  speech.SetSystemVoice(nullptr);
  EXPECT_FALSE(speech.ConnectSystemVoice());
}

// A message box's text goes to whichever voice works, whatever the
// voice-allowed flag says; false when none can take it.
TEST_F(SpeechDispatcherTest, AMessageIsSpokenByTheVoiceThatWorks) {
  enum Taker { kSystem, kEngine, kNobody };
  const struct {
    const char* what;
    bool sapi5, reachable, engine, selected;
    Taker taker;
  } cases[] = {
      {"system voice chosen", true, true, true, true, kSystem},
      {"system voice gone", true, false, true, true, kEngine},
      {"voice engine, voice not allowed", false, true, true, true, kEngine},
      {"voice engine before any voice was selected", false, true, true, false, kEngine},
      {"no voice at all", false, true, false, false, kNobody},
      {"system voice gone and no engine", true, false, false, false, kNobody},
  };
  // Every case sets voice_allowed to false, showing that SpeakMessage ignores it; an unreachable
  // system voice falls through to the engine, and with no engine nothing is heard.
  for (const auto& c : cases) {
    FakeHost here;
    speech::SpeechDispatcher dispatcher{here, nullptr, nullptr, nullptr};
    testing_support::FakeVoiceEngine engine{here, dispatcher};
    testing_support::FakeSystemVoice system{here, dispatcher};
    engine.SetSelected(c.selected);
    system.SetReachable(c.reachable);
    if (c.engine) dispatcher.SetVoiceEngine(&engine);
    dispatcher.SetSystemVoice(&system);
    dispatcher.Flags().sapi5 = c.sapi5;
    dispatcher.Flags().voice_allowed = false;
    const bool heard = dispatcher.SpeakMessage("pozor");
    EXPECT_EQ(heard, c.taker != kNobody) << c.what;
    EXPECT_EQ(!system.Spoken().empty(), c.taker == kSystem) << c.what;
    EXPECT_EQ(!engine.Spoken().empty(), c.taker == kEngine) << c.what;
    if (c.taker == kSystem) {
      EXPECT_EQ(system.Spoken()[0].flags, 3) << c.what;  // async, purge
    }
    if (c.taker == kEngine && !c.selected) {
      // An engine with no voice selected is given voice 0 before it speaks the message.
      EXPECT_EQ(engine.selected_voice, 0) << c.what;
    }
  }
}

TEST_F(SpeechDispatcherTest, WaitingForAMessageEndsWhenItHasBeenHeardOrAtTheLimit) {
  // No flags are set and no voice is selected, yet the message still reaches the engine.
  voice_engine.SetSelected(false);
  speech.SpeakMessage("pozor");
  speech.WaitUntilQuiet(10000);
  EXPECT_EQ(host.NowMs(), 500);  // the message's length
  voice_engine.SetTiming(0, 60000);
  speech.SpeakMessage("dlouhá zpráva");
  speech.WaitUntilQuiet(10000);
  // The first message ends at its 500 ms length; the second would run 60000 ms, so the wait stops
  // at its limit: 500 + 10000 = 10500.
  EXPECT_EQ(host.NowMs(), 10500);
}

}  // namespace

namespace {

// A single & before a character is dropped and && becomes &; "&&&Zvuky" yields "&" from the pair
// and drops the third before Z, while an & before a space, a line break or the end is kept as it
// is.
TEST(AccessKeyMarkTest, EnginesGetCaptionsWithoutTheMark) {
  const struct {
    const char* caption;
    const char* spoken;
  } cases[] = {
      {"&Hlasy", "Hlasy"},
      {"&Ok", "Ok"},
      {"Ukon\xe8it &program", "Ukon\xe8it program"},
      {"Tom && Jerry", "Tom & Jerry"},
      {"&&&Zvuky", "&Zvuky"},
      {"a & b", "a & b"},
      {"konec &", "konec &"},
      {"&", "&"},
      {"&\n", "&\n"},
      {"", ""},
      {"bez zna\xe8ky", "bez zna\xe8ky"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(speech::WithoutAccessKeyMarks(c.caption), c.spoken) << c.caption;
  }
}

// The first three calls go to the voice engine because sapi5 is unset; once sapi5 is set, the last
// two go to the system voice.
TEST_F(SpeechDispatcherTest, EveryEngineHearsTheCaptionWithoutItsMarkWhileTheLogKeepsIt) {
  testing_support::TempDir dir;
  speech::SpeechLog log(dir.File("speech.log"), host);
  speech::SpeechDispatcher logged{host, nullptr, nullptr, &log};
  testing_support::FakeVoiceEngine engine{host, logged};
  testing_support::FakeSystemVoice system{host, logged};
  logged.SetVoiceEngine(&engine);
  logged.SetSystemVoice(&system);
  logged.Flags().voice_allowed = logged.Flags().engine_ready = true;
  logged.SpeakAndWait("&Hlasy");
  logged.SpeakAsync("&Ok", speech::Role::kNote);
  logged.SpeakMessage("Zvuky && hudba");
  logged.Flags().sapi5 = true;
  logged.SpeakAndWait("&Rychlost");
  logged.SpeakCharacterName("&", speech::Role::kEcho);
  ASSERT_EQ(engine.Spoken().size(), 3u);
  EXPECT_EQ(engine.Spoken()[0].text, "Hlasy");
  EXPECT_EQ(engine.Spoken()[1].text, "Ok");
  EXPECT_EQ(engine.Spoken()[2].text, "Zvuky & hudba");
  ASSERT_EQ(system.Spoken().size(), 2u);
  EXPECT_EQ(system.Spoken()[0].text, "Rychlost");
  EXPECT_EQ(system.Spoken()[1].text, "&");  // a character's name is read as it is
  const std::string written = testing_support::ReadFile(dir.File("speech.log"));
  // The log keeps each caption as the program gave it, marks included.
  for (const char* kept : {"&Hlasy", "&Ok", "Zvuky && hudba", "&Rychlost"}) {
    EXPECT_NE(written.find(kept), std::string::npos) << kept;
  }
}

}  // namespace

// While a screen reader listens, what it says itself is left to it, and the
// program's text and own words go through the system voice (the speech
// server the screen reader speaks through), whichever voice the user chose;
// the waits hold as before. Without one, nothing changes.
TEST(SpeechBesideAScreenReader, EchoIsLeftToItAndTheRestGoesThroughItsServer) {
  const struct {
    speech::Role role;
    const char* heard_by;  // "system", "engine" or "nobody"
  } cases[] = {
      {speech::Role::kProgram, "system"},
      {speech::Role::kNote, "system"},
      {speech::Role::kEcho, "nobody"},
  };
  for (bool listening : {true, false}) {
    for (const auto& c : cases) {
      FakeHost host;
      testing_support::TempDir dir;
      // This log is stamped by a real clock rather than the fake host, and only its text fields
      // are checked.
      base::SteadyClock clock;
      speech::SpeechLog log(dir.File("speech.log"), clock);
      speech::SpeechDispatcher speech{host, nullptr, nullptr, &log};
      testing_support::FakeVoiceEngine engine{host, speech};
      testing_support::FakeSystemVoice system{host, speech};
      engine.SetTiming(0, 300);
      system.SetDuration(400);
      speech.SetVoiceEngine(&engine);
      speech.SetSystemVoice(&system);
      speech.Flags().voice_allowed = speech.Flags().engine_ready = true;
      engine.SetSelected(true);
      speech.SetScreenReader(listening);
      speech.SpeakAndWait("ahoj", c.role);
      // Without a screen reader every role goes to the voice engine, because sapi5 is never set.
      const std::string heard_by = !listening ? "engine" : c.heard_by;
      EXPECT_EQ(system.Spoken().size(), heard_by == "system" ? 1u : 0u) << listening;
      EXPECT_EQ(engine.Spoken().size(), heard_by == "engine" ? 1u : 0u) << listening;
      // The expected times are the fakes' lengths: 400 ms for the system voice, 300 ms for the
      // engine, and 0 ms when nothing speaks.
      EXPECT_EQ(host.NowMs(), heard_by == "system" ? 400 : heard_by == "engine" ? 300 : 0);
      const std::string logged = testing_support::ReadFile(dir.File("speech.log"));
      // Only speech left to the screen reader is logged under the ScreenReader name.
      EXPECT_EQ(logged.find("\tScreenReader\tahoj") != std::string::npos, heard_by == "nobody");
    }
  }
}

// The screen reader's server lost: the voice engine speaks from then on and
// the handler says so; the text that was waiting is said by the engine.
TEST(SpeechBesideAScreenReader, ALostServerHandsOverToTheVoiceEngine) {
  FakeHost host;
  speech::SpeechDispatcher speech{host, nullptr, nullptr, nullptr};
  testing_support::FakeVoiceEngine engine{host, speech};
  testing_support::FakeSystemVoice system{host, speech};
  speech.SetVoiceEngine(&engine);
  speech.SetSystemVoice(&system);
  speech.Flags().voice_allowed = speech.Flags().engine_ready = true;
  engine.SetSelected(true);
  int told = 0;
  speech.OnSystemVoiceLost([&] { ++told; });
  speech.SetScreenReader(true);
  // The loss is reported 100 ms into the first wait, after the system voice has already taken the
  // first text.
  host.After(100, [&] { speech.SystemVoiceLost(); });
  speech.SpeakAndWait("první");
  speech.SpeakAndWait("druhá");
  EXPECT_EQ(told, 1);
  ASSERT_EQ(system.Spoken().size(), 1u);
  ASSERT_EQ(engine.Spoken().size(), 2u);
  EXPECT_EQ(engine.Spoken()[0].text, "první");  // said again
  EXPECT_EQ(engine.Spoken()[1].text, "druhá");
}

// Each text is spoken in its own language, by either engine: the program's
// texts and numbers in Czech (a decimal comma, as the Czech voice reads it),
// the program's own words and the key names in the interface's language
// (an English voice is given a decimal point). The system voice is told a
// language only when it changes.
TEST(SpeechLanguages, EveryTextInItsOwnLanguageWithItsOwnNumberWords) {
  for (const bool system_voice : {false, true}) {
    FakeHost host;
    speech::SpeechDispatcher speech{host, nullptr, nullptr, nullptr};
    testing_support::FakeVoiceEngine engine{host, speech};
    testing_support::FakeSystemVoice system{host, speech};
    speech.SetVoiceEngine(&engine);
    speech.SetSystemVoice(&system);
    speech.Flags().voice_allowed = speech.Flags().engine_ready = true;
    speech.Flags().sapi5 = system_voice;
    // Every call after this is spoken with a language attached, which the loop below checks for
    // both engines.
    speech.SetLanguages(1000, 2000);
    speech.SpeakAndWait("objem je 19,6349540849362");
    // This note is spoken in the interface's language, so its decimal comma becomes a point.
    speech.SpeakAsync("2,5", speech::Role::kNote);
    speech.SpeakCharacterName("comma", speech::Role::kEcho);
    speech.SpeakAndWait("obsah je 25");
    const auto& spoken = system_voice ? system.Spoken() : engine.Spoken();
    const struct {
      const char* text;
      const char* language;
    } expected[] = {{"objem je 19,6349540849362", "cs"},
                    {"2.5", "en"},
                    {"comma", "en"},
                    {"obsah je 25", "cs"}};
    ASSERT_EQ(spoken.size(), std::size(expected)) << system_voice;
    for (std::size_t i = 0; i < spoken.size(); ++i) {
      EXPECT_EQ(spoken[i].text, expected[i].text) << system_voice << " " << i;
      EXPECT_EQ(spoken[i].language, expected[i].language) << system_voice << " " << i;
    }
  }
}
