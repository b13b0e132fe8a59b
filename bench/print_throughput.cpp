// PRINT throughput with speech off, including the main window memo's update:
// 100,000 items of 30 characters, each on a new line, so the screen scrolls.
#include <QApplication>
#include <chrono>
#include <cstdio>

#include "base/clock.h"
#include "base/qt/qt_host.h"
#include "runtime/talvor_commands.h"
#include "shell/ui/main_window.h"
#include "sound/openal/openal_device.h"
#include "speech/speech_dispatcher.h"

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

  constexpr int kItems = 100000;
  const std::string item(30, 'x');
  const auto measure = [&](const char* what) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kItems; ++i) commands.PrintText(item, i % 3 == 2 ? 0 : 2);
    QCoreApplication::processEvents();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("PRINT with speech off, %s: %d items of 30 characters in %.3f s = %.0f items/s\n",
                what, kItems, seconds, kItems / seconds);
  };
  measure("with the memo's updates");
  screen.SetObserver(nullptr);
  measure("the core alone");
  return 0;
}
