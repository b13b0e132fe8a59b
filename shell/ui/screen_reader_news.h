// What a screen reader is told during a run. The program speaks its output
// itself (through the screen reader's speech server), so the screen area's
// text changes are no news to the screen reader, which would read them a
// second time. And from the first answer on, the main window taking the
// keyboard back from the input dialog is no news either: the screen reader
// would read the window's title and the area's role between the user's answer
// and the program's next line, every time. The window is still activated and
// focused as usual; only the screen reader is not told. The caret's moves are
// still told, so that its Braille display shows the newest output. When the
// run ends, the window and the focus it held back are told once.
#pragma once

#include <QObject>

class QAccessibleEvent;
class QWidget;

namespace shell {

class ScreenReaderNews : public QObject {
 public:
  ScreenReaderNews(QWidget& window, QWidget& area);
  ~ScreenReaderNews() override;

  void RunStarted();
  // The input dialog took an answer.
  void Answered();
  void RunEnded();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static void Update(QAccessibleEvent* event);
  bool Drops(const QAccessibleEvent& event);

  QWidget& window_;
  QWidget& area_;
  bool running_ = false;
  bool returns_held_ = false;  // from the first answer on
  bool held_ = false;          // an activation or a focus was held back
};

}  // namespace shell
