// The input dialog: the modal window in which the user types the answer to an
// INPUT statement. It speaks its controls as they get the focus; its exit
// button saves the memory image and ends the program.
#pragma once

#include <QDialog>

#include "runtime/input_dialog.h"
#include "runtime/memory_image.h"
#include "speech/speech_dispatcher.h"

class QLineEdit;
class QPushButton;

namespace input {

struct InputDialogContext {
  speech::SpeechDispatcher& speech;
  runtime::MemoryImage& memory;
  const int& language_base;
};

class TForm2 : public QDialog, public runtime::InputDialog {
 public:
  static constexpr int kClosed = 2;  // the result of a dialog closed without confirming

  explicit TForm2(InputDialogContext context, QWidget* parent = nullptr);

  QLineEdit* inputedit;
  QPushButton* Enterbitbtn;
  QPushButton* exitprogrambtn;

  // runtime::InputDialog
  int ShowForInput() override;
  std::string Text() const override;

  void inputeditEnter();
  void EnterbitbtnEnter();
  void exitprogrambtnEnter();
  void exitprogrambtnClick();

  bool AnnounceFlag() const { return announce_; }

  // Closing the window by any means other than OK gives kClosed.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void FormCreate();
  void FormClose();
  void SpeakButton(QPushButton* button);

  InputDialogContext context_;
  bool announce_ = false;  // off: the next focus of the edit is silent
  // The control that last got the focus: a control's focus speech runs when the
  // focus moves to it, not when the window is merely activated again.
  QObject* active_control_ = nullptr;
};

}  // namespace input
