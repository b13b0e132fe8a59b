// From an arrow key in the screen review window to the first non-silent sample
// of the line it reads, through eSpeak NG and the real-time audio output:
// median and maximum over Down and Up across a screen full of text, for keys
// tapped and for keys held down 100 ms as a finger does. Each line's speech
// is cut off as soon as it is heard.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "base/clock.h"
#include "base/cp1250.h"
#include "base/qt/qt_host.h"
#include "bench/first_sound_probe.h"
#include "input/braille_files.h"
#include "review/ui/review_window.h"
#include "runtime/talvor_commands.h"
#include "sound/openal/openal_device.h"
#include "speech/character_speech.h"
#include "speech/espeak/espeak_engine.h"

namespace {

using Clock = std::chrono::steady_clock;

class ToneTimer : public runtime::ToneTimer {
 public:
  explicit ToneTimer(runtime::TalvorCommands& commands) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [&commands] { commands.TimerTimer(); });
  }
  void Start(int interval_ms) override { timer_.start(interval_ms); }
  void Stop() override { timer_.stop(); }

 private:
  QTimer timer_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  base::SteadyClock clock;
  base::QtHost host;
  speech::SpeechDispatcher speech(host, nullptr, nullptr, nullptr);
  FirstSoundProbe probe(64);
  sound::OpenAlOptions options;
  options.loopback = true;
  options.on_rendered = [&](const std::int16_t* samples, int frames) {
    const bool heard_before = probe.Heard();
    probe.Rendered(samples, frames);
    // Heard: the rest of the line is not needed.
    if (!heard_before && probe.Heard()) host.Post([&] { speech.StopSpeech(); });
  };
  std::shared_ptr<sound::OpenAlDevice> output = sound::OpenAlDevice::Open(options);
  speech::EspeakEngine engine(host, speech, [&](int rate) { return output->CreateStream(rate); });
  speech.SetVoiceEngine(&engine);
  engine.SelectVoice(0);
  speech.Flags().voice_allowed = speech.Flags().engine_ready = true;

  runtime::VirtualScreen screen;
  settings::Settings settings;
  runtime::TalvorCommands commands({screen, speech, host, clock, ',', settings});
  sound::TDXSound device([&] { return sound::ShareDevice(output); });
  sound::TDXWaveList waves;
  waves.SetDXSound(&device);
  device.Initialize();
  waves.Items.LoadFromFile(GEOMETRIE_RUN_DIR "/sounds.dat");
  commands.SetWaveCollection(&waves.Items);
  ToneTimer tone_timer(commands);
  commands.SetToneTimer(&tone_timer);
  for (int row = 0; row < 24; ++row) {
    commands.PlaceText(text::Utf8ToCp1250("řádek " + std::to_string(row + 1) +
                                          ": obsah čtverce je 25 centimetrů čtverečních."));
  }
  speech::SpokenNames names;
  speech::CharacterSpeech characters(speech, names, [] {});
  runtime::MemoryImage memory("bench-ram.dat");
  const int language = 1000;
  review::TForm6 review({speech, characters, commands, memory, language}, nullptr);

  const int rounds = argc > 1 ? std::atoi(argv[1]) : 2;
  std::vector<double> latencies, held_latencies;
  std::function<void()> measure = [&] {
    if (!review.isVisible()) {  // still opening (its chord): look again
      QTimer::singleShot(10, &review, measure);
      return;
    }
    for (int round = 0; round < rounds; ++round) {
      for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
        for (int line = 0; line < 10; ++line) {
          probe.Arm();
          const auto start = Clock::now();
          QTest::keyClick(review.virtualscrmemo, key);  // returns once the speech is cut off
          if (probe.Heard()) latencies.push_back(probe.MsSince(start));
        }
        for (int line = 0; line < 10; ++line) {
          probe.Arm();
          const auto start = Clock::now();
          QTest::keyPress(review.virtualscrmemo, key);
          QTest::qWait(100);  // the finger on the key
          QTest::keyRelease(review.virtualscrmemo, key);
          if (!probe.Heard()) (void)QTest::qWaitFor([&] { return probe.Heard(); }, 2000);
          if (probe.Heard()) held_latencies.push_back(probe.MsSince(start));
        }
      }
    }
    review.reject();
  };
  QTimer::singleShot(0, &review, measure);
  review.OpenScreenReview();
  for (auto* figures : {&latencies, &held_latencies}) {
    std::sort(figures->begin(), figures->end());
    std::printf(
        "arrow key in the screen review (%s) to the first non-silent sample of the line: "
        "median %.1f ms, max %.1f ms (%zu keys)\n",
        figures == &latencies ? "tapped" : "held 100 ms", (*figures)[figures->size() / 2],
        figures->back(), figures->size());
  }
  return 0;
}
