#include "base/timeline.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace base {
namespace {

long ResidentKiB() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 0;
  char line[256];
  long kib = 0;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "VmRSS:", 6) == 0) kib = std::atol(line + 6);
  }
  std::fclose(status);
  return kib;
}

}  // namespace

void TimelineMark(const char* what) {
  static const bool enabled = std::getenv("GEOMETRIE_TIMELINE") != nullptr;
  if (!enabled) return;
  static const auto start = std::chrono::steady_clock::now();
  static bool first = true;
  if (first) {
    // Where the marks begin on the machine's monotonic clock, to line them up
    // with what a starting program measures from outside.
    std::fprintf(stderr, "timeline starts at %.3f ms of the monotonic clock\n",
                 std::chrono::duration<double, std::milli>(start.time_since_epoch()).count());
    first = false;
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(stderr, "timeline %8.2f ms %7ld KiB  %s\n", ms, ResidentKiB(), what);
}

}  // namespace base
