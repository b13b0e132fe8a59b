// The system voice against a real speech-dispatcher server of the test's own:
// begin and end of a text, cancel for a purge, SSML, and no hang when the end
// never comes or the server dies.
#include "speech/speechd/speechd_voice.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>

#include "base/error.h"
#include "base/qt/qt_host.h"
#include "speech/speech_dispatcher.h"
#include "tests/support/core_application.h"
#include "tests/support/private_speechd.h"

namespace {

class Recorder : public speech::SpeechEvents {
 public:
  explicit Recorder(speech::SpeechDispatcher& speech) : speech_(speech) {}
  void AudioStarted() override {}
  void AudioStopped() override {}
  void StreamStarted() override {
    events.push_back("begin");
    speech_.StreamStarted();
  }
  void StreamEnded() override {
    events.push_back("end");
    speech_.StreamEnded();
  }
  std::vector<std::string> events;

 private:
  speech::SpeechDispatcher& speech_;
};

class SpeechdVoiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing_support::EnsureCoreApplication(); }

  explicit SpeechdVoiceTest(const std::string& audio =
                                "AudioOutputMethod \"alsa\"\n"
                                "AudioALSADevice \"null\"")
      : server(audio) {
    speech.SetSystemVoice(&voice);
    speech.Flags().sapi5 = speech.Flags().engine_ready = true;
  }

  double SecondsToSpeak(const std::string& text) {
    const auto start = std::chrono::steady_clock::now();
    speech.SpeakAndWait(text);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  testing_support::PrivateSpeechd server;
  base::QtHost host;
  speech::SpeechDispatcher speech{host, nullptr, nullptr, nullptr};
  Recorder recorder{speech};
  speech::SpeechdVoice voice{host, recorder};
};

TEST_F(SpeechdVoiceTest, ATextBeginsAndEnds) {
  ASSERT_TRUE(server.Ready());
  voice.Connect();
  SecondsToSpeak("ahoj");
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"begin", "end"}));
  EXPECT_FALSE(speech.Flags().sapi5_stream);
}

TEST_F(SpeechdVoiceTest, SsmlMarkupIsAccepted) {
  ASSERT_TRUE(server.Ready());
  voice.Speak("<speak>a <break time=\"50ms\"/> b</speak>",
              speech::SystemVoice::kAsync | speech::SystemVoice::kMarkup);
  speech.Flags().sapi5_stream = true;
  host.WaitUntil([&] { return !speech.Flags().sapi5_stream; });
  EXPECT_EQ(recorder.events.back(), "end");
}

TEST_F(SpeechdVoiceTest, APurgeCancelsWhatIsSpeaking) {
  ASSERT_TRUE(server.Ready());
  QTimer::singleShot(0, [&] { speech.StopSpeech(); });  // a key pressed during the wait
  SecondsToSpeak(std::string(400, 'a') + " konec");
  EXPECT_EQ(recorder.events.back(), "end");
  EXPECT_FALSE(speech.Flags().sapi5_stream);
}

// A server whose audio cannot play begins a text and never ends it.
class BrokenAudioSpeechd : public SpeechdVoiceTest {
 protected:
  BrokenAudioSpeechd() : SpeechdVoiceTest("AudioOutputMethod \"pulse\"") {}
};

TEST_F(BrokenAudioSpeechd, AnEndThatNeverComesDoesNotHangTheWait) {
  ASSERT_TRUE(server.Ready());
  EXPECT_LT(SecondsToSpeak("ahoj"), 8);
  EXPECT_EQ(recorder.events.back(), "end");
}

TEST_F(BrokenAudioSpeechd, AServerKilledDuringATextDoesNotHangTheWait) {
  ASSERT_TRUE(server.Ready());
  QTimer::singleShot(300, [&] { server.Kill(); });
  EXPECT_LT(SecondsToSpeak("dobry den"), 8);
  EXPECT_EQ(recorder.events.back(), "end");
  // No server can come back: the next speech reports the failure, which is
  // what hands the program over to the voice engine.
  ::setenv("SPEECHD_CMD", "/bin/false", 1);
  EXPECT_THROW(voice.Speak("znovu", speech::SystemVoice::kAsync), base::Error);
  ::unsetenv("SPEECHD_CMD");
}

}  // namespace
