// The first text spoken in a fresh process, from SpeakAndWait (with the voice
// still to be selected, as before the first run) to its first non-silent
// sample leaving the mixer:
// - cold: nothing loaded yet, the bound for a run started before the
//   idle-time preparation (eSpeak NG loaded, the audio output opened, on the way);
// - warm: after that preparation, as the program does it 300 ms after start.
// Each figure is a process of its own; the two kinds are started in turn.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/cp1250.h"
#include "base/qt/qt_host.h"
#include "bench/first_sound_probe.h"
#include "sound/openal/openal_device.h"
#include "speech/espeak/espeak_engine.h"
#include "speech/speech_dispatcher.h"

extern char** environ;

namespace {

// Speaks once in this process; prints the latency in ms, or nothing when unheard.
int Child(int argc, char** argv, bool warm) {
  QCoreApplication app(argc, argv);
  FirstSoundProbe probe(64);
  sound::OpenAlOptions options;
  options.loopback = true;
  options.on_rendered = [&](const std::int16_t* samples, int frames) {
    probe.Rendered(samples, frames);
  };
  std::shared_ptr<sound::OpenAlDevice> output;  // opened on first use, as the program does
  base::QtHost host;
  speech::SpeechDispatcher speech(host, nullptr, nullptr, nullptr);
  speech::EspeakEngine engine(host, speech, [&](int rate) {
    if (!output) output = sound::OpenAlDevice::Open(options);
    return output->CreateStream(rate);
  });
  speech.SetVoiceEngine(&engine);
  speech.Flags().voice_allowed = true;
  if (warm) engine.Prepare();
  const std::string text = text::Utf8ToCp1250("obsah čtverce je ");
  probe.Arm();
  const auto start = std::chrono::steady_clock::now();
  engine.SelectVoice(0);
  speech.SpeakAndWait(text);
  if (probe.Heard()) std::printf("%.3f\n", probe.MsSince(start));
  return 0;
}

double RunChild(const char* self, const char* kind) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args = {const_cast<char*>(self), const_cast<char*>("--child"),
                             const_cast<char*>(kind), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self, &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  std::string out;
  char buffer[64];
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  close(pipe_ends[0]);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return out.empty() ? -1 : std::stod(out);
}

void Report(const char* what, std::vector<double> ms) {
  if (ms.empty()) {
    std::printf("  %s: never heard\n", what);
    return;
  }
  std::sort(ms.begin(), ms.end());
  std::printf("  %s median %6.1f ms, max %6.1f ms (%zu runs)\n", what, ms[ms.size() / 2],
              ms.back(), ms.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--child") == 0) {
    return Child(argc, argv, std::strcmp(argv[2], "warm") == 0);
  }
  const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
  std::vector<double> cold, warm;
  for (int i = 0; i < runs; ++i) {
    if (const double ms = RunChild(argv[0], "cold"); ms >= 0) cold.push_back(ms);
    if (const double ms = RunChild(argv[0], "warm"); ms >= 0) warm.push_back(ms);
  }
  std::printf("The first text spoken in a fresh process, SpeakAndWait to the first sample heard:\n");
  Report("cold (loaded and opened on the way)", cold);
  Report("warm (prepared in idle time first) ", warm);
  return 0;
}
