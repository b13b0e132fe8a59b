// Latency from ClickStatement to the first non-silent sample leaving the mixer,
// through the real audio path: OpenAL Soft rendering on its real-time thread.
#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/clock.h"
#include "bench/first_sound_probe.h"
#include "base/qt/qt_host.h"
#include "runtime/talvor_commands.h"
#include "sound/openal/openal_device.h"
#include "sound/wave_collection.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Samples within 16 of zero count as silence.
  FirstSoundProbe probe(16);
  sound::OpenAlOptions options;
  options.loopback = true;
  // Runs on the rendering thread for each mixed block, which is why the probe keeps its state in
  // atomics.
  options.on_rendered = [&](const std::int16_t* samples, int frames) {
    probe.Rendered(samples, frames);
  };
  sound::TDXSound device([&]() -> std::unique_ptr<sound::SoundDevice> {
    return sound::OpenAlDevice::Open(options);
  });
  sound::TDXWaveList list;
  list.SetDXSound(&device);
  device.Initialize();
  list.Items.LoadFromFile(GEOMETRIE_RUN_DIR "/sounds.dat");

  base::SteadyClock clock;
  base::QtHost host;
  settings::Settings settings;
  speech::SpeechDispatcher speech(host, nullptr, nullptr, nullptr);
  runtime::VirtualScreen screen;
  runtime::TalvorCommands commands({screen, speech, host, clock, ',', settings});
  commands.SetWaveCollection(&list.Items);

  std::vector<double> latencies;
  // run % 21 cycles through clicks 0 to 20: over 100 runs, clicks 0 to 15 play five times each and
  // 16 to 20 four times.
  for (int run = 0; run < 100; ++run) {
    // Arm clears the previous hit, so Heard() tells only of this click.
    probe.Arm();
    const auto start = FirstSoundProbe::Clock::now();
    commands.ClickStatement(run % 21);  // plays to its end
    // A click whose first loud sample is not out within this wait is left out of the figures
    // rather than counted as slow.
    clock.SleepMs(20);
    if (probe.Heard()) latencies.push_back(probe.MsSince(start));
  }
  // After sorting, the middle element is the median and the last is the maximum.
  std::sort(latencies.begin(), latencies.end());
  std::printf("CLICK to the first non-silent sample out of the mixer (%zu runs): median %.2f ms, "
              "max %.2f ms\n",
              latencies.size(), latencies[latencies.size() / 2], latencies.back());

  // The first click after a long silence, when the output has long been idle.
  for (int run = 0; run < 3; ++run) {
    // Three ten-second waits add about half a minute to the bench.
    clock.SleepMs(10000);
    probe.Arm();
    const auto start = FirstSoundProbe::Clock::now();
    // The same click every time, one already timed in the loop above.
    commands.ClickStatement(5);
    clock.SleepMs(20);
    if (probe.Heard()) {
      std::printf("CLICK after 10 s of silence: %.2f ms\n", probe.MsSince(start));
    } else {
      std::printf("CLICK after 10 s of silence: not heard within its length\n");
    }
  }
  return 0;
}
