// The main window: its read-only memo printmemo mirrors the virtual screen; its
// creation brings up the shared state in a fixed order; its menu holds the commands.
#pragma once

#include <QMainWindow>
#include <functional>
#include <string>

#include "runtime/memory_image.h"
#include "runtime/talvor_commands.h"
#include "shell/settings.h"
#include "speech/speech_dispatcher.h"

class QAction;
class QMenu;
class QPlainTextEdit;

namespace shell {

struct MainWindowContext {
  runtime::TalvorCommands& commands;
  runtime::MemoryImage& memory;
  Settings& settings;
  SettingsStore& settings_store;
  speech::SpeechDispatcher& speech;
  std::string program_path;  // the program file: names the title
  std::function<void(runtime::TalvorCommands&)> program;  // what Start runs
};

class TForm1 : public QMainWindow, public runtime::ScreenObserver {
 public:
  explicit TForm1(MainWindowContext context, QWidget* parent = nullptr);
  ~TForm1() override;

  QPlainTextEdit* printmemo;
  QMenu* Programmenu;
  QAction* Startsubmenu;
  QAction* exitsubmenu;

  void StartsubmenuClick();
  void exitsubmenuClick();

  // ScreenObserver: keep the memo equal to the screen's rows.
  void ScreenPrepared() override;
  void RowChanged(int row) override;
  void ScrolledUp() override;

 protected:
  // FormClose: the memory image is saved on every way out.
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  void FormCreateSteps();
  std::string String(int number) const;
  // The items a run disables, and enables again at its end.
  void SetRunning(bool running);

  MainWindowContext context_;
};

}  // namespace shell
