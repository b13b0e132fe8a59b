// Loading sounds.dat: the time to read the library into the wave list (and to
// make its buffers on the real audio output), and the memory it takes.
#include <malloc.h>

#include <chrono>
#include <cstdio>

#include "sound/openal/openal_device.h"
#include "sound/wave_collection.h"

int main() {
  const char* path = GEOMETRIE_RUN_DIR "/sounds.dat";
  constexpr int kRuns = 200;
  using Clock = std::chrono::steady_clock;

  sound::TWaveCollection alone;
  const std::size_t heap_before = mallinfo2().uordblks;
  alone.LoadFromFile(path);
  const std::size_t heap_after = mallinfo2().uordblks;

  auto start = Clock::now();
  for (int i = 0; i < kRuns; ++i) alone.LoadFromFile(path);
  const double parse_ms =
      std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kRuns;

  sound::TDXSound device([] { return sound::OpenAlDevice::Open(sound::RenderOnDemand()); });
  sound::TDXWaveList list;
  list.SetDXSound(&device);
  device.Initialize();
  start = Clock::now();
  for (int i = 0; i < kRuns; ++i) list.Items.LoadFromFile(path);
  const double with_buffers_ms =
      std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kRuns;

  std::printf(
      "loading sounds.dat (%zu items): %.3f ms to read, %.3f ms with the output's buffers; "
      "%.1f KiB of heap held by the loaded list\n",
      alone.Count(), parse_ms, with_buffers_ms, (heap_after - heap_before) / 1024.0);
  return 0;
}
