// Speech through eSpeak NG and the real audio path (OpenAL Soft rendering in
// real time): the latency from SpeakAndWait to the first non-silent sample
// leaving the mixer, for a short Czech text and for a one-word text; the CPU
// used while a long text is spoken; the memory with the engine loaded.
#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "base/cp1250.h"
#include "base/qt/qt_host.h"
#include "bench/cpu_time.h"
#include "bench/first_sound_probe.h"
#include "sound/openal/openal_device.h"
#include "speech/espeak/espeak_engine.h"
#include "speech/speech_dispatcher.h"

namespace {

using Clock = std::chrono::steady_clock;

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const long before_kib = ResidentKiB();
  FirstSoundProbe probe(64);
  sound::OpenAlOptions options;
  options.loopback = true;
  options.on_rendered = [&](const std::int16_t* samples, int frames) {
    probe.Rendered(samples, frames);
  };
  std::shared_ptr<sound::OpenAlDevice> output = sound::OpenAlDevice::Open(options);
  base::QtHost host;
  speech::SpeechDispatcher speech(host, nullptr, nullptr, nullptr);
  speech::EspeakEngine engine(host, speech, [&](int rate) { return output->CreateStream(rate); });
  speech.SetVoiceEngine(&engine);
  speech.Flags().voice_allowed = true;
  engine.SelectVoice(0);
  speech.SpeakAndWait("a");  // the first synthesis loads the voice's data
  const long loaded_kib = ResidentKiB();

  const auto measure = [&](const std::string& utf8, int runs) {
    const std::string text = text::Utf8ToCp1250(utf8);
    std::vector<double> latencies;
    for (int run = 0; run < runs; ++run) {
      probe.Arm();
      const auto start = Clock::now();
      speech.SpeakAndWait(text);
      if (probe.Heard()) latencies.push_back(probe.MsSince(start));
    }
    std::sort(latencies.begin(), latencies.end());
    std::printf("  \"%s\": median %.1f ms, max %.1f ms (%zu runs)\n", utf8.c_str(),
                latencies[latencies.size() / 2], latencies.back(), latencies.size());
  };
  const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
  std::printf("SpeakAndWait to the first non-silent sample out of the mixer:\n");
  measure("obsah čtverce je ", runs);
  measure("pět", runs);

  const std::string long_text = text::Utf8ToCp1250(
      "tento program slouží k výpočtu obsahu a obvodu obrazců nebo k výpočtu objemu a povrchu "
      "těles. všechny délky zadávej v centimetrech. chceš ukončit program? nula ano, jedna ne.");
  const double cpu_before = CpuSeconds();
  const auto start = Clock::now();
  speech.SpeakAndWait(long_text);
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = CpuSeconds() - cpu_before;
  std::printf("a long text: spoken in %.2f s using %.3f s of CPU (%.1f%%)\n", wall, cpu,
              100 * cpu / wall);
  std::printf("memory: %ld KiB resident before, %ld KiB with the engine and the output loaded "
              "(+%ld KiB)\n",
              before_kib, loaded_kib, loaded_kib - before_kib);
  return 0;
}
