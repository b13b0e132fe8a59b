// The main window's memo mirrors the virtual screen, and an item is in the
// memo before the engine is given it.
#include "shell/ui/main_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <filesystem>
#include <functional>
#include <string>

#include "base/qt/qt_text.h"
#include "runtime/talvor_commands.h"
#include "tests/shell/window_world.h"
#include "tests/support/cp.h"
#include "tests/support/fake_tone_timer.h"

namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() : form(world.CreateForm()) { speech.Flags().voice_allowed = true; }

  // The memo's text as it stands, and as the user finds it once the event loop has run.
  QStringList MemoLines() { return form.printmemo->toPlainText().split('\n'); }
  QStringList ShownLines() {
    commands.Host().ProcessPending();
    return MemoLines();
  }

  testing_support::WindowWorld world;
  shell::TForm1& form;
  speech::SpeechDispatcher& speech = world.speech;
  testing_support::FakeVoiceEngine& engine = world.engine;
  runtime::VirtualScreen& screen = world.screen;
  runtime::TalvorCommands& commands = world.commands;
};

// The screen's rows as the memo shows them: without the trailing blanks.
QStringList ToQStrings(const std::vector<std::string>& rows) {
  QStringList lines;
  for (const auto& row : rows) {
    std::string text = row;
    text.erase(text.find_last_not_of(' ') + 1);
    lines << base::ToQString(text);
  }
  return lines;
}

TEST_F(MainWindowTest, MemoHoldsTwentyFourEmptyRowsAtFirst) {
  EXPECT_EQ(ShownLines(), QStringList(QVector<QString>(24)));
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

// With speech off the memo takes a run of changes over in one go; whatever
// mix of written rows and scrolling came before, it ends equal to the screen.
TEST_F(MainWindowTest, CollectedChangesEndEqualToTheScreen) {
  const struct {
    const char* what;
    std::function<void()> print;
  } cases[] = {
      {"rows written, a few scrolls, rows rewritten",
       [&] {
         for (int i = 0; i < 30; ++i) commands.PrintText("row " + std::to_string(i), runtime::kNewLine);
         commands.PrintText("last", runtime::kStay);
         commands.PrintText(std::string(100, 'w'), runtime::kNewLine);  // wraps, scrolls
       }},
      {"more scrolls than rows",
       [&] {
         for (int i = 0; i < 100; ++i) commands.PrintText(std::to_string(i), runtime::kNewLine);
       }},
      {"a row written, then scrolled away", [&] {
         commands.PrintText("gone", runtime::kNewLine);
         for (int i = 0; i < 23; ++i) commands.PrintText("", runtime::kNewLine);
       }},
      {"emptied, then written",
       [&] {
         commands.PrintText("before", runtime::kNewLine);
         commands.PrepareScreen();
         commands.PrintText("after", runtime::kNewLine);
       }},
  };
  speech.Flags().voice_allowed = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShownLines();
    c.print();
    EXPECT_EQ(ShownLines(), ToQStrings(screen.Rows()));
    EXPECT_EQ(form.printmemo->document()->blockCount(), 24);
  }
}

// A program that polls the keyboard never lets the event loop sleep; the memo
// is current at each poll all the same.
// A carriage return or a tab printed into a row is a character of that row:
// the memo shows it visibly and keeps exactly 24 rows, each in its place.
TEST_F(MainWindowTest, ControlCharactersInARowAreShownWithoutBreakingIt) {
  commands.PrintText("a\rb\tc\n", runtime::kNewLine);
  commands.PrintText("next", runtime::kNewLine);
  const QStringList lines = ShownLines();
  EXPECT_EQ(form.printmemo->document()->blockCount(), 24);
  EXPECT_EQ(lines.value(0), QString::fromUtf8("a\u240db\u2409c\u240a"));
  EXPECT_EQ(lines.value(1), "next");
}

TEST_F(MainWindowTest, TheMemoIsCurrentWhenTheProgramPollsTheKeyboard) {
  speech.Flags().voice_allowed = false;
  ShownLines();
  commands.PrintText("polled", runtime::kNewLine);
  commands.ReadKey();
  EXPECT_EQ(MemoLines().value(0).trimmed(), "polled");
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

// For weak eyes: the window opens showing the whole screen, full rows and all,
// and Ctrl+Plus / Ctrl+Minus step the font with the window following; the size
// is kept in the settings file.
class MainWindowSightTest : public MainWindowTest {
 protected:
  MainWindowSightTest() {
    speech.Flags().voice_allowed = false;
    for (int row = 0; row < runtime::VirtualScreen::kRows; ++row) {
      commands.PrintText(std::string(79, 'W'), row + 1 < runtime::VirtualScreen::kRows
                                                   ? runtime::kNewLine
                                                   : runtime::kStay);
    }
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) ADD_FAILURE() << "the window never came up";
    ShownLines();
  }

  // Nothing of the screen is out of sight: the memo has nowhere to scroll.
  void ExpectWholeScreenInSight(const char* when) {
    QCoreApplication::processEvents();
    EXPECT_EQ(form.printmemo->horizontalScrollBar()->maximum(), 0) << when;
    EXPECT_EQ(form.printmemo->verticalScrollBar()->maximum(), 0) << when;
  }
};

TEST_F(MainWindowSightTest, TheWholeScreenIsInSightAtEveryFontSize) {
  ExpectWholeScreenInSight("at the start");
  const int first_size = QFontInfo(form.printmemo->font()).pointSize();
  const int first_width = form.width();

  QTest::keyClick(form.printmemo, Qt::Key_Plus, Qt::ControlModifier);
  const int larger = form.printmemo->font().pointSize();
  EXPECT_GT(larger, first_size);
  EXPECT_GT(form.width(), first_width);
  ExpectWholeScreenInSight("one size larger");
  EXPECT_NE(testing_support::ReadFile(world.IniPath()).find("fontsize=" + std::to_string(larger)),
            std::string::npos);

  QTest::keyClick(form.printmemo, Qt::Key_Minus, Qt::ControlModifier);
  QTest::keyClick(form.printmemo, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_LT(form.printmemo->font().pointSize(), first_size);
  ExpectWholeScreenInSight("one size smaller");
  // The keys are the window's: the running program is given none of them.
  EXPECT_EQ(commands.State().key_buffer, "");
}

TEST_F(MainWindowSightTest, TheWindowStaysOnTheDesktopAtTheLargestSize) {
  for (int i = 0; i < 30; ++i) form.ChangeFontSize(1);
  EXPECT_EQ(form.printmemo->font().pointSize(), 72);
  const QRect desktop = form.screen()->availableGeometry();
  EXPECT_TRUE(desktop.contains(form.frameGeometry()))
      << form.frameGeometry().width() << "x" << form.frameGeometry().height();
}

TEST(MainWindowCreation, TheScreenAreaHasTheFontSizeOfTheSettingsFile) {
  testing_support::WindowWorld world;
  testing_support::WriteFile(world.IniPath(), "[environment]\nfontsize=14\n");
  EXPECT_EQ(world.CreateForm().printmemo->font().pointSize(), 14);
}

TEST(MainWindowCreation, TitleAndMenuFollowTheLanguageOfTheSettingsFile) {
  const struct {
    const char* ini;
    const char* title;
    const char* exit;
  } cases[] = {
      {"[environment]\nlanguage=2000\n", "Talvor Basic Zavozavezer - geometrie", "&Exit"},
      {"[environment]\nlanguage=abc\n", "Překladač Talvor Basicu - geometrie", "Kon&ec"},
      {"[environment]\nlanguage=3000\n", "Prekladač Talvor Basicu - geometrie", "Koni&ec"},
  };
  for (const auto& c : cases) {
    testing_support::WindowWorld world;
    testing_support::WriteFile(world.IniPath(), c.ini);
    shell::TForm1& form = world.CreateForm();
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(form.exitsubmenu->text(), QString::fromUtf8(c.exit));
    EXPECT_TRUE(world.errors.isEmpty());
  }
}

TEST(MainWindowCreation, ReadsSettingsAndTheMemoryImage) {
  testing_support::WindowWorld world;
  testing_support::WriteFile(world.IniPath(), "[VOICE]\nSAPI5=1\nvoiceallowed=1\n");
  testing_support::WriteFile(world.RamPath(), std::string(50730, '\0') + "\x01");
  world.CreateForm();
  EXPECT_TRUE(world.speech.Flags().sapi5);
  EXPECT_TRUE(world.speech.Flags().engine_ready);
  EXPECT_TRUE(world.speech.Flags().voice_allowed);
  EXPECT_EQ(world.memory.PeekStatement(50730), 1);
}

// A memory image that cannot be read is reported and the start-up goes on
// with a zeroed image: the sounds and data files are loaded. The file on disk
// is left as it is on the way out.
TEST(MainWindowCreation, AnUnreadableMemoryImageIsReportedAndTheStartGoesOn) {
  testing_support::WindowWorld world;
  std::filesystem::create_directory(world.RamPath());
  shell::TForm1& form = world.CreateForm();
  ASSERT_EQ(world.errors.size(), 1);
  EXPECT_TRUE(world.errors[0].contains("ram.dat"));
  world.commands.Host().ProcessPending();
  EXPECT_EQ(form.printmemo->document()->blockCount(), 24);
  EXPECT_NO_THROW(world.commands.ClickStatement(3));  // sounds.dat was loaded
  EXPECT_EQ(world.memory.PeekStatement(50730), 0);
  form.show();
  form.close();  // nothing to save over: it ends at once, the folder untouched
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(world.errors.size(), 1);
  EXPECT_TRUE(std::filesystem::is_directory(world.RamPath()));
}

// A failing step of the creation is shown and ends the creation there.
TEST(MainWindowCreation, AFailingStepIsShownAndEndsTheCreationThere) {
  testing_support::WindowWorld world;
  testing_support::WriteFile(world.dir.File("czech.tky"), "65=a\nabc=oops\n");
  shell::TForm1& form = world.CreateForm();
  ASSERT_EQ(world.errors.size(), 1);
  EXPECT_EQ(world.errors[0], "'abc' is not a valid integer value");
  world.commands.Host().ProcessPending();
  EXPECT_EQ(form.printmemo->document()->blockCount(), 24);  // the earlier steps ran
}

// Before the first run, the first text that wants the voice engine selects a
// voice (the menus' dialogs are heard from the start): the one the settings
// name, else the default; an engine still loading at the creation is waited for then.
TEST(MainWindowCreation, BeforeAnyRunTheFirstTextSelectsTheVoiceAndIsHeard) {
  const struct {
    const char* what;
    const char* person;
    bool loading;  // the engine was still loading when the voice list was wanted
    int voice;
  } cases[] = {
      {"no saved voice", "", false, 1},  // Jakub
      {"the saved voice", "zuzana", false, 2},
      {"a saved voice that is not installed", "Nobody", false, 1},
      {"an engine still loading", "Zuzana", true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::WindowWorld world;
    testing_support::WriteFile(world.IniPath(), std::string("[Voice]\nvoiceallowed=1\nperson=") +
                                                    c.person + "\n");
    world.use_voice = true;
    world.CreateForm();
    world.voice_engine->ready = !c.loading;
    world.CreateVoiceDialog();
    world.voice_engine->ready = true;
    ASSERT_FALSE(world.voice_engine->HasSelectedVoice());
    world.speech.SpeakAndWait("ahoj");
    EXPECT_EQ(world.Utterances(), std::vector<std::string>{"ahoj"});
    EXPECT_EQ(world.voice_engine->selected_voice, c.voice);
    EXPECT_TRUE(world.errors.isEmpty());
  }
}

// The Braille table and the key file come last in the creation.
TEST(MainWindowCreation, TheBrailleTableAndTheKeyFileOfTheLanguageAreLoaded) {
  const struct {
    const char* what;
    const char* ini;
    const char* remove;  // a data file taken away first
    std::string extra;   // appended to the Braille table
    QStringList errors;
    std::size_t characters;
    const char* name_of_5;
  } cases[] = {
      {"Czech", "", nullptr, "", {}, 111, "pět"},
      {"English", "[environment]\nlanguage=2000\n", nullptr, "", {}, 111, "five"},
      {"no Braille table: shown, and the key file is not read",
       "",
       "czech.tbt",
       "",
       {"File not found"},
       0,
       ""},
      {"no key file", "", "czech.tky", "", {"File not found"}, 111, ""},
      {"more entries than fit: left out, and said once",
       "",
       nullptr,
       std::string(200, 'x') + "\n" +
           [] {
             std::string lines;
             for (int i = 0; i < 200; ++i) lines += "x" + std::to_string(i) + "=1\n";
             return lines;
           }(),
       {QString::fromUtf8("Braillská tabulka má víc záznamů, než program pojme. Nadbytečné "
                          "byly vynechány.")},
       254,
       "pět"},
  };
  for (const auto& c : cases) {
    testing_support::WindowWorld world;
    testing_support::WriteFile(world.IniPath(), c.ini);
    if (c.remove != nullptr) std::filesystem::remove(world.dir.File(c.remove));
    if (!c.extra.empty()) {
      const std::string table = testing_support::ReadFile(world.dir.File("czech.tbt"));
      testing_support::WriteFile(world.dir.File("czech.tbt"), table + c.extra);
    }
    world.chords.prefix = "#num";
    world.CreateForm();
    EXPECT_EQ(world.errors, c.errors) << c.what;
    EXPECT_EQ(world.braille_table.characters.size(), c.characters) << c.what;
    EXPECT_EQ(text::Cp1250ToUtf8(world.spoken_names.Lookup('5')), c.name_of_5) << c.what;
    if (c.remove == nullptr) {
      EXPECT_EQ(world.chords.prefix, "") << c.what;  // emptied after the table was read
    }
  }
}

TEST(MainWindowCreation, ChordsAreCompletedAtTheLastReleaseWhenTheSettingsSaySo) {
  for (const char* value : {"last", "LAST", "first", "sometimes"}) {
    testing_support::WindowWorld world;
    testing_support::WriteFile(world.IniPath(),
                               std::string("[keyboard]\nchordcommit=") + value + "\n");
    world.CreateForm();
    EXPECT_EQ(world.chords.complete_at_last_release,
              value == std::string("last") || value == std::string("LAST"))
        << value;
  }
}

TEST(MainWindowExit, ExitAndClosingWriteTheWholeMemoryImage) {
  testing_support::WindowWorld world;
  testing_support::WriteFile(world.RamPath(), "0123456789");
  shell::TForm1& form = world.CreateForm();
  form.show();
  form.exitsubmenu->trigger();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(testing_support::ReadFile(world.RamPath()),
            "0123456789" + std::string(65536 - 10, '\0'));
}

// Run from a folder the user cannot write: the failed settings write is told
// once, and the commands that needed it go on with the values in memory.
TEST(MainWindowSettingsWrites, ARefusedWriteIsToldOnceAndTheCommandsGoOn) {
  testing_support::WindowWorld world;
  testing_support::WriteFile(world.IniPath(), "[voice]\nvoiceallowed=1\n");
  int runs = 0;
  world.program = [&](runtime::TalvorCommands&) { ++runs; };
  world.CreateVoiceDialog();
  testing_support::FakeToneTimer timer(world.host, [&] { world.commands.TimerTimer(); });
  world.commands.SetToneTimer(&timer);  // the item's signal
  std::filesystem::remove(world.IniPath());
  std::filesystem::create_directory(world.IniPath());  // cannot be written
  world.form->braillekeyboarditem->trigger();
  EXPECT_TRUE(world.form->braillekeyboarditem->isChecked());
  EXPECT_TRUE(world.settings.braillekeys);
  world.form->Startsubmenu->trigger();  // saves the voice settings first
  EXPECT_EQ(runs, 1);
  world.form->braillekeyboarditem->trigger();
  EXPECT_FALSE(world.settings.braillekeys);
  ASSERT_EQ(world.errors.size(), 1);
  EXPECT_TRUE(world.errors[0].startsWith("Unable to write to"));
}

// The first exit that cannot save keeps the program open and says why; the
// user has been told, and the next exit ends it.
TEST(MainWindowExit, AnExitThatCannotSaveIsToldOnceAndTheNextExitEnds) {
  testing_support::WindowWorld world;
  shell::TForm1& form = world.CreateForm();
  form.show();
  std::filesystem::create_directory(world.RamPath());
  form.close();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(world.errors.size(), 1);
  form.close();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(world.errors.size(), 1);
}

}  // namespace
