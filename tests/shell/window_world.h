// Everything the main window needs, over fakes and a temporary directory that
// stands for the program's folder (program file "geometrie", its settings file
// "geometrie.ini", and ram.dat). Errors are recorded instead of shown.
#pragma once

#include <QStringList>
#include <memory>

#include "program/talvorprog.h"
#include "runtime/memory_image.h"
#include "runtime/talvor_commands.h"
#include "shell/settings.h"
#include "shell/ui/application.h"
#include "shell/ui/main_window.h"
#include "tests/support/fake_engines.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

class WindowWorld {
 public:
  WindowWorld() {
    speech.SetVoiceEngine(&engine);
    previous_reporter = shell::SetErrorReporter([this](const QString& m) { errors << m; });
  }
  ~WindowWorld() {
    form.reset();
    shell::SetErrorReporter(previous_reporter);
  }

  shell::TForm1& CreateForm() {
    form = std::make_unique<shell::TForm1>(
        shell::MainWindowContext{commands, memory, settings, store, speech, ProgramPath(), program});
    return *form;
  }

  std::string ProgramPath() const { return dir.File("geometrie"); }
  std::string IniPath() const { return dir.File("geometrie.ini"); }
  std::string RamPath() const { return dir.File("ram.dat"); }

  TempDir dir;
  FakeHost host;
  speech::SpeechDispatcher speech{host, nullptr, nullptr, nullptr};
  FakeVoiceEngine engine{host, speech};
  runtime::VirtualScreen screen;
  shell::Settings settings;
  runtime::TalvorCommands commands{{screen, speech, host, host, ',', settings.language_base}};
  runtime::MemoryImage memory{RamPath()};
  shell::SettingsStore store{IniPath(), settings, speech.Flags()};
  std::function<void(runtime::TalvorCommands&)> program = program::RunProgram;
  QStringList errors;
  std::unique_ptr<shell::TForm1> form;

 private:
  shell::ErrorReporter previous_reporter;
};

}  // namespace testing_support
