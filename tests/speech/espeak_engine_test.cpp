// The eSpeak NG engine for real: Czech synthesised on its thread, played
// through OpenAL's loopback output at real-time pace, the audio start and stop
// reported on the GUI thread, resets and control tags heard in the samples.
#include "speech/espeak/espeak_engine.h"

#include <gtest/gtest.h>

#include "tests/support/core_application.h"

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <cmath>
#include <mutex>

#include "base/qt/qt_host.h"
#include "sound/openal/openal_device.h"
#include "speech/speech_dispatcher.h"
#include "tests/support/cp.h"

namespace {

// Records the engine's notifications and keeps the dispatcher's flags.
class Recorder : public speech::SpeechEvents {
 public:
  explicit Recorder(speech::SpeechDispatcher& speech) : speech_(speech) {}
  void AudioStarted() override {
    events.push_back("start");
    speech_.AudioStarted();
  }
  void AudioStopped() override {
    events.push_back("stop");
    speech_.AudioStopped();
  }
  void StreamStarted() override {}
  void StreamEnded() override {}
  void SystemVoiceLost() override {}
  std::vector<std::string> events;

 private:
  speech::SpeechDispatcher& speech_;
};

class EspeakEngineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing_support::EnsureCoreApplication(); }

  EspeakEngineTest() {
    sound::OpenAlOptions options;
    options.loopback = true;
    options.on_rendered = [this](const std::int16_t* samples, int frames) {
      std::lock_guard lock(heard_mutex);
      for (int i = 0; i < frames; ++i) heard.push_back(samples[2 * i]);
    };
    output = sound::OpenAlDevice::Open(options);
    engine = std::make_unique<speech::EspeakEngine>(
        host, recorder, [this](int rate) { return output->CreateStream(rate); });
    speech.SetVoiceEngine(engine.get());
    speech.Flags().voice_allowed = true;
    engine->SelectVoice(0);  // Czech comes first
  }
  ~EspeakEngineTest() override {
    engine.reset();
    output.reset();
  }

  // Speaks and measures what was heard meanwhile: samples above the noise.
  std::vector<std::int16_t> SpeakAndHear(const std::string& text) {
    {
      std::lock_guard lock(heard_mutex);
      heard.clear();
    }
    speech.SpeakAndWait(text);
    std::lock_guard lock(heard_mutex);
    return heard;
  }
  static double Rms(const std::vector<std::int16_t>& samples) {
    double sum = 0;
    for (auto s : samples) sum += double(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / samples.size());
  }
  static std::size_t Voiced(const std::vector<std::int16_t>& samples) {
    return std::count_if(samples.begin(), samples.end(), [](auto s) { return std::abs(s) > 300; });
  }
  static double CrossingsPerSecond(const std::vector<std::int16_t>& samples) {
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
      if ((samples[i - 1] < 0) != (samples[i] < 0) && std::abs(samples[i]) > 200) ++crossings;
    }
    return crossings / (double(samples.size()) / sound::OpenAlDevice::kOutputRate);
  }

  base::QtHost host;
  speech::SpeechDispatcher speech{host, nullptr, nullptr, nullptr};
  Recorder recorder{speech};
  std::shared_ptr<sound::OpenAlDevice> output;
  std::unique_ptr<speech::EspeakEngine> engine;
  std::mutex heard_mutex;
  std::vector<std::int16_t> heard;
};

TEST_F(EspeakEngineTest, CzechIsSpokenAndTheWaitLastsAsLongAsTheAudio) {
  const auto voices = engine->ListVoices();
  ASSERT_FALSE(voices.empty());
  EXPECT_EQ(voices[0], "Czech");
  EXPECT_EQ(std::set<std::string>(voices.begin(), voices.end()).size(), voices.size());

  const auto start = std::chrono::steady_clock::now();
  const auto samples = SpeakAndHear(testing_support::Cp("obsah čtverce je dvacet pět"));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"start", "stop"}));
  EXPECT_GT(Voiced(samples), 10000u);  // heard, not silence
  EXPECT_GT(seconds, 1.0);            // the wait lasted the speech
  EXPECT_FALSE(speech.Flags().sapi4_audio);
}

TEST_F(EspeakEngineTest, AResetStopsTheAudioAtOnceAndReportsTheStop) {
  bool stopped_in_time = false;
  QTimer::singleShot(400, [&] {
    engine->ResetAudio();
    QTimer::singleShot(60, [&] {
      std::lock_guard lock(heard_mutex);
      heard.clear();  // what comes after the reset and the output's short fade
    });
    QTimer::singleShot(400, [&] { stopped_in_time = !speech.Flags().sapi4_audio; });
  });
  const auto start = std::chrono::steady_clock::now();
  SpeakAndHear(testing_support::Cp(
      "tento program slouží k výpočtu obsahu a obvodu obrazců nebo k výpočtu objemu a povrchu "
      "těles."));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 1.5);  // not the six seconds of the whole sentence
  EXPECT_EQ(recorder.events.back(), "stop");
  QEventLoop settle;
  QTimer::singleShot(500, &settle, &QEventLoop::quit);
  settle.exec();
  std::lock_guard lock(heard_mutex);
  EXPECT_EQ(Voiced(heard), 0u);
}

TEST_F(EspeakEngineTest, TheTagsChangeRatePitchAndVolume) {
  const std::string text = testing_support::Cp("jedna dva tři čtyři pět");
  engine->Inject("\\Spd=80\\");
  const auto slow = SpeakAndHear(text);
  engine->Inject("\\Spd=400\\");
  const auto fast = SpeakAndHear(text);
  EXPECT_GT(Voiced(slow), 2 * Voiced(fast));

  engine->Inject("\\Pit=0\\");
  const auto low = SpeakAndHear(text);
  engine->Inject("\\Pit=99\\");
  const auto high = SpeakAndHear(text);
  EXPECT_GT(CrossingsPerSecond(high), 1.2 * CrossingsPerSecond(low));

  engine->Inject("\\Vol=65280\\");
  const auto loud = SpeakAndHear(text);
  engine->Inject("\\Vol=16384\\");
  const auto quiet = SpeakAndHear(text);
  EXPECT_GT(Rms(loud), 2.5 * Rms(quiet));
  EXPECT_EQ(engine->Volume()->current >> 8, 64u);
}

// A stream that never reports the end of its audio.
class EndlessStream : public sound::AudioStream {
 public:
  void Queue(const std::int16_t*, std::size_t) override {}
  void Reset() override {}
  bool Playing() override { return true; }
};

TEST_F(EspeakEngineTest, AudioThatNeverEndsDoesNotHangTheWait) {
  engine.reset();
  engine = std::make_unique<speech::EspeakEngine>(
      host, recorder, [](int) { return std::make_unique<EndlessStream>(); });
  speech.SetVoiceEngine(engine.get());
  engine->SelectVoice(0);
  const auto start = std::chrono::steady_clock::now();
  speech.SpeakAndWait("ahoj");
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 8);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"start", "stop"}));
  speech.SpeakAndWait("znovu");  // and the next speech tries again
  EXPECT_EQ(recorder.events.size(), 4u);
}

}  // namespace

namespace {

// A text in another language than the selected voice's is spoken by a voice
// of its language (and the next Czech text by the Czech voice again): the
// English interface's words are not read with Czech phonetics.
TEST_F(EspeakEngineTest, EachTextIsSpokenByAVoiceOfItsLanguage) {
  speech.SetLanguages(1000, 2000);
  const std::string text = "Please retype";
  const auto czech = Voiced(SpeakAndHear(text));  // as the program's text: Czech
  std::vector<std::int16_t> english;
  {
    {
      std::lock_guard lock(heard_mutex);
      heard.clear();
    }
    speech.SpeakAndWait(text, speech::Role::kNote);  // the interface's words: English
    std::lock_guard lock(heard_mutex);
    english = heard;
  }
  const auto czech_again = Voiced(SpeakAndHear(text));
  ASSERT_GT(czech, 0u);
  EXPECT_NEAR(double(czech_again) / czech, 1.0, 0.02) << czech << " then " << czech_again;
  EXPECT_GT(std::abs(double(Voiced(english)) / czech - 1.0), 0.05)
      << "Czech " << czech << ", English " << Voiced(english);
}

}  // namespace
