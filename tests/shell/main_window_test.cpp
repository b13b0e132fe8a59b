// The main window's memo mirrors the virtual screen, and an item is in the
// memo before the engine is given it.
#include "shell/ui/main_window.h"

#include <gtest/gtest.h>

#include "tests/support/cp.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "base/qt/qt_text.h"
#include "runtime/talvor_commands.h"
#include "tests/support/fake_engines.h"

namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    speech.SetVoiceEngine(&engine);
    speech.Flags().voice_allowed = true;
    commands.PrepareScreen();
  }

  QStringList MemoLines() { return form.printmemo->toPlainText().split('\n'); }

  testing_support::FakeHost host;
  speech::SpeechDispatcher speech{host, nullptr, nullptr, nullptr};
  testing_support::FakeVoiceEngine engine{host, speech};
  runtime::VirtualScreen screen;
  runtime::TalvorCommands commands{{screen, speech, host, ','}};
  shell::TForm1 form{screen};
};

QStringList ToQStrings(const std::vector<std::string>& rows) {
  QStringList lines;
  for (const auto& row : rows) lines << base::ToQString(row);
  return lines;
}

TEST_F(MainWindowTest, MemoHoldsTwentyFourEmptyRowsAtFirst) {
  EXPECT_EQ(MemoLines(), QStringList(QVector<QString>(24)));
  EXPECT_TRUE(form.printmemo->isReadOnly());
}

TEST_F(MainWindowTest, PrintedItemIsInTheMemoBeforeTheEngineReceivesIt) {
  QStringList memo_when_spoken;
  engine.OnSpeak([&](const std::string&) { memo_when_spoken = MemoLines(); });
  commands.PrintText(testing_support::Cp("zadej stranu čtverce"), runtime::kNewLine);
  ASSERT_EQ(engine.Spoken().size(), 1u);
  EXPECT_TRUE(memo_when_spoken.value(0).startsWith(QString::fromUtf8("zadej stranu čtverce")));
}

TEST_F(MainWindowTest, MemoFollowsWrappingAndScrolling) {
  for (int i = 0; i < 30; ++i) {
    commands.PrintText(std::string(100, static_cast<char>('a' + i % 26)), runtime::kStay);
    commands.PrintNumber(runtime::kNewLine, i + 0.5);
  }
  EXPECT_EQ(MemoLines(), ToQStrings(screen.Rows()));
  EXPECT_EQ(form.printmemo->document()->blockCount(), 24);
}

TEST_F(MainWindowTest, EnterInsertsNothing) {
  commands.PrintText("abc", runtime::kNewLine);
  const QString before = form.printmemo->toPlainText();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QCoreApplication::sendEvent(form.printmemo, &enter);
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  QCoreApplication::sendEvent(form.printmemo, &letter);
  EXPECT_EQ(form.printmemo->toPlainText(), before);
}

}  // namespace
