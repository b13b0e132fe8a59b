#include "input/ui/input_dialog.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "base/error.h"
#include "base/process_end.h"
#include "base/qt/qt_text.h"
#include "settings/string_table.h"
#include "base/qt/error_boundary.h"

namespace input {
namespace {

constexpr int kTitle = 23;
constexpr int kOk = 7;
constexpr int kExitProgram = 45;
constexpr int kEmptyLine = 29;

}  // namespace

TForm2::TForm2(InputDialogContext context, QWidget* parent)
    : QDialog(parent),
      inputedit(new QLineEdit(this)),
      Enterbitbtn(new QPushButton(this)),
      exitprogrambtn(new QPushButton(this)),
      context_(context) {
  setObjectName("Form2");
  setModal(true);
  setGeometry(248, 24, 379, 71);
  inputedit->setObjectName("inputedit");
  inputedit->setGeometry(8, 16, 153, 21);
  Enterbitbtn->setObjectName("Enterbitbtn");
  Enterbitbtn->setGeometry(176, 16, 75, 25);
  Enterbitbtn->setDefault(true);
  exitprogrambtn->setObjectName("exitprogrambtn");
  exitprogrambtn->setGeometry(264, 16, 97, 25);
  exitprogrambtn->setAutoDefault(false);
  setTabOrder(inputedit, Enterbitbtn);
  setTabOrder(Enterbitbtn, exitprogrambtn);

  for (QWidget* control : {static_cast<QWidget*>(inputedit), static_cast<QWidget*>(Enterbitbtn),
                           static_cast<QWidget*>(exitprogrambtn)}) {
    control->installEventFilter(this);
  }
  connect(Enterbitbtn, &QPushButton::clicked, this, [this] { done(runtime::InputDialog::kConfirmed); });
  connect(exitprogrambtn, &QPushButton::clicked, this,
          base::Guarded([this] { exitprogrambtnClick(); }));
  FormCreate();
}

void TForm2::FormCreate() {
  const int base = context_.language_base;
  setWindowTitle(base::ToQString(settings::TResourceLocalizer::GetString(base, kTitle)));
  Enterbitbtn->setText(base::ToQString(settings::TResourceLocalizer::GetString(base, kOk)));
  exitprogrambtn->setText(
      base::ToQString(settings::TResourceLocalizer::GetString(base, kExitProgram)));
  inputedit->setAccessibleName(windowTitle());
  for (QPushButton* button : {Enterbitbtn, exitprogrambtn}) {
    button->setAccessibleName(button->text().remove('&'));
  }
}

int TForm2::ShowForInput() {
  inputedit->clear();
  inputedit->setFocus();
  return exec();
}

std::string TForm2::Text() const { return base::FromQString(inputedit->text()); }

void TForm2::done(int result) {
  FormClose();
  QDialog::done(result);
}

void TForm2::reject() { done(kClosed); }

void TForm2::FormClose() {
  announce_ = false;
  active_control_ = nullptr;
}

void TForm2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Without a window manager nobody else gives the dialog the keyboard. Once it
  // is fully shown, so that activation returns the focus to the edit.
  QTimer::singleShot(0, this, [this] { activateWindow(); });
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && watched != active_control_) {
    active_control_ = watched;
    // Focus speech waits for the speech to end; errors must not escape into Qt.
    base::Guarded([this, watched] {
      if (watched == inputedit) inputeditEnter();
      else if (watched == Enterbitbtn) EnterbitbtnEnter();
      else if (watched == exitprogrambtn) exitprogrambtnEnter();
    })();
  }
  return QDialog::eventFilter(watched, event);
}

void TForm2::inputeditEnter() {
  if (!announce_) {
    announce_ = true;  // the focus the edit gets as the dialog opens is silent
    return;
  }
  context_.speech.StopSpeech();
  const std::string text = Text();
  context_.speech.SpeakAndWait(
      text.empty() ? settings::TResourceLocalizer::GetString(context_.language_base, kEmptyLine) : text);
}

void TForm2::SpeakButton(QPushButton* button) {
  context_.speech.StopSpeech();
  announce_ = true;
  context_.speech.SpeakAndWait(base::FromQString(button->text()));
}

void TForm2::EnterbitbtnEnter() { SpeakButton(Enterbitbtn); }

void TForm2::exitprogrambtnEnter() { SpeakButton(exitprogrambtn); }

void TForm2::exitprogrambtnClick() {
  context_.memory.SaveMemoryImage();  // a failure is shown and the program goes on
  base::EndProcess(0);
}

}  // namespace input
