// PRINT with speech off, as the main window shows it:
// - throughput: 100,000 items of 30 characters, each on a new line, so the
//   screen scrolls, with the memo following and then the core alone;
// - the wait a user feels: one full screen (24 lines) printed, from the first
//   item until the memo's new text has been painted.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "base/clock.h"
#include "base/qt/qt_host.h"
#include "runtime/talvor_commands.h"
#include "shell/ui/main_window.h"
#include "sound/openal/openal_device.h"
#include "speech/speech_dispatcher.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Ends a wait once the watched widget has been painted: the paint is done
// here, so the time taken after it includes the painting itself.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QObject* watched) : watched_(watched) { watched->installEventFilter(this); }
  void WaitForPaint() {
    QTimer::singleShot(5000, &loop_, [this] { loop_.exit(1); });  // never hang the bench
    if (loop_.exec() != 0) std::puts("  (no paint within 5 s)");
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (object != watched_ || event->type() != QEvent::Paint) return false;
    watched_->removeEventFilter(this);
    static_cast<QObject*>(watched_)->event(event);
    watched_->installEventFilter(this);
    loop_.quit();
    return true;
  }

 private:
  QObject* watched_;
  QEventLoop loop_;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  base::SteadyClock clock;
  base::QtHost host;
  speech::SpeechDispatcher speech(host, nullptr, nullptr, nullptr);
  runtime::VirtualScreen screen;
  settings::Settings settings;
  runtime::TalvorCommands commands({screen, speech, host, clock, ',', settings});
  // The window's creation reads the settings and ram.dat of the current directory.
  runtime::MemoryImage memory("bench-ram.dat");
  settings::SettingsStore store("bench-geometrie.ini", settings, speech.Flags().voice_allowed,
                                speech.Flags().sapi4_available);
  const sound::OpenAlOptions no_output = sound::RenderOnDemand();
  shell::TForm1 form({commands, memory, settings, store, speech, "geometrie", nullptr,
                      [&] { return sound::OpenAlDevice::Open(no_output); },
                      [](const std::string& name) { return GEOMETRIE_RUN_DIR "/" + name; }});
  form.show();
  PaintWatch watch(form.printmemo->viewport());
  watch.WaitForPaint();

  // Throughput: the loop never lets the event loop run, as a BASIC loop.
  constexpr int kItems = 100000;
  const std::string item(30, 'x');
  const auto throughput = [&] {
    const auto start = Clock::now();
    for (int i = 0; i < kItems; ++i) commands.PrintText(item, i % 3 == 2 ? 0 : 2);
    QCoreApplication::processEvents();  // the memo takes the screen over
    return kItems / SecondsSince(start);
  };
  // In turn, best of five each: what else the machine does falls on both alike.
  double with_memo = 0, core_alone = 0;
  for (int round = 0; round < 5; ++round) {
    with_memo = std::max(with_memo, throughput());
    screen.SetObserver(nullptr);
    core_alone = std::max(core_alone, throughput());
    screen.SetObserver(&form);
  }
  std::printf("PRINT with speech off, %d items of 30 characters, the screen scrolling (best of 5):\n",
              kItems);
  std::printf("  with the memo following %10.0f items/s\n", with_memo);
  std::printf("  the core alone          %10.0f items/s\n", core_alone);
  std::printf("  ratio                   %10.2f (goal: at least 100000 items/s with the memo)\n",
              with_memo / core_alone);

  // A full screen, until painted.
  constexpr int kScreens = 50;
  std::vector<double> waits;
  for (int n = 0; n < kScreens; ++n) {
    const std::string line = std::string(70, static_cast<char>('a' + n % 26));
    const auto start = Clock::now();
    for (int i = 0; i < runtime::VirtualScreen::kRows; ++i) commands.PrintText(line, 0);
    watch.WaitForPaint();
    waits.push_back(SecondsSince(start) * 1000);
  }
  std::printf("PRINT of one full screen (24 lines of 70 characters), speech off, first item to\n"
              "the screen painted, %d screens: median %.2f ms, max %.2f ms\n",
              kScreens, Median(waits), *std::max_element(waits.begin(), waits.end()));
  return 0;
}
