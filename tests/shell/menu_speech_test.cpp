// The menus speak for themselves: the title as a menu opens, then each item
// the keys move to, with its shortcut, its check state and whether it can be
// chosen; the running program's speech waits while a menu is open.
#include "shell/ui/menu_speech.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "tests/shell/window_world.h"
#include "tests/support/cp.h"

namespace {

using Lines = std::vector<std::string>;

class MenuSpeechTest : public ::testing::Test {
 protected:
  MenuSpeechTest() : form(world.CreateForm()) {
    world.speech.Flags().voice_allowed = true;
    world.engine.SetSelected(true);
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  ~MenuSpeechTest() override {
    EXPECT_TRUE(world.errors.isEmpty()) << world.errors.join("; ").toStdString();
  }

  std::string Said(QAction* item) { return text::Cp1250ToUtf8(form.SpokenMenus().ItemText(*item)); }

  testing_support::WindowWorld world;
  shell::TForm1& form;
};

TEST_F(MenuSpeechTest, AnItemSaysItsCaptionShortcutStateAndAvailability) {
  EXPECT_EQ(Said(form.Startsubmenu), "Spustit, Ctrl+S");
  EXPECT_EQ(Said(form.exitsubmenu), "Konec");
  EXPECT_EQ(Said(form.braillekeyboarditem), "Braillská klávesnice, Ctrl+B, nezaškrtnuto");
  form.braillekeyboarditem->setChecked(true);
  EXPECT_EQ(Said(form.braillekeyboarditem), "Braillská klávesnice, Ctrl+B, zaškrtnuto");
  form.Startsubmenu->setEnabled(false);  // as during a run
  EXPECT_EQ(Said(form.Startsubmenu), "Spustit, Ctrl+S, nedostupné");
  EXPECT_EQ(Said(form.soundssubmenu), "Zvuky..., Ctrl+D");
}

// Alt+P opens the Program menu: its title, then its first item, also one that
// cannot be chosen (as during a run); Down moves on. Esc closes the menu and
// goes back to the menu bar, whose title is said; a second Esc leaves it.
TEST_F(MenuSpeechTest, OpeningAndMovingInAMenuIsHeard) {
  form.Startsubmenu->setEnabled(false);
  QTest::keyClick(&form, Qt::Key_P, Qt::AltModifier);
  QTRY_VERIFY(form.Programmenu->isVisible());
  EXPECT_EQ(world.Utterances(), (Lines{"Program", "Spustit, Ctrl+S, nedostupné"}));
  QTest::keyClick(form.Programmenu, Qt::Key_Down);
  QTest::keyClick(form.Programmenu, Qt::Key_Escape);
  QTRY_VERIFY(!form.Programmenu->isVisible());
  QTest::keyClick(form.menuBar(), Qt::Key_Escape);
  EXPECT_EQ(world.Utterances(),
            (Lines{"Program", "Spustit, Ctrl+S, nedostupné", "Otevřít...", "Program"}));
}

// The menu item under the cursor is on the Braille display too, as it is
// said; a closed menu gives the display back to the main window.
TEST_F(MenuSpeechTest, TheItemUnderTheCursorIsOnTheBrailleDisplay) {
  world.commands.PrintText("hotovo", runtime::kNewLine);
  world.host.ProcessPending();  // the main window shows it
  EXPECT_EQ(world.braille_link.shown, "hotovo");
  QTest::keyClick(&form, Qt::Key_P, Qt::AltModifier);
  QTRY_COMPARE(world.braille_link.shown, "Spustit, Ctrl+S");
  QTest::keyClick(form.Programmenu, Qt::Key_Up);  // round to the last item
  EXPECT_EQ(world.braille_link.shown, "Konec");
  QTest::keyClick(form.Programmenu, Qt::Key_Escape);
  QTRY_VERIFY(!form.Programmenu->isVisible());
  QTest::keyClick(form.menuBar(), Qt::Key_Escape);
  EXPECT_EQ(world.braille_link.shown, "hotovo");
}

// While a menu is open the running program's next line waits, and is said
// once the menu has closed.
TEST_F(MenuSpeechTest, TheProgramsSpeechWaitsWhileAMenuIsOpen) {
  form.Programmenu->popup(form.mapToGlobal(QPoint(0, 0)));
  QTRY_VERIFY(form.Programmenu->isVisible());
  bool said_while_open = false;
  world.host.After(500, [&] {
    said_while_open = !world.Utterances().empty() && world.Utterances().back() == "line";
    form.Programmenu->hide();
  });
  world.speech.SpeakAndWait("line");
  EXPECT_FALSE(said_while_open);
  EXPECT_GE(world.host.NowMs(), 500);  // spoken after the menu closed
  EXPECT_EQ(world.Utterances().back(), "line");
}

}  // namespace
