// The keys that steer what is heard, through eSpeak NG and the real-time
// audio output: how long the solid-figure menu takes to say at the default
// speed and at the fastest speed that F12 reaches; and from F3 to the first
// non-silent sample of the repeated line leaving the mixer.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "base/cp1250.h"
#include "base/qt/qt_host.h"
#include "bench/first_sound_probe.h"
#include "input/ui/user_keys.h"
#include "sound/openal/openal_device.h"
#include "speech/espeak/espeak_engine.h"
#include "speech/sapi4_voice.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kSolidMenu =
    "1 =krychle, 2 =kvádr, 3 =trojboký hranol s podstavou pravoúhlého trojúhelníka, 4 =čtyřboký "
    "hranol s podstavou rovnoběžníka, 5 =čtyřboký hranol s podstavou lichoběžníka, 6 =válec, 7 "
    "=kužel, 8 =koule";

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  FirstSoundProbe probe(64);
  sound::OpenAlOptions options;
  options.loopback = true;
  options.on_rendered = [&](const std::int16_t* samples, int frames) {
    probe.Rendered(samples, frames);
  };
  std::shared_ptr<sound::OpenAlDevice> output = sound::OpenAlDevice::Open(options);
  base::QtHost host;
  speech::SpeechDispatcher speech(host, nullptr, nullptr, nullptr);
  speech::Sapi4Voice voice(speech, [&]() -> std::unique_ptr<speech::VoiceEngine> {
    return std::make_unique<speech::EspeakEngine>(
        host, speech, [&](int rate) { return output->CreateStream(rate); });
  });
  voice.PrepareSapi4();
  speech.SetVoiceEngine(voice.Engine());
  voice.FillVoiceList();
  voice.SelectVoiceEngine();
  speech.Flags().voice_allowed = true;
  settings::Settings settings;
  input::UserKeys keys({speech, settings, &voice, nullptr, nullptr, nullptr, nullptr});
  QWidget window;
  keys.SetWindows(&window, nullptr, nullptr);
  window.show();
  speech.SpeakAndWait("a");  // the first synthesis loads the voice's data

  const std::string menu = text::Utf8ToCp1250(kSolidMenu);
  const auto say_menu = [&] {
    const auto start = Clock::now();
    speech.SpeakAndWait(menu);
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  const speech::TrackBar& speed = voice.Bar(speech::Attribute::kSpeed);
  const int default_speed = speed.position;
  const double at_default = say_menu();
  int presses = 0;
  while (speed.position < speed.maximum && presses < 100) {
    QTest::keyClick(&window, Qt::Key_F12);
    ++presses;
  }
  speech.StopSpeech();
  const double at_fastest = say_menu();
  std::printf("the solid-figure menu: %.1f s at speed %d, %.1f s at speed %d (%d presses of F12)\n",
              at_default, default_speed, at_fastest, speed.position, presses);

  // F3 repeats the menu, as the last line the program said.
  speech.Remember(menu, speech::Role::kProgram);
  std::vector<double> ms;
  const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
  for (int run = 0; run < runs; ++run) {
    probe.Arm();
    const auto start = Clock::now();
    QTest::keyClick(&window, Qt::Key_F3);
    if (QTest::qWaitFor([&] { return probe.Heard(); }, 2000)) ms.push_back(probe.MsSince(start));
    speech.StopSpeech();
    QTest::qWait(50);
  }
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    std::printf("F3 to the first sample of the repeat: median %.1f ms, max %.1f ms (%zu runs)\n",
                ms[ms.size() / 2], ms.back(), ms.size());
  }
  return 0;
}
