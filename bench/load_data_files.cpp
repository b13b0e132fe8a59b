// Loading the Braille table (czech.tbt) and a key file (czech.tky): the time
// each load takes and the heap the filled tables hold.
#include <malloc.h>

#include <chrono>
#include <cstdio>

#include "input/braille_files.h"

int main() {
  const char* table_path = GEOMETRIE_RUN_DIR "/czech.tbt";
  const char* keys_path = GEOMETRIE_RUN_DIR "/czech.tky";
  constexpr int kRuns = 2000;
  using Clock = std::chrono::steady_clock;

  // uordblks is the number of bytes malloc has handed out, so the difference between two readings
  // is the heap held by whatever was built in between.
  const std::size_t heap_before = mallinfo2().uordblks;
  input::BrailleTable table;
  input::LoadBrailleTable(table_path, table);
  const std::size_t heap_with_table = mallinfo2().uordblks;
  speech::SpokenNames names;
  input::LoadKeyFile(keys_path, names);
  const std::size_t heap_with_names = mallinfo2().uordblks;

  auto start = Clock::now();
  // The tables are already filled before timing starts, so each timed load refills an existing
  // table. The total is divided by kRuns to give microseconds per load.
  for (int i = 0; i < kRuns; ++i) input::LoadBrailleTable(table_path, table);
  const double table_us =
      std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kRuns;
  start = Clock::now();
  for (int i = 0; i < kRuns; ++i) input::LoadKeyFile(keys_path, names);
  const double names_us =
      std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kRuns;

  std::printf("czech.tbt (%zu prefixes, %zu characters): %.1f us to load, %.1f KiB of heap\n",
              table.prefixes.size(), table.characters.size(), table_us,
              (heap_with_table - heap_before) / 1024.0);
  // sizeof names measures the SpokenNames object itself, which holds the 256 slots outside the
  // heap.
  std::printf(
      "czech.tky (256 slots): %.1f us to load, %.1f KiB of heap (the 256 slots "
      "themselves, %zu bytes, are not on the heap)\n",
      names_us, (heap_with_names - heap_with_table) / 1024.0, sizeof names);
  return 0;
}
