/*
 * Chooses, loads and runs the program that Start runs, and lists the .bas files that can be
 * chosen. BasicPrograms keeps one path, empty meaning the built-in calculator; Run compiles that
 * file afresh through LoadProgram and runs it on a Machine built from the Context.
 * TOpenProgramDialog puts the paths from ListPrograms after the built-in entry and returns the
 * chosen one.
 */
#include "shell/ui/basic_programs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "base/error.h"
#include "base/file_io.h"
#include "base/qt/error_boundary.h"
#include "base/qt/qt_text.h"
#include "program/basic.h"
#include "program/talvorprog.h"
#include "settings/string_table.h"
#include "speech/engine_text.h"

namespace shell {

std::string BasicPrograms::Name() const {
  if (path_.empty()) return std::string();
  std::string name = std::filesystem::path(path_).filename().string();
  // The suffix test is case-sensitive and needs a name longer than four characters: "hello.bas"
  // gives "hello", while "HELLO.BAS" and ".bas" stay as they are.
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".bas") == 0) name.resize(name.size() - 4);
  return name;
}

program::basic::Program LoadProgram(const std::string& path, int language_base) {
  std::error_code error;
  const std::optional<std::string> source =
      base::ReadFileBytes(path, 0, base::kLargestTextFile, error);
  // A missing result with no error code is reported as a missing file, so the thrown FileError
  // always carries a reason.
  if (!source || error) {
    throw base::FileError(base::FileError::Operation::kRead, path,
                          error ? error : std::make_error_code(std::errc::no_such_file_or_directory));
  }
  return program::basic::Program::Compile(*source, language_base);
}

void BasicPrograms::Run(runtime::TalvorCommands& rt) const {
  if (path_.empty()) {
    program::RunProgram(rt);
    return;
  }
  const program::basic::Program program = LoadProgram(path_, context_.language_base);
  // A program with compile errors is not run; its diagnostics are joined one per line, so two
  // errors "a" and "b" are shown as "a", a line break, then "b".
  if (!program.Runnable()) {
    std::string all;
    for (const program::basic::Diagnostic& diagnostic : program.Errors()) {
      all += (all.empty() ? "" : "\n") + diagnostic.text;
    }
    base::ShowError(base::ToQString(all));
    return;
  }
  program::basic::Machine machine{rt, context_.peek, context_.language_base,
                                  context_.process_events};
  // Only RunError is caught here; anything else thrown by the run leaves Run.
  try {
    program.Run(machine);
  } catch (const program::basic::RunError& failure) {
    base::ShowError(base::ToQString(failure.diagnostic().text));
  }
}

std::vector<std::string> ListPrograms(const std::vector<std::string>& folders) {
  std::vector<std::string> programs;
  for (const std::string& folder : folders) {
    std::error_code error;
    // With the error_code overload, a missing or unreadable folder yields no entries instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      const std::filesystem::path& path = entry.path();
      std::error_code kind;
      // The extension test is case-sensitive, and an entry whose type cannot be read is skipped.
      if (path.extension() == ".bas" && entry.is_regular_file(kind)) programs.push_back(path.string());
    }
  }
  // Sorted by file name alone, so programs from different folders interleave, and two files of the
  // same name both stay, one per folder.
  std::sort(programs.begin(), programs.end(), [](const std::string& a, const std::string& b) {
    return std::filesystem::path(a).filename() < std::filesystem::path(b).filename();
  });
  programs.erase(std::unique(programs.begin(), programs.end()), programs.end());
  return programs;
}

TOpenProgramDialog::TOpenProgramDialog(speech::SpeechDispatcher& speech, const int& language_base,
                                       QWidget* parent)
    : AnnouncingDialog(speech, language_base, parent),
      programlist(new QListWidget(this)),
      okbitbtn(new QPushButton(this)),
      cancelbitbtn(new QPushButton(this)),
      label_(new QLabel(this)) {
  setObjectName("OpenProgram");
  auto* layout = new QVBoxLayout(this);
  label_->setBuddy(programlist);
  layout->addWidget(label_);
  layout->addWidget(programlist);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(okbitbtn, QDialogButtonBox::AcceptRole);
  buttons->addButton(cancelbitbtn, QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  // Enter in the list accepts through the default button; activating an item accepts too.
  okbitbtn->setDefault(true);
  connect(okbitbtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelbitbtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(programlist, &QListWidget::itemActivated, this, &QDialog::accept);
  // The entry the arrows move to is said, as the voice dialog's list does.
  connect(programlist, &QListWidget::currentRowChanged, this, base::Guarded([this] {
            // The focus and visibility test keeps the setCurrentRow in Choose, which runs before
            // the dialog is shown, from speaking.
            if (programlist->hasFocus() && isVisible() && programlist->currentItem() != nullptr) {
              speech_.StopSpeech();
              speech_.SpeakAsync(base::FromQString(programlist->currentItem()->text()),
                                 speech::Role::kEcho);
            }
          }));
  for (QWidget* control : {static_cast<QWidget*>(programlist), static_cast<QWidget*>(okbitbtn),
                           static_cast<QWidget*>(cancelbitbtn)}) {
    Announce(control);
  }
}

std::optional<std::string> TOpenProgramDialog::Choose(const std::vector<std::string>& programs,
                                                      const std::string& current) {
  // The texts are set on each call from the current language base, so a language changed since
  // construction is used.
  setWindowTitle(base::ToQString(String(settings::kOpenTitle)));
  label_->setText(base::ToQString(String(settings::kProgramsLabel)));
  okbitbtn->setText(base::ToQString(String(7)));
  cancelbitbtn->setText(base::ToQString(String(8)));
  programlist->setAccessibleName(
      base::ToQString(speech::WithoutAccessKeyMarks(String(settings::kProgramsLabel))));
  programlist->clear();
  // Row 0 is the built-in entry with an empty path, and row i + 1 holds programs[i]: programs {a,
  // b} with current b select row 2, and a current that is not in the list selects row 0.
  paths_ = {std::string()};
  programlist->addItem(base::ToQString(String(settings::kBuiltInProgram)));
  for (const std::string& path : programs) {
    paths_.push_back(path);
    programlist->addItem(QString::fromStdString(std::filesystem::path(path).filename().string()));
  }
  const auto found = std::find(paths_.begin(), paths_.end(), current);
  programlist->setCurrentRow(found == paths_.end() ? 0 : static_cast<int>(found - paths_.begin()));
  programlist->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  const int row = programlist->currentRow();
  // A row outside paths_, such as -1 for no current item, gives the built-in calculator's empty
  // path.
  return row >= 0 && row < static_cast<int>(paths_.size()) ? paths_[row] : std::string();
}

}  // namespace shell
