// The program that Start runs: the built-in calculator, or a Talvor BASIC
// program from a file, read and compiled afresh at each start (a teacher may
// have just edited it). A program with errors is not run: each error is shown
// and spoken with its line; a run-time error ends the run with its line, and
// the ready line follows as after any run. Program, Open chooses among the
// programs in the data files' programs/ folder and the user's documents.
#pragma once

#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "program/basic.h"
#include "runtime/talvor_commands.h"
#include "shell/ui/announcing_dialog.h"

class QListWidget;
class QPushButton;
class QLabel;

namespace shell {

class BasicPrograms {
 public:
  struct Context {
    const int& language_base;
    std::function<std::uint8_t(double)> peek;  // PEEK
    std::function<void()> process_events;      // a long computation lets the windows in
  };
  explicit BasicPrograms(Context context) : context_(std::move(context)) {}

  // A file's path (UTF-8), or empty for the built-in calculator.
  void Choose(const std::string& path) { path_ = path; }
  const std::string& Path() const { return path_; }
  // The name the title gives it: the file's name without ".bas"; empty for
  // the built-in calculator.
  std::string Name() const;
  // One run of the chosen program (what Start runs).
  void Run(runtime::TalvorCommands& rt) const;

 private:
  Context context_;
  std::string path_;
};

// A program file read and compiled; throws base::FileError when it cannot be read.
program::basic::Program LoadProgram(const std::string& path, int language_base);

// The BASIC programs (UTF-8 paths) in these folders, by name.
std::vector<std::string> ListPrograms(const std::vector<std::string>& folders);

// Program, Open: a talking list of the built-in calculator and the programs.
class TOpenProgramDialog : public AnnouncingDialog {
 public:
  TOpenProgramDialog(speech::SpeechDispatcher& speech, const int& language_base, QWidget* parent);

  QListWidget* programlist;
  QPushButton* okbitbtn;
  QPushButton* cancelbitbtn;

  // Shows the list with the current choice selected; the chosen path (empty
  // for the built-in calculator), or nullopt when cancelled.
  std::optional<std::string> Choose(const std::vector<std::string>& programs,
                                    const std::string& current);

 private:
  QLabel* label_;
  std::vector<std::string> paths_;
};

}  // namespace shell
