// The caret stops blinking once the user has pressed nothing for a while, and
// blinks again at the next key.
#include "base/qt/caret_blink.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

TEST(CaretBlinkTimeout, TheCaretStaysLitAfterTheTimeoutAndBlinksAgainAtAKey) {
  const int desktop_flash_time = QApplication::cursorFlashTime();
  ASSERT_GT(desktop_flash_time, 0);
  QLineEdit edit;
  edit.show();
  edit.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
  {
    base::CaretBlinkTimeout blink(100);
    EXPECT_EQ(QApplication::cursorFlashTime(), desktop_flash_time);
    QTest::qWait(300);
    EXPECT_EQ(QApplication::cursorFlashTime(), 0);
    QTest::keyClick(&edit, Qt::Key_5);
    EXPECT_EQ(QApplication::cursorFlashTime(), desktop_flash_time);
    QTest::qWait(300);
    EXPECT_EQ(QApplication::cursorFlashTime(), 0);
  }
  // Gone, it leaves the desktop's blinking as it found it.
  EXPECT_EQ(QApplication::cursorFlashTime(), desktop_flash_time);
}

}  // namespace
