// The main window: its read-only memo printmemo mirrors the virtual screen.
#pragma once

#include <QMainWindow>

#include "runtime/virtual_screen.h"

class QPlainTextEdit;

namespace shell {

class TForm1 : public QMainWindow, public runtime::ScreenObserver {
 public:
  explicit TForm1(runtime::VirtualScreen& screen, QWidget* parent = nullptr);
  ~TForm1() override;

  QPlainTextEdit* printmemo;

  // ScreenObserver: keep the memo equal to the screen's rows.
  void ScreenPrepared() override;
  void RowChanged(int row) override;
  void ScrolledUp() override;

 private:
  runtime::VirtualScreen& screen_;
};

}  // namespace shell
