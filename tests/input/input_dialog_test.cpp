// The input dialog: its captions, how it ends, what it says as the focus moves,
// and its exit button, which saves the memory image and ends the process.
#include "input/ui/input_dialog.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>

#include "base/error.h"
#include "tests/shell/window_world.h"
#include "tests/support/cp.h"
#include "tests/support/fake_tone_timer.h"
#include "tests/support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;
using testing_support::Cp;

class InputDialogTest : public ::testing::Test {
 protected:
  InputDialogTest() : dialog(world.CreateInputDialog()) {
    world.speech.Flags().voice_allowed = true;
  }

  // Shows the dialog for INPUT and runs what the user does once it is up.
  int ShowAnd(std::function<void()> user, const std::string& question = "",
              const std::string& typed_ahead = "") {
    QTimer::singleShot(0, &dialog, [this, user] {
      if (!QTest::qWaitForWindowActive(&dialog)) ADD_FAILURE() << "the dialog never came up";
      user();
    });
    return dialog.ShowForInput(question, typed_ahead);
  }
  // The window system closes the dialog: its close box, or Alt+F4 taken by a
  // window manager.
  void CloseBox() {
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QApplication::instance()->notify(&dialog, &close);
  }

  testing_support::WindowWorld world;
  input::TForm2& dialog;
};

TEST_F(InputDialogTest, CaptionsComeFromTheStringTable) {
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Vlož data"));
  EXPECT_EQ(dialog.Enterbitbtn->text(), "&Ok");
  EXPECT_EQ(dialog.exitprogrambtn->text(), QString::fromUtf8("U&končit program"));

  testing_support::WindowWorld english;
  testing_support::WriteFile(english.IniPath(), "[environment]\nlanguage=2000\n");
  input::TForm2& english_dialog = english.CreateInputDialog();
  EXPECT_EQ(english_dialog.windowTitle(), "Enter data");
  EXPECT_EQ(english_dialog.Enterbitbtn->text(), "&OK");
  EXPECT_EQ(english_dialog.exitprogrambtn->text(), "E&xit program");
}

TEST_F(InputDialogTest, EnterConfirmsAndClosingGivesTwo) {
  EXPECT_EQ(ShowAnd([&] {
              QTest::keyClicks(dialog.inputedit, "12");
              QTest::keyClick(dialog.inputedit, Qt::Key_Return);
            }),
            1);
  EXPECT_EQ(dialog.Text(), "12");
  // Enter on the exit button's neighbour, the OK button, confirms too.
  EXPECT_EQ(ShowAnd([&] {
              dialog.Enterbitbtn->setFocus();
              QTest::keyClick(dialog.Enterbitbtn, Qt::Key_Space);
            }),
            1);
  EXPECT_EQ(dialog.Text(), "");  // the edit is emptied for each INPUT
  EXPECT_EQ(ShowAnd([&] { dialog.close(); }), 2);  // closed by the program
}

// Esc never goes on with an old answer: the dialog stays, says the question
// again and how to answer or leave; the answer is then typed as usual. Many
// Esc presses in a row each cut the previous one short.
TEST_F(InputDialogTest, EscAsksAgainAndTheDialogStays) {
  bool still_shown = false;
  const int result = ShowAnd(
      [&] {
        QTest::keyClick(dialog.inputedit, Qt::Key_Escape);
        QTest::keyClick(dialog.inputedit, Qt::Key_Escape);
        still_shown = dialog.isVisible();
        QTest::keyClicks(dialog.inputedit, "2");
        QTest::keyClick(dialog.inputedit, Qt::Key_Return);
      },
      Cp("1 =obrazec, 2 =těleso"));
  EXPECT_TRUE(still_shown);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(dialog.Text(), "2");
  const Lines hint = {"1 =obrazec, 2 =těleso",
                      "Napiš odpověď a stiskni Enter, nebo zvol Ukončit program."};
  Lines twice = hint;
  twice.insert(twice.end(), hint.begin(), hint.end());
  EXPECT_EQ(world.Utterances(), twice);
}

// The close box, or Alt+F4 that a window manager takes and turns into a close
// request, ends the program as Alt+F4 in the edit does: the memory image is saved.
TEST_F(InputDialogTest, TheCloseBoxSavesTheMemoryImageAndEndsTheProgram) {
  testing_support::WriteFile(world.RamPath(), "q");
  world.memory.LoadMemoryImage();
  EXPECT_EXIT(
      {
        ShowAnd([&] { CloseBox(); });
        std::exit(3);  // not reached
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(testing_support::ReadFile(world.RamPath()), "q" + std::string(65536 - 1, '\0'));
}

TEST_F(InputDialogTest, ACloseBoxThatCannotSaveSaysSoAndTheDialogStays) {
  std::filesystem::create_directory(world.RamPath());
  bool still_shown = false;
  const int result = ShowAnd([&] {
    CloseBox();
    still_shown = dialog.isVisible();
    QTest::keyClick(dialog.inputedit, Qt::Key_Return);
  });
  EXPECT_TRUE(still_shown);
  EXPECT_EQ(result, 1);
  ASSERT_EQ(world.errors.size(), 1);
  EXPECT_TRUE(world.errors[0].contains("ram.dat"));
}

// What was typed while the question was being said stands in the edit and is
// said back; the user goes on typing after it.
TEST_F(InputDialogTest, TypedAheadTextStandsInTheEditAndIsSaidBack) {
  ShowAnd(
      [&] {
        QCoreApplication::processEvents();  // the echo is posted as the dialog opens
        QTest::keyClicks(dialog.inputedit, "5");
        QTest::keyClick(dialog.inputedit, Qt::Key_Return);
      },
      "", "2,");
  EXPECT_EQ(dialog.Text(), "2,5");
  EXPECT_EQ(world.Utterances(), (Lines{"2,"}));
}

// Ctrl+B works in the dialog as in the main window: the setting is switched and
// saved with its signal, and a chord begun is forgotten.
TEST_F(InputDialogTest, CtrlBSwitchesTheBrailleKeyboardHere) {
  testing_support::FakeToneTimer tone_timer{world.host, [this] { world.commands.TimerTimer(); }};
  world.commands.SetToneTimer(&tone_timer);  // the signal's tones end in virtual time
  ShowAnd([&] {
    QTest::keyClick(dialog.inputedit, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(dialog.inputedit, Qt::Key_Return);
  });
  EXPECT_TRUE(world.settings.braillekeys);
  EXPECT_TRUE(world.form->braillekeyboarditem->isChecked());
  EXPECT_NE(testing_support::ReadFile(world.IniPath()).find("braillekeys=1"), std::string::npos);
  EXPECT_TRUE(world.chords.chord.empty());
  EXPECT_TRUE(world.chords.prefix.empty());
  EXPECT_EQ(dialog.Text(), "");  // Ctrl+B typed nothing
  EXPECT_EQ(world.SoundsPlayed(), (Lines{"snd13", "snd13"}));  // the rising signal
  EXPECT_TRUE(world.errors.isEmpty()) << world.errors.join("; ").toStdString();
  world.commands.SetToneTimer(nullptr);
}

TEST_F(InputDialogTest, FocusMovesAreSpokenButTheFirstFocusIsSilent) {
  ShowAnd([&] {
    QTest::keyClicks(dialog.inputedit, "7");
    QTest::keyClick(dialog.inputedit, Qt::Key_Tab);  // to OK: its caption
    QCoreApplication::processEvents();
    QTest::keyClick(dialog.Enterbitbtn, Qt::Key_Tab);  // to the exit button
    QCoreApplication::processEvents();
    QTest::keyClick(dialog.exitprogrambtn, Qt::Key_Tab);  // back to the edit: its text
    QCoreApplication::processEvents();
    dialog.inputedit->clear();
    QTest::keyClick(dialog.inputedit, Qt::Key_Backtab);
    QCoreApplication::processEvents();
    QTest::keyClick(dialog.exitprogrambtn, Qt::Key_Backtab);
    QCoreApplication::processEvents();
    QTest::keyClick(dialog.Enterbitbtn, Qt::Key_Backtab);  // the empty edit: "empty line"
    QCoreApplication::processEvents();
    QTest::keyClick(dialog.inputedit, Qt::Key_Return);
    QCoreApplication::processEvents();
  });
  EXPECT_EQ(world.Utterances(),
            (Lines{"Ok", "Ukončit program", "7", "Ukončit program", "Ok", "prázdný řádek"}));
  EXPECT_EQ(world.engine.Resets(), 0);  // nothing was playing when StopSpeech came

  // Opened again: the first focus is silent again.
  ShowAnd([&] { QTest::keyClick(dialog.inputedit, Qt::Key_Return); });
  EXPECT_EQ(world.Utterances().size(), 6u);
  EXPECT_FALSE(dialog.AnnounceFlag());
}

TEST_F(InputDialogTest, TheExitButtonSavesTheMemoryImageAndEndsTheProgram) {
  testing_support::WriteFile(world.RamPath(), "abc");
  world.memory.LoadMemoryImage();
  EXPECT_EXIT(
      {
        ShowAnd([&] {
          dialog.exitprogrambtn->setFocus();
          QTest::keyClick(dialog.exitprogrambtn, Qt::Key_Space);
        });
        std::exit(3);  // not reached: the button ends the process itself
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(testing_support::ReadFile(world.RamPath()), "abc" + std::string(65536 - 3, '\0'));
}

TEST_F(InputDialogTest, AnExitButtonThatCannotSaveKeepsTheProgramRunning) {
  std::filesystem::create_directory(world.RamPath());
  const int result = ShowAnd([&] {
    dialog.exitprogrambtn->click();
    dialog.close();
  });
  EXPECT_EQ(result, 2);
  ASSERT_EQ(world.errors.size(), 1);
  EXPECT_TRUE(world.errors[0].contains("ram.dat"));
}

TEST(MainWindowDuringARun, ExitSavesAndEndsTheProcessAtOnce) {
  testing_support::WindowWorld world;
  testing_support::WriteFile(world.RamPath(), "xyz");
  bool after_exit = false;
  world.program = [&](runtime::TalvorCommands&) {
    world.form->exitsubmenu->trigger();
    after_exit = true;
  };
  world.CreateInputDialog();
  EXPECT_EXIT(
      {
        world.form->Startsubmenu->trigger();
        std::exit(after_exit ? 4 : 5);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(testing_support::ReadFile(world.RamPath()), "xyz" + std::string(65536 - 3, '\0'));
}

TEST(MainWindowDuringARun, ClosingTheWindowEndsTheProcessToo) {
  testing_support::WindowWorld world;
  world.program = [&](runtime::TalvorCommands&) { world.form->close(); };
  world.CreateInputDialog();
  EXPECT_EXIT(
      {
        world.form->Startsubmenu->trigger();
        std::exit(6);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(testing_support::ReadFile(world.RamPath()).size(), 65536u);
}

// For weak eyes: the dialog comes up centred across the main window but off
// the rows printed since the previous INPUT (the last result and the
// question), below them or, with no room there, above them; on the desktop,
// in the user's font size, with each button as wide as its caption needs.
TEST_F(InputDialogTest, LeavesTheQuestionInViewInTheUsersFontSize) {
  const struct {
    const char* what;
    int blank_rows;  // printed before the previous INPUT's mark
    int fontsize;
  } cases[] = {
      {"a question near the top", 2, 0},
      {"a question in the middle, where the dialog stood before", 10, 0},
      {"a question at the foot of the screen", 19, 0},
      {"a large font", 10, 20},
  };
  for (const auto& c : cases) {
    world.settings.fontsize = c.fontsize;
    world.form->ApplyFontSize();
    world.form->move(40, 30);
    world.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(world.form.get()));
    world.commands.PrepareScreen();
    world.commands.State().cursor.SetRow(0);
    for (int row = 0; row < c.blank_rows; ++row) world.commands.PrintText(Cp("předtím"), 0);
    // Where the previous INPUT left the cursor.
    world.commands.State().question_row = world.commands.State().cursor.GetRow();
    world.commands.State().question_scrolls = world.commands.Screen().Scrolls();
    world.commands.PrintText(Cp("obsah čtverce je 25"), 0);
    world.commands.PrintText(Cp("1 =obrazec, 2 =těleso"), 0);
    const QRect question = world.form->RowsOnDesktop(world.commands.QuestionRows().first,
                                                     world.commands.QuestionRows().second);
    ASSERT_FALSE(question.isEmpty()) << c.what;
    QRect placed;
    int font_size = 0;
    ShowAnd([&] {
      placed = dialog.frameGeometry();
      font_size = dialog.inputedit->font().pointSize();
      for (QPushButton* button : {dialog.Enterbitbtn, dialog.exitprogrambtn}) {
        EXPECT_GE(button->width(), button->sizeHint().width()) << c.what;
        EXPECT_TRUE(dialog.rect().contains(button->geometry())) << c.what;
      }
      QTest::keyClick(dialog.inputedit, Qt::Key_Return);
    });
    EXPECT_FALSE(placed.intersects(question))
        << c.what << ": the dialog at " << placed.top() << ".." << placed.bottom()
        << ", the question at " << question.top() << ".." << question.bottom();
    EXPECT_LE(std::abs(placed.center().x() - world.form->frameGeometry().center().x()), 8)
        << c.what;
    EXPECT_TRUE(world.form->screen()->availableGeometry().contains(placed)) << c.what;
    if (c.fontsize != 0) {
      EXPECT_EQ(font_size, c.fontsize) << c.what;
    }
  }
}

TEST(MainWindowDuringARun, StartIsDisabledWhileTheProgramRuns) {
  testing_support::WindowWorld world;
  int runs = 0;
  world.program = [&](runtime::TalvorCommands&) {
    ++runs;
    EXPECT_FALSE(world.form->Startsubmenu->isEnabled());
    world.form->Startsubmenu->trigger();  // Ctrl+S again: nothing happens
  };
  world.CreateInputDialog();
  world.form->Startsubmenu->trigger();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(world.form->Startsubmenu->isEnabled());
  EXPECT_EQ(world.form->Startsubmenu->shortcut(), QKeySequence("Ctrl+S"));
}

TEST(MainWindowDuringARun, AFailedRunLeavesTheMenuUsable) {
  testing_support::WindowWorld world;
  world.program = [](runtime::TalvorCommands&) { throw base::Error("broken"); };
  world.CreateInputDialog();
  world.form->Startsubmenu->trigger();
  ASSERT_EQ(world.errors.size(), 1);
  EXPECT_EQ(world.errors[0], "broken");
  EXPECT_TRUE(world.form->Startsubmenu->isEnabled());
}

}  // namespace
