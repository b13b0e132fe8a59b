// Start-up: from exec to the main window ready and idle, for the program and for
// a minimal Qt Widgets program, each started many times on Qt's offscreen
// platform. Prints the median time and the peak memory of each, and the ratios.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Figures {
  double median_ms;
  long peak_kib;
};

Figures Measure(const std::string& program, std::vector<std::string> args, int runs) {
  std::vector<double> times;
  long peak_kib = 0;
  for (int i = 0; i < runs; ++i) {
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
      std::perror(program.c_str());
      std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    peak_kib = std::max(peak_kib, usage.ru_maxrss);
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], peak_kib};
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::filesystem::path here = std::filesystem::absolute(argv[0]).parent_path();
  const std::string program = (here / ".." / "run" / "geometrie").string();
  const std::string minimal = (here / "bench_minimal_qt_app").string();
  const int runs = argc > 1 ? std::atoi(argv[1]) : 30;
  // The program runs in its folder of data files, as a user starts it.
  std::filesystem::current_path(here / ".." / "run");
  const Figures ours = Measure(program, {"--quit-when-ready"}, runs);
  const Figures yardstick = Measure(minimal, {}, runs);
  std::printf("start-up to ready and idle, median of %d runs (offscreen):\n", runs);
  std::printf("  geometrie          %7.1f ms, peak memory %6ld KiB\n", ours.median_ms, ours.peak_kib);
  std::printf("  minimal Qt program %7.1f ms, peak memory %6ld KiB\n", yardstick.median_ms,
              yardstick.peak_kib);
  std::printf("  ratio              %7.2f x time, %4.2f x memory\n",
              ours.median_ms / yardstick.median_ms,
              static_cast<double>(ours.peak_kib) / yardstick.peak_kib);
  return 0;
}
