// Process entry: picks the back-ends, wires the core to the windows and runs
// the event loop.
#include <QCommandLineParser>
#include <cstdio>
#include <memory>
#include <string_view>

#include "base/clock.h"
#include "base/error.h"
#include "base/qt/qt_host.h"
#include "base/qt/qt_text.h"
#include "runtime/memory_image.h"
#include "runtime/talvor_commands.h"
#include "shell/settings.h"
#include "runtime/virtual_screen.h"
#include "shell/ui/application.h"
#include "shell/ui/main_window.h"
#include "speech/speech_dispatcher.h"
#include "speech/speech_log.h"

namespace {

bool AsksOnlyForInformation(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-h" || arg == "--help" || arg == "--help-all" || arg == "-v" || arg == "--version")
      return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "A talking geometry calculator for blind users, run by a Talvor BASIC run-time.");
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption speech_log_option(
      "speech-log", "Append one line per speech operation to FILE (ms, operation, text).", "FILE");
  parser.addOption(speech_log_option);
  QCoreApplication::setApplicationName("geometrie");
  QCoreApplication::setApplicationVersion(GEOMETRIE_VERSION);
  if (AsksOnlyForInformation(argc, argv)) {
    // --help and --version need no display: answer them before any window exists.
    QCoreApplication info(argc, argv);
    parser.process(info);
  }

  shell::Application app(argc, argv);
  parser.process(app);

  base::SteadyClock clock;
  base::QtHost host;
  std::unique_ptr<speech::SpeechLog> speech_log;
  if (parser.isSet(speech_log_option)) {
    try {
      speech_log = std::make_unique<speech::SpeechLog>(
          parser.value(speech_log_option).toStdString(), clock);
    } catch (const base::Error& error) {
      std::fprintf(stderr, "%s\n", error.what());
      return 1;
    }
  }
  speech::SpeechDispatcher speech(host, nullptr, nullptr, speech_log.get());
  runtime::VirtualScreen screen;
  runtime::TalvorCommands commands({screen, speech, clock, base::SystemDecimalSeparator()});
  runtime::MemoryImage memory("ram.dat");
  const std::string program_path = QCoreApplication::applicationFilePath().toStdString();
  shell::Settings settings;
  shell::SettingsStore settings_store(shell::SettingsPathFor(program_path), settings,
                                      speech.Flags());

  shell::TForm1 form1({commands, memory, settings, settings_store, speech, program_path});
  form1.show();
  return QApplication::exec();
}
