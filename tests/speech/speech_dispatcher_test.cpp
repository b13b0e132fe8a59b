// The dispatcher's choice of engine and its waits, over recording fakes in
// virtual time.
#include "speech/speech_dispatcher.h"

#include <gtest/gtest.h>

#include "tests/support/cp.h"

#include "base/error.h"
#include "tests/support/fake_engines.h"

namespace {

using testing_support::FakeHost;

class SpeechDispatcherTest : public ::testing::Test {
 protected:
  SpeechDispatcherTest() {
    voice_engine.SetTiming(0, 500);
    system_voice.SetDuration(500);
  }

  void UseSystemVoice() { speech.Flags().sapi5 = speech.Flags().engine_ready = true; }
  void UseVoiceEngine(bool voice_allowed) {
    speech.Flags().voice_allowed = voice_allowed;
    speech.Flags().engine_ready = true;
  }

  FakeHost host;
  speech::SpeechDispatcher speech{host, nullptr, nullptr, nullptr};
  testing_support::FakeVoiceEngine voice_engine{host, speech};
  testing_support::FakeSystemVoice system_voice{host, speech};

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
  EXPECT_EQ(host.NowMs(), 500);
  EXPECT_FALSE(speech.Flags().sapi5_stream);
  EXPECT_TRUE(voice_engine.Spoken().empty());
}

TEST_F(SpeechDispatcherTest, SystemVoiceEmptyTextIsNotSpokenByTheWaitButIsByAsync) {
  UseSystemVoice();
  speech.SpeakAndWait("");
  EXPECT_TRUE(system_voice.Spoken().empty());
  EXPECT_FALSE(speech.Flags().sapi5_stream);
  speech.SpeakAsync("");
  ASSERT_EQ(system_voice.Spoken().size(), 1u);
  EXPECT_EQ(system_voice.Spoken()[0].text, "");
  EXPECT_EQ(system_voice.Spoken()[0].flags, 1);
}

TEST_F(SpeechDispatcherTest, SystemVoiceWorksWhateverTheVoiceAllowedFlagSays) {
  UseSystemVoice();
  speech.Flags().voice_allowed = false;
  speech.SpeakAndWait("a");
  speech.SpeakAsync("b");
  speech.StopSpeech();
  ASSERT_EQ(system_voice.Spoken().size(), 3u);
  EXPECT_EQ(system_voice.Spoken()[2].text, "");
  EXPECT_EQ(system_voice.Spoken()[2].flags, 2);  // purge
}

TEST_F(SpeechDispatcherTest, AKeysStopSpeechEndsTheSystemVoiceWait) {
  UseSystemVoice();
  host.At(120, [&] { speech.StopSpeech(); });
  speech.SpeakAndWait(testing_support::Cp("dlouhý text"));
  EXPECT_EQ(host.NowMs(), 120);
  EXPECT_FALSE(speech.Flags().sapi5_stream);
}

TEST_F(SpeechDispatcherTest, MissingSystemVoiceRaisesTheConnectionErrorAtEachCall) {
  speech.SetSystemVoice(nullptr);
  UseSystemVoice();
  EXPECT_THROW(speech.SpeakAndWait("a"), base::Error);
  EXPECT_FALSE(speech.Flags().sapi5_stream);  // no stream will end it
  EXPECT_THROW(speech.SpeakAsync("a"), base::Error);
  EXPECT_THROW(speech.StopSpeech(), base::Error);
}

TEST_F(SpeechDispatcherTest, VoiceEngineWaitLastsFromAudioStartToAudioStop) {
  UseVoiceEngine(true);
  speech.SpeakAndWait("ahoj");
  ASSERT_EQ(voice_engine.Spoken().size(), 1u);
  EXPECT_EQ(host.NowMs(), 500);
  EXPECT_FALSE(speech.Flags().sapi4_audio);
}

TEST_F(SpeechDispatcherTest, VoiceEngineWaitEndsAfterOnePassWhenAudioNeverStarted) {
  UseVoiceEngine(true);
  voice_engine.SetTiming(-1, 500);  // audio never starts
  speech.SpeakAndWait("ahoj");
  EXPECT_EQ(voice_engine.Spoken().size(), 1u);
  EXPECT_EQ(host.ProcessPendingCalls(), 1);
  EXPECT_EQ(host.NowMs(), 0);
}

TEST_F(SpeechDispatcherTest, VoiceEngineWaitEndsAfterOnePassWhenAudioStartsLater) {
  UseVoiceEngine(true);
  voice_engine.SetTiming(50, 500);
  speech.SpeakAndWait("ahoj");
  EXPECT_EQ(host.NowMs(), 0);  // the text stays queued and is spoken later
  EXPECT_EQ(voice_engine.Spoken().size(), 1u);
}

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
    fresh.SpeakAsync(c.text);
    EXPECT_TRUE(engine.Spoken().empty()) << c.allowed << c.selected << c.text;
  }
  // With no voice engine at all nothing is spoken either.
  speech.SetVoiceEngine(nullptr);
  UseVoiceEngine(true);
  speech.SpeakAndWait("a");
  speech.SpeakAsync("a");
  speech.StopSpeech();
}

TEST_F(SpeechDispatcherTest, VoiceEngineSpeakAsyncQueuesAndReturnsAtOnce) {
  UseVoiceEngine(true);
  speech.SpeakAsync("jedna");
  speech.SpeakAsync("dva");
  EXPECT_EQ(host.NowMs(), 0);
  EXPECT_EQ(voice_engine.Spoken().size(), 2u);
  EXPECT_EQ(host.Waits(), 0);
}

TEST_F(SpeechDispatcherTest, StopSpeechResetsTheVoiceEngineOnlyWhileItPlaysAndIsReady) {
  UseVoiceEngine(true);
  speech.StopSpeech();  // no audio: no engine call
  EXPECT_EQ(voice_engine.Resets(), 0);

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
  host.At(200, [&] { speech.StopSpeech(); });
  speech.SpeakAndWait(testing_support::Cp("dlouhý text"));
  EXPECT_EQ(host.NowMs(), 200);
  EXPECT_EQ(voice_engine.Resets(), 1);
  EXPECT_FALSE(speech.Flags().sapi4_audio);
}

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

}  // namespace
