#include "shell/ui/main_window.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include "base/qt/qt_text.h"

namespace shell {

TForm1::TForm1(runtime::VirtualScreen& screen, QWidget* parent)
    : QMainWindow(parent), printmemo(new QPlainTextEdit(this)), screen_(screen) {
  setObjectName("Form1");
  setWindowTitle("geometrie");
  printmemo->setObjectName("printmemo");
  printmemo->setAccessibleName("printmemo");
  printmemo->setReadOnly(true);
  printmemo->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  printmemo->setUndoRedoEnabled(false);  // only the run-time writes; keep no history
  printmemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  printmemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  const QFontMetrics metrics(printmemo->font());
  resize(metrics.horizontalAdvance(QString(82, 'M')) + 40,
         metrics.lineSpacing() * (runtime::VirtualScreen::kRows + 2) + 40);
  setCentralWidget(printmemo);
  screen_.SetObserver(this);
  ScreenPrepared();
}

TForm1::~TForm1() { screen_.SetObserver(nullptr); }

void TForm1::ScreenPrepared() {
  QStringList lines;
  for (const std::string& row : screen_.Rows()) lines << base::ToQString(row);
  printmemo->setPlainText(lines.join('\n'));
}

void TForm1::RowChanged(int row) {
  QTextCursor cursor(printmemo->document()->findBlockByNumber(row));
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(base::ToQString(screen_.Row(row)));
}

void TForm1::ScrolledUp() {
  QTextCursor cursor(printmemo->document());
  cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  cursor.movePosition(QTextCursor::End);
  cursor.insertBlock();
}

}  // namespace shell
