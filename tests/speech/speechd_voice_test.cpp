// The system voice against a real speech-dispatcher server of the test's own:
// begin and end of a text, cancel for a purge, SSML; and the GUI thread never
// waits for the server: a server that is stopped, that never answers, that
// dies during a text, or that is not running is given up, and the program is
// told, while every call returns at once.
#include "speech/speechd/speechd_voice.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <filesystem>

#include "base/error.h"
#include "base/qt/qt_host.h"
#include "speech/speech_dispatcher.h"
#include "tests/support/core_application.h"
#include "tests/support/private_speechd.h"
#include "tests/support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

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
  void SystemVoiceLost() override {
    events.push_back("lost");
    speech_.SystemVoiceLost();
  }
  bool Lost() const { return std::find(events.begin(), events.end(), "lost") != events.end(); }
  std::vector<std::string> events;

 private:
  speech::SpeechDispatcher& speech_;
};

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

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
    const auto start = Clock::now();
    speech.SpeakAndWait(text);
    return SecondsSince(start);
  }
  // Runs the event loop until the voice is given up, or 10 s have passed (a
  // guard against a test that would otherwise hang).
  void WaitUntilLost() {
    bool timed_out = false;
    QTimer::singleShot(10000, [&] { timed_out = true; });
    host.WaitUntil([&] { return recorder.Lost() || timed_out; });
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
  EXPECT_FALSE(recorder.Lost());
}

TEST_F(SpeechdVoiceTest, APurgeCancelsWhatIsSpeaking) {
  ASSERT_TRUE(server.Ready());
  QTimer::singleShot(0, [&] { speech.StopSpeech(); });  // a key pressed during the wait
  SecondsToSpeak(std::string(400, 'a') + " konec");
  EXPECT_EQ(recorder.events.back(), "end");
  EXPECT_FALSE(speech.Flags().sapi5_stream);
  EXPECT_FALSE(recorder.Lost());
}

// A stopped server (as a deadlocked one) answers nothing: the calls still
// return at once, and the service is given up after 2 s without an answer.
TEST_F(SpeechdVoiceTest, AStoppedServerIsGivenUpWhileEveryCallReturnsAtOnce) {
  ASSERT_TRUE(server.Ready());
  SecondsToSpeak("ahoj");  // connected and answering
  server.Stop();
  const auto start = Clock::now();
  voice.Speak("dobrý den", speech::SystemVoice::kAsync);
  voice.Speak("", speech::SystemVoice::kPurge);  // what every key in the main window does
  voice.Speak("znovu", speech::SystemVoice::kAsync);
  EXPECT_LT(SecondsSince(start), 0.5) << "a call waited for the stopped server";
  WaitUntilLost();
  server.Continue();
  ASSERT_TRUE(recorder.Lost());
  EXPECT_GE(SecondsSince(start), 1.5);  // given the limit, not given up at the first delay
  EXPECT_FALSE(speech.Flags().sapi5_stream);
  EXPECT_THROW(voice.Speak("potom", speech::SystemVoice::kAsync), base::Error);
}

// A server that dies during a text is given up as its socket closes; the wait
// for the text ends then.
class BrokenAudioSpeechd : public SpeechdVoiceTest {
 protected:
  BrokenAudioSpeechd() : SpeechdVoiceTest("AudioOutputMethod \"pulse\"") {}
};

TEST_F(BrokenAudioSpeechd, AnEndThatNeverComesDoesNotHangTheWait) {
  ASSERT_TRUE(server.Ready());
  EXPECT_LT(SecondsToSpeak("ahoj"), 8);
  EXPECT_EQ(recorder.events.back(), "end");
}

TEST_F(BrokenAudioSpeechd, AServerKilledDuringATextIsGivenUpAtOnce) {
  ASSERT_TRUE(server.Ready());
  Clock::time_point killed;
  QTimer::singleShot(300, [&] {
    server.Kill();
    killed = Clock::now();
  });
  SecondsToSpeak("dobrý den, toto je dlouhá věta, která se nedořekne");
  ASSERT_TRUE(recorder.Lost());
  EXPECT_LT(SecondsSince(killed), 1.5);  // not the 3 s + 150 ms a byte of the text's timer
  EXPECT_THROW(voice.Speak("znovu", speech::SystemVoice::kAsync), base::Error);
}

// No server runs: the voice is given up, and none is started for it.
TEST(SpeechdVoiceWithoutServer, NoServerIsStartedAndTheVoiceIsGivenUp) {
  testing_support::EnsureCoreApplication();
  testing_support::TempDir dir;
  const std::string marker = dir.File("started");
  const std::string fake_server = dir.File("speech-dispatcher");
  testing_support::WriteFile(fake_server, "#!/bin/sh\ntouch '" + marker + "'\n");
  std::filesystem::permissions(fake_server, std::filesystem::perms::owner_all);
  ::setenv("SPEECHD_CMD", fake_server.c_str(), 1);
  ::setenv("SPEECHD_ADDRESS", ("unix_socket:" + dir.File("none.sock")).c_str(), 1);
  base::QtHost host;
  speech::SpeechDispatcher speech{host, nullptr, nullptr, nullptr};
  Recorder recorder{speech};
  speech::SpeechdVoice voice{host, recorder};
  voice.Connect();
  bool timed_out = false;
  QTimer::singleShot(10000, [&] { timed_out = true; });
  host.WaitUntil([&] { return recorder.Lost() || timed_out; });
  EXPECT_TRUE(recorder.Lost());
  EXPECT_FALSE(std::filesystem::exists(marker)) << "a server was started";
  ::unsetenv("SPEECHD_CMD");
}

// A socket that takes the connection and never answers (a server hung before
// its first word): given up after the limit; the GUI thread never waited.
TEST(SpeechdVoiceWithoutServer, AServerThatNeverAnswersIsGivenUp) {
  testing_support::EnsureCoreApplication();
  testing_support::TempDir dir;
  const std::string path = dir.File("mute.sock");
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, sizeof(address.sun_path) - 1);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ASSERT_EQ(::listen(listener, 4), 0);  // connections wait in the backlog, unanswered
  ::setenv("SPEECHD_ADDRESS", ("unix_socket:" + path).c_str(), 1);
  base::QtHost host;
  speech::SpeechDispatcher speech{host, nullptr, nullptr, nullptr};
  Recorder recorder{speech};
  speech::SpeechdVoice voice{host, recorder};
  speech.SetSystemVoice(&voice);
  speech.Flags().sapi5 = true;
  const auto start = Clock::now();
  speech.SpeakAndWait("ahoj");  // ends when the voice is given up
  EXPECT_TRUE(recorder.Lost());
  EXPECT_LT(SecondsSince(start), 8);
  ::close(listener);
}

}  // namespace
