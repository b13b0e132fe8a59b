// Start-up: from exec to the main window ready and idle (and the process
// ended), for the program and for a minimal Qt Widgets program, on Qt's
// offscreen platform. The two are started in turn, so that whatever else the
// machine does falls on both alike; prints the median time and the peak memory
// of each, and the median of the run-by-run time ratios.
#include <fcntl.h>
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

struct Run {
  double ms;
  long peak_kib;
};

Run RunOnce(const std::string& program, std::vector<std::string> args) {
  std::vector<char*> argv = {const_cast<char*>(program.c_str())};
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ) != 0) {
    std::perror(program.c_str());
    std::exit(1);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&quiet);
  return {ms, usage.ru_maxrss};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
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
  std::vector<double> ours, yardstick, ratios;
  long ours_peak = 0, yardstick_peak = 0;
  RunOnce(program, {"--quit-when-ready"});  // the first start fills the file caches
  RunOnce(minimal, {});
  for (int i = 0; i < runs; ++i) {
    const Run a = RunOnce(program, {"--quit-when-ready"});
    const Run b = RunOnce(minimal, {});
    ours.push_back(a.ms);
    yardstick.push_back(b.ms);
    ratios.push_back(a.ms / b.ms);
    ours_peak = std::max(ours_peak, a.peak_kib);
    yardstick_peak = std::max(yardstick_peak, b.peak_kib);
  }
  std::printf("start-up to ready and idle, %d runs each, in turn (offscreen):\n", runs);
  std::printf("  geometrie          median %6.1f ms, peak memory %6ld KiB\n", Median(ours),
              ours_peak);
  std::printf("  minimal Qt program median %6.1f ms, peak memory %6ld KiB\n", Median(yardstick),
              yardstick_peak);
  std::printf("  ratio              %.2f x time (median of the run-by-run ratios), %.2f x memory\n",
              Median(ratios), static_cast<double>(ours_peak) / yardstick_peak);
  return 0;
}
