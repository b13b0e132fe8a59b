// CPU used while SpeakAndWait waits 2 s for an engine that reports the end of
// its audio after 2 s. A wait that sleeps uses next to nothing; one that spins
// would use the whole 2 s.
#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "bench/cpu_time.h"

#include "base/qt/qt_host.h"
#include "speech/speech_dispatcher.h"

namespace {

class TwoSecondEngine : public speech::VoiceEngine {
 public:
  explicit TwoSecondEngine(speech::SpeechEvents& events) : events_(events) {}
  std::vector<std::string> ListVoices() override { return {"test"}; }
  void SelectVoice(int) override {}
  bool HasSelectedVoice() const override { return true; }
  std::optional<speech::AttributeRange> Speed() override { return std::nullopt; }
  std::optional<speech::AttributeRange> Pitch() override { return std::nullopt; }
  std::optional<speech::AttributeRange> Volume() override { return std::nullopt; }
  void Inject(const std::string&) override {}
  void Speak(const std::string&) override {
    events_.AudioStarted();
    QTimer::singleShot(2000, [this] { events_.AudioStopped(); });
  }
  void ResetAudio() override {}

 private:
  speech::SpeechEvents& events_;
};


}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  base::QtHost host;
  speech::SpeechDispatcher speech(host, nullptr, nullptr, nullptr);
  TwoSecondEngine engine(speech);
  speech.SetVoiceEngine(&engine);
  speech.Flags().voice_allowed = true;

  const double cpu_before = CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  speech.SpeakAndWait("text");
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu = CpuSeconds() - cpu_before;
  std::printf("SpeakAndWait for a 2 s utterance: waited %.3f s, CPU %.4f s (%.3f%% of the wait)\n",
              wall, cpu, 100 * cpu / wall);
  return 0;
}
