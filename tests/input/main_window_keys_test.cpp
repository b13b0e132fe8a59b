// The main window's keys as the running program sees them: a table of key
// sequences and the key buffer they leave, read the way a program reads it
// (ReadKey); the screen review they open, the SOUND they end, and Alt+F4.
#include "input/ui/main_window_keys.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>

#include "tests/shell/window_world.h"
#include "tests/support/fake_tone_timer.h"

namespace {

// One step of a key sequence: a key going down (+) or coming up (-).
struct Step {
  char direction;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

class MainWindowKeysTest : public ::testing::Test {
 protected:
  MainWindowKeysTest() {
    world.CreateForm();
    world.open_screen_review = [this] { ++reviews; };
  }

  void Send(const Step& step) {
    QString text;
    if (step.key >= Qt::Key_A && step.key <= Qt::Key_Z) text = QChar(step.key).toLower();
    if (step.key == Qt::Key_Return) text = "\r";
    if (step.key == Qt::Key_Backspace) text = "\b";
    if (step.key == Qt::Key_Escape) text = QChar(27);
    QKeyEvent event(step.direction == '+' ? QEvent::KeyPress : QEvent::KeyRelease, step.key,
                    step.modifiers, step.direction == '+' ? text : QString());
    QApplication::sendEvent(world.form->printmemo, &event);
  }
  // What a program reading the keys finds after the steps (ReadKey empties the buffer).
  std::string After(const std::vector<Step>& steps) {
    world.commands.ReadKey();
    for (const Step& step : steps) Send(step);
    return world.commands.ReadKey();
  }

  testing_support::WindowWorld world;
  int reviews = 0;
};

std::string Code(int code) { return std::string(1, static_cast<char>(code)); }

TEST_F(MainWindowKeysTest, KeysBecomeCodesInTheKeyBuffer) {
  const auto shift = Qt::ShiftModifier;
  const struct {
    const char* what;
    std::vector<Step> steps;
    std::string buffer;
  } cases[] = {
      {"Backspace at key-down", {{'+', Qt::Key_Backspace}}, Code(8)},
      {"Backspace: its release leaves the code",
       {{'+', Qt::Key_Backspace}, {'-', Qt::Key_Backspace}},
       Code(8)},
      {"Shift+Backspace", {{'+', Qt::Key_Backspace, shift}}, Code(25)},
      {"F6 as Backspace", {{'+', Qt::Key_F6}}, Code(8)},
      {"Enter", {{'+', Qt::Key_Return}, {'-', Qt::Key_Return}}, Code(13)},
      {"F8 as Enter", {{'+', Qt::Key_F8}}, Code(13)},
      {"F7", {{'+', Qt::Key_F7}}, Code(7)},
      {"Esc", {{'+', Qt::Key_Escape}}, Code(27)},
      {"Shift alone empties it", {{'+', Qt::Key_Return}, {'+', Qt::Key_Shift}}, ""},
      {"a letter arrives at its release, not before", {{'+', Qt::Key_A}}, ""},
      {"a letter at its release", {{'+', Qt::Key_A}, {'-', Qt::Key_A}}, "a"},
      {"Up alone before the first run", {{'+', Qt::Key_Up}}, Code(0x81)},
      {"an arrow's code lasts while it is held", {{'+', Qt::Key_Left}, {'-', Qt::Key_Left}}, ""},
      {"Up and Right together", {{'+', Qt::Key_Up}, {'+', Qt::Key_Right}}, Code(0x89)},
      {"with Shift", {{'+', Qt::Key_Up}, {'+', Qt::Key_Right, shift}}, Code(0x99)},
      {"with Shift and the space bar",
       {{'+', Qt::Key_Space}, {'+', Qt::Key_Up}, {'+', Qt::Key_Right, shift}},
       Code(0xB9)},
      {"all four arrows",
       {{'+', Qt::Key_Up}, {'+', Qt::Key_Down}, {'+', Qt::Key_Left}, {'+', Qt::Key_Right}},
       Code(0x8F)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(After(c.steps), c.buffer) << c.what;
    // Let every key come up again before the next case.
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Space,
                        Qt::Key_A, Qt::Key_Shift, Qt::Key_Return}) {
      Send({'-', key});
    }
  }
  EXPECT_EQ(reviews, 0);
}

TEST_F(MainWindowKeysTest, UpOrDownAloneOpensTheReviewOnceARunHasBegun) {
  world.commands.State().started = true;
  After({{'+', Qt::Key_Up}, {'-', Qt::Key_Up}});
  After({{'+', Qt::Key_Down}, {'-', Qt::Key_Down}});
  After({{'+', Qt::Key_Down, Qt::ShiftModifier}, {'-', Qt::Key_Down}});  // with Shift: a code
  // Up goes down alone first (a third opening); Down added to it opens nothing.
  After({{'+', Qt::Key_Up}, {'+', Qt::Key_Down}, {'-', Qt::Key_Up}, {'-', Qt::Key_Down}});
  EXPECT_EQ(reviews, 3);
}

TEST_F(MainWindowKeysTest, ChordsTypeTheirTextAtTheFirstRelease) {
  world.settings.braillekeys = true;
  EXPECT_EQ(After({{'+', Qt::Key_F}, {'+', Qt::Key_D}, {'-', Qt::Key_F}}), "b");
  // The second release of the chord empties the buffer again, unless it was read.
  world.commands.State().key_buffer = "b";
  Send({'-', Qt::Key_D});
  EXPECT_EQ(world.commands.ReadKey(), "");
  EXPECT_EQ(After({{'+', Qt::Key_K},
                   {'+', Qt::Key_S},
                   {'+', Qt::Key_L},
                   {'+', Qt::Key_J},
                   {'-', Qt::Key_K},
                   {'-', Qt::Key_S},
                   {'-', Qt::Key_L},
                   {'-', Qt::Key_J},
                   {'+', Qt::Key_F},
                   {'-', Qt::Key_F}}),
            "1");  // the number sign, then dot 1
}

// While a run is busy, what is typed in the main window is also kept for the
// next INPUT: characters, Backspace and Enter, and chords with the Braille
// keyboard on; commands (Ctrl, Alt) are not typing. Idle, nothing is kept.
TEST_F(MainWindowKeysTest, TypingDuringARunIsKeptForTheNextInput) {
  const auto typed = [&](std::vector<Step> steps) {
    world.commands.State().type_ahead.Clear();
    for (const Step& step : steps) Send(step);
    const runtime::TypeAhead& ahead = world.commands.State().type_ahead;
    return ahead.Text() + (ahead.LineEnded() ? "|" : "");
  };
  world.commands.State().running = true;
  EXPECT_EQ(typed({{'+', Qt::Key_A}, {'-', Qt::Key_A}, {'+', Qt::Key_B}, {'-', Qt::Key_B},
                   {'+', Qt::Key_Backspace}, {'+', Qt::Key_Return}}),
            "a|");
  EXPECT_EQ(typed({{'+', Qt::Key_A, Qt::ControlModifier}, {'+', Qt::Key_B, Qt::AltModifier}}),
            "");
  world.settings.braillekeys = true;
  EXPECT_EQ(typed({{'+', Qt::Key_F}, {'+', Qt::Key_D}, {'-', Qt::Key_F}, {'-', Qt::Key_D}}), "b");
  world.settings.braillekeys = false;
  world.commands.State().running = false;
  EXPECT_EQ(typed({{'+', Qt::Key_A}, {'-', Qt::Key_A}, {'+', Qt::Key_Return}}), "");
}

TEST_F(MainWindowKeysTest, AnyKeyStopsTheSpeechAndEndsASoundAtOnce) {
  testing_support::FakeToneTimer timer(world.host, [this] { world.commands.TimerTimer(); });
  world.commands.SetToneTimer(&timer);
  world.host.After(40, [&] { Send({'+', Qt::Key_A}); });
  world.commands.SoundStatement({440}, 5000, 1);
  EXPECT_EQ(world.host.NowMs(), 40);
  world.commands.SetToneTimer(nullptr);
}

TEST_F(MainWindowKeysTest, AltF4SavesTheMemoryImageAndEnds) {
  testing_support::WriteFile(world.RamPath(), "abc");
  world.memory.LoadMemoryImage();
  EXPECT_EXIT(
      {
        Send({'+', Qt::Key_F4, Qt::AltModifier});
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(testing_support::ReadFile(world.RamPath()).size(), 65536u);
}

TEST_F(MainWindowKeysTest, AltF4ThatCannotSaveIsReportedAndTheProgramStays) {
  std::filesystem::create_directory(world.RamPath());
  Send({'+', Qt::Key_F4, Qt::AltModifier});
  ASSERT_EQ(world.errors.size(), 1);
  EXPECT_TRUE(world.errors[0].contains("ram.dat"));
}

}  // namespace
