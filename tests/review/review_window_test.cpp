// The screen review window offscreen with real key events: how it opens and
// closes, what each key says, the edge clicks, and that it leaves the screen
// and the window that opened it as they were.
#include "review/ui/review_window.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>

#include "input/key_help.h"
#include "tests/shell/window_world.h"
#include "tests/support/cp.h"
#include "tests/support/fake_tone_timer.h"
#include "tests/support/scripted_user.h"

namespace {

using Lines = std::vector<std::string>;
using testing_support::Cp;

class ReviewWindowTest : public ::testing::Test {
 public:
  ReviewWindowTest() {
    world.CreateReview();
    world.commands.SetToneTimer(&tone_timer);
    world.speech.Flags().voice_allowed = world.speech.Flags().engine_ready = true;
  }
  ~ReviewWindowTest() override {
    world.commands.SetToneTimer(nullptr);
    EXPECT_TRUE(world.errors.isEmpty()) << world.errors.join("; ").toStdString();
  }

  void Print(std::initializer_list<const char*> lines) {
    for (const char* line : lines) world.commands.PlaceText(Cp(line));  // end mode 0
  }
  // Opens the review, lets the user act once it is up, and returns what was
  // said and played from the opening on.
  Lines Review(std::function<void()> user) {
    heard_before = world.Utterances().size();
    sounds_before = world.SoundsPlayed().size();
    QTimer::singleShot(0, world.review.get(), [this, user] {
      if (!QTest::qWaitForWindowActive(world.review.get())) ADD_FAILURE() << "not shown";
      user();
      if (world.review->isVisible()) Key(Qt::Key_Escape);
    });
    world.OpenScreenReview();
    const Lines all = world.Utterances();
    return Lines(all.begin() + heard_before, all.end());
  }
  Lines Sounds() const {
    const Lines all = world.SoundsPlayed();
    return Lines(all.begin() + sounds_before, all.end());
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1) {
    for (int i = 0; i < times; ++i) QTest::keyClick(world.review->virtualscrmemo, key, modifiers);
  }

  testing_support::WindowWorld world;
  testing_support::FakeToneTimer tone_timer{world.host, [this] { world.commands.TimerTimer(); }};
  std::size_t heard_before = 0, sounds_before = 0;
};

TEST_F(ReviewWindowTest, OpensWithTheChordAndItsNameAndClosesWithThemOnEsc) {
  world.commands.State().key_buffer = "x";
  const Lines heard = Review([&] { EXPECT_EQ(world.commands.State().key_buffer, ""); });
  EXPECT_EQ(heard, (Lines{"Obrazovka", "konec obrazovky"}));
  // The chord: 300 and 450 Hz together on instrument 5, at the opening and at the closing.
  EXPECT_EQ(Sounds(), (Lines{"snd15", "snd25", "snd15", "snd25"}));
  EXPECT_FALSE(world.review->isVisible());
}

TEST_F(ReviewWindowTest, SwitchedOffByByte50730OfTheMemoryImage) {
  testing_support::WriteFile(world.RamPath(), std::string(50730, '\0') + "\x01");
  world.memory.LoadMemoryImage();
  world.OpenScreenReview();  // returns at once: nothing is shown, said or played
  EXPECT_TRUE(world.Utterances().empty());
  EXPECT_TRUE(world.SoundsPlayed().empty());
}

TEST_F(ReviewWindowTest, DownReadsEachLineAndTheEndIsClickedOnTheRepeatedPress) {
  Print({"první", "druhý", " "});
  const Lines heard = Review([&] { Key(Qt::Key_Down, Qt::NoModifier, 25); });
  ASSERT_EQ(heard.size(), 27u);
  EXPECT_EQ(heard[1], "druhý");             // without the row's padding
  EXPECT_EQ(heard[2], "prázdný řádek");     // a row of blanks is an empty line
  EXPECT_EQ(heard[3], "prázdný řádek");     // row 3 was never written
  EXPECT_EQ(heard[24], "prázdný řádek");    // the 24th Down: the position after the last line
  EXPECT_EQ(heard[25], "prázdný řádek");    // the 25th: again, with the click
  Lines sounds = Sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "click16"), 1);
}

TEST_F(ReviewWindowTest, TheFirstUpAtTheTopIsSilentAndTheFlagCarriesOver) {
  Print({"nahoře"});
  EXPECT_FALSE(world.review->EdgeFlag());
  Review([&] { Key(Qt::Key_Up, Qt::NoModifier, 2); });
  Lines sounds = Sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "click16"), 1);  // the second Up only
  EXPECT_TRUE(world.review->EdgeFlag());
  // At the next opening the flag is still set: the first Up already clicks.
  Review([&] { Key(Qt::Key_Up); });
  sounds = Sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "click16"), 1);
}

TEST_F(ReviewWindowTest, TheKeysSayWhereTheCaretIs) {
  Print({"a", "b", "obsah je 3,14159 cm"});  // rows are 80 columns wide once written
  const struct {
    const char* what;
    std::function<void(ReviewWindowTest&)> keys;
    const char* last;  // the last thing said before "konec obrazovky"; "" for nothing at all
  } cases[] = {
      {"F2 before the 12th character of line 3",
       [](ReviewWindowTest& t) {
         t.Key(Qt::Key_Down, Qt::NoModifier, 2);
         t.Key(Qt::Key_Right, Qt::NoModifier, 11);
         t.Key(Qt::Key_F2);
       },
       "řádek 3, sloupec 12"},
      {"Right says the character right of the caret",
       [](ReviewWindowTest& t) { t.Key(Qt::Key_Right); }, "mezera"},
      {"Home says the first character", [](ReviewWindowTest& t) {
         t.Key(Qt::Key_Right, Qt::NoModifier, 3);
         t.Key(Qt::Key_Home);
       }, "a"},
      {"End says the line break by its name", [](ReviewWindowTest& t) { t.Key(Qt::Key_End); },
       "konec řádku"},
      {"Ctrl+Right to a number with a decimal comma says the whole number",
       [](ReviewWindowTest& t) {
         t.Key(Qt::Key_Down, Qt::NoModifier, 2);
         t.Key(Qt::Key_Right, Qt::ControlModifier, 2);
       },
       "3,14159"},
      {"Ctrl+Left back to the start of the word says it",
       [](ReviewWindowTest& t) {
         t.Key(Qt::Key_Down, Qt::NoModifier, 2);
         t.Key(Qt::Key_Right, Qt::NoModifier, 3);
         t.Key(Qt::Key_Left, Qt::ControlModifier);
       },
       "obsah"},
      {"Ctrl+End stops at the last line with text and reads it",
       [](ReviewWindowTest& t) { t.Key(Qt::Key_End, Qt::ControlModifier); }, "obsah je 3,14159 cm"},
      {"Ctrl+Home goes back to the first line and reads it",
       [](ReviewWindowTest& t) {
         t.Key(Qt::Key_End, Qt::ControlModifier);
         t.Key(Qt::Key_Home, Qt::ControlModifier);
       },
       "a"},
  };
  for (const auto& c : cases) {
    const Lines heard = Review([&] { c.keys(*this); });
    ASSERT_GE(heard.size(), 2u) << c.what;
    EXPECT_EQ(heard.front(), "Obrazovka") << c.what;
    EXPECT_EQ(heard.back(), "konec obrazovky") << c.what;
    if (*c.last == '\0') {
      EXPECT_EQ(heard.size(), 2u) << c.what;
    } else {
      EXPECT_EQ(heard[heard.size() - 2], c.last) << c.what;
    }
  }
}

// Shift+F3's way to the question: the caret to its first row, and the
// question read; Down then reads on below it.
TEST_F(ReviewWindowTest, GoesToTheQuestionAndReadsIt) {
  Print({"obsah je 25", "chceš ukončit?"});
  // The question begins here, as after an answer.
  world.commands.State().question_row = world.commands.State().cursor.GetRow();
  Print({"1 =obrazec", "2 =těleso"});
  const Lines heard = Review([&] {
    EXPECT_TRUE(world.review->GoToQuestion());
    Key(Qt::Key_Down);
  });
  EXPECT_EQ(heard, (Lines{"Obrazovka", "1 =obrazec\n2 =těleso", "2 =těleso", "konec obrazovky"}));
  EXPECT_FALSE(world.review->GoToQuestion());  // closed: nothing to go to
}

// Help, Keys: the list read in the review's manner, with its own words.
TEST_F(ReviewWindowTest, TheListOfKeysIsReadByLine) {
  std::vector<std::string> lines = input::KeyList(world.settings.language_base);
  heard_before = world.Utterances().size();
  QTimer::singleShot(0, world.review.get(), [this] {
    if (!QTest::qWaitForWindowActive(world.review.get())) ADD_FAILURE() << "not shown";
    EXPECT_EQ(world.review->windowTitle(), QString::fromUtf8("Klávesy"));
    EXPECT_FALSE(world.review->GoToQuestion());  // not the screen
    Key(Qt::Key_Down);
    Key(Qt::Key_Escape);
  });
  world.review->OpenKeyList(lines);
  const Lines all = world.Utterances();
  EXPECT_EQ(Lines(all.begin() + heard_before, all.end()),
            (Lines{"Klávesy", "F1: nápověda ke klávesám, každá klávesa řekne, co dělá",
                   "konec seznamu kláves"}));
  EXPECT_EQ(world.review->windowTitle(), "Obrazovka");
}

TEST_F(ReviewWindowTest, ReadsACopyAndLeavesTheScreenAsItWas) {
  Print({"jedna", "dva"});
  const std::vector<std::string> before = world.screen.Rows();
  Review([&] {
    world.review->virtualscrmemo->setReadOnly(false);  // even if the copy were changed
    QTest::keyClicks(world.review->virtualscrmemo, "zzz");
  });
  EXPECT_EQ(world.screen.Rows(), before);
}

TEST_F(ReviewWindowTest, AKeyDuringTheOpeningChordOpensNoSecondReview) {
  world.commands.State().started = true;
  world.form->show();
  int shown = 0;
  testing_support::ShowCounter counter(&shown, world.review.get());
  world.review->installEventFilter(&counter);
  // Up in the main window while the opening chord still sounds: it ends the
  // chord and would open the review, which is opening already.
  world.host.After(30, [&] { QTest::keyClick(world.form->printmemo, Qt::Key_Up); });
  Review([] {});
  EXPECT_EQ(shown, 1);
  // The opening chord was cut at 30 ms; then the closing chord (100 ms) and
  // the closing phrase (100 ms). Uncut, the opening chord alone lasts 100 ms.
  EXPECT_EQ(world.host.NowMs(), 30 + 100 + 100);
}

// During an INPUT, Down opens the review; after Esc the dialog has the keyboard
// again and takes the answer as usual.
TEST(ReviewDuringInput, DownOpensItAndTheAnswerIsTakenAfterEsc) {
  testing_support::WindowWorld world;
  testing_support::FakeToneTimer timer(world.host, [&] { world.commands.TimerTimer(); });
  world.CreateInputDialog();
  world.CreateReview();
  world.commands.SetToneTimer(&timer);
  world.speech.Flags().voice_allowed = world.speech.Flags().engine_ready = true;
  input::TForm2& dialog = *world.dialog;
  bool reviewed = false;
  QTimer::singleShot(0, &dialog, [&] {
    if (!QTest::qWaitForWindowActive(&dialog)) ADD_FAILURE() << "the dialog never came up";
    QTest::keyClicks(dialog.inputedit, "4");
    QTimer::singleShot(0, world.review.get(), [&] {
      reviewed = QTest::qWaitForWindowActive(world.review.get());
      QTest::keyClick(world.review->virtualscrmemo, Qt::Key_Escape);
      // Back in the dialog, the answer goes on and is confirmed.
      QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClicks(dialog.inputedit, "2");
        QTest::keyClick(dialog.inputedit, Qt::Key_Return);
      });
    });
    QTest::keyClick(dialog.inputedit, Qt::Key_Down);
  });
  double answer = 0;
  world.commands.InputNumber(answer, 0);
  EXPECT_TRUE(reviewed);
  EXPECT_EQ(answer, 42);
  EXPECT_TRUE(world.errors.isEmpty()) << world.errors.join("; ").toStdString();
  world.commands.SetToneTimer(nullptr);
}

// The close box, Alt+F4 taken by a window manager, and Alt+F4 without one end
// the program, as Alt+F4 does everywhere: the memory image is saved first.
// (The handlers are called without showing the window: a forked child cannot
// paint, Qt's painting threads stay behind in the parent.)
TEST_F(ReviewWindowTest, TheCloseBoxAndAltF4SaveTheMemoryImageAndEndTheProgram) {
  testing_support::WriteFile(world.RamPath(), "r");
  world.memory.LoadMemoryImage();
  const std::string saved = "r" + std::string(65536 - 1, '\0');
  EXPECT_EXIT(
      {
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close);
        QApplication::instance()->notify(world.review.get(), &close);
        std::exit(3);  // not reached
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(testing_support::ReadFile(world.RamPath()), saved);
  std::filesystem::remove(world.RamPath());
  EXPECT_EXIT(
      {
        QKeyEvent alt_f4(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
        world.review->virtualscrmemoKeyDown(&alt_f4);
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(testing_support::ReadFile(world.RamPath()), saved);
}

// A key is heard as it goes down, not at its release: the finger's time on
// the key comes after the line, not before it.
TEST_F(ReviewWindowTest, ALineIsSaidAsTheKeyGoesDown) {
  Print({"první", "druhý"});
  const Lines heard = Review([&] {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(world.review->virtualscrmemo, &down);  // still held
  });
  EXPECT_EQ(heard, (Lines{"Obrazovka", "druhý", "konec obrazovky"}));
}

// The Up that opened the review, held down: its repeats move nothing and set
// no edge flag; the user's next Up is the first one the review hears.
TEST_F(ReviewWindowTest, TheKeyThatOpenedTheReviewDoesNotActInIt) {
  Print({"nahoře"});
  world.held_key = Qt::Key_Up;
  const Lines heard = Review([&] {
    for (int i = 0; i < 3; ++i) {
      QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
      QApplication::sendEvent(world.review->virtualscrmemo, &repeat);
    }
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(world.review->virtualscrmemo, &up);
    EXPECT_FALSE(world.review->EdgeFlag());
    Key(Qt::Key_Up);  // the user's own: at the top, silently sets the flag
  });
  world.held_key = 0;
  EXPECT_EQ(heard, (Lines{"Obrazovka", "nahoře", "konec obrazovky"}));
  EXPECT_TRUE(world.review->EdgeFlag());
  const Lines sounds = Sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "click16"), 0);
}

}  // namespace

namespace {

// For weak eyes: the review shows the screen in the user's font size, the
// caret's line marked; Ctrl+Plus (Ctrl+Shift+= on a US layout) and Ctrl+Minus
// change the size here too, say nothing and save it.
TEST_F(ReviewWindowTest, FollowsTheFontSizeAndMarksTheCaretsLine) {
  world.settings.fontsize = 20;
  Print({"a", "b"});
  int opened_at = 0, after_larger = 0, after_smaller = 0;
  int marked_line = -1;
  const Lines heard = Review([&] {
    QPlainTextEdit* memo = world.review->virtualscrmemo;
    opened_at = memo->font().pointSize();
    Key(Qt::Key_Down);
    const auto marks = memo->extraSelections();
    if (marks.size() == 1 && marks[0].format.boolProperty(QTextFormat::FullWidthSelection)) {
      marked_line = marks[0].cursor.blockNumber();
    }
    Key(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    after_larger = memo->font().pointSize();
    Key(Qt::Key_Minus, Qt::ControlModifier);
    Key(Qt::Key_Minus, Qt::ControlModifier);
    after_smaller = memo->font().pointSize();
  });
  EXPECT_EQ(opened_at, 20);
  EXPECT_EQ(marked_line, 1);
  EXPECT_EQ(after_larger, 24);
  EXPECT_EQ(after_smaller, 18);
  EXPECT_EQ(world.settings.fontsize, 18);
  EXPECT_EQ(heard, (Lines{"Obrazovka", "b", "konec obrazovky"}));  // the font keys say nothing
}

}  // namespace
