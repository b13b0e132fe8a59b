// The environment dialog, the sounds dialog and the about box, with their
// commands, offscreen with real key events; and the Voice item's enable rules.
#include "shell/ui/settings_dialogs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "shell/ui/basic_programs.h"
#include "tests/shell/window_world.h"
#include "tests/support/fake_tone_timer.h"

namespace {

using Lines = std::vector<std::string>;

// Fixture for the dialog tests: one WindowWorld shared by the test, plus a fake tone timer whose
// ticks call TimerTimer. Most tests call Open first; the sounds-slider test and the VoiceItem
// cases build their own worlds instead.
class SettingsDialogsTest : public ::testing::Test {
 protected:
  // Writes the settings text before any dialog is created, so each test starts from exactly the
  // ini it passes in.
  void Open(const std::string& ini) {
    testing_support::WriteFile(world.IniPath(), ini);
    world.CreateVoiceDialog();
    world.CreateSettingsDialogs();
    // Hands the fixture's fake timer to the commands, so tones started from the dialogs advance
    // through TimerTimer on the world's host and not on a real clock.
    world.commands.SetToneTimer(&timer);
    world.speech.Flags().engine_ready = true;  // the announcements are heard
  }
  // Runs a command whose dialog is modal; the user acts once it is up.
  void WhileShown(QDialog& dialog, std::function<void()> command, std::function<void()> user) {
    // The command blocks in the dialog's modal loop, so the user's actions are queued first as a
    // zero-delay shot owned by the dialog. They run once that loop is spinning. If the dialog
    // never becomes active, a failure is recorded but user still runs, so the dialog can still be
    // closed and the test does not hang.
    QTimer::singleShot(0, &dialog, [&dialog, user] {
      if (!QTest::qWaitForWindowActive(&dialog)) ADD_FAILURE() << "not shown";
      QCoreApplication::processEvents();  // the dialog says what it is
      user();
    });
    // Called only after the shot is queued; it returns when user() accepts or rejects the dialog.
    command();
  }
  // Rereads the whole ini on each call and searches for a substring. A partial key such as
  // "language=" therefore matches any value on that line.
  bool FileSays(const std::string& line) const {
    return testing_support::ReadFile(world.IniPath()).find(line) != std::string::npos;
  }
  // std::min clamps the start, so an index past the end gives an empty list rather than a bad
  // iterator. For example, from 5 with 3 utterances gives {}.
  Lines HeardSince(std::size_t from) const {
    const Lines all = world.Utterances();
    return Lines(all.begin() + std::min(from, all.size()), all.end());
  }

  testing_support::WindowWorld world;
  // Declared after world, so world is constructed first and world.host can be passed in here.
  testing_support::FakeToneTimer timer{world.host, [this] { world.commands.TimerTimer(); }};
};

TEST_F(SettingsDialogsTest, EnglishChosenRelabelsTheDialogAtOnceAndOkSavesIt) {
  Open("[voice]\nvoiceallowed=1\n");
  shell::TForm3& dialog = *world.environment;
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Nastavení prostředí"));
  WhileShown(
      dialog, [&] { world.form->environmentsubmenuClick(); },
      [&] {
        // The dialog opens with Čeština selected; one Down in the radio group moves to English,
        // and the captions change before OK is pressed.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Down);  // Čeština -> English
        EXPECT_EQ(dialog.windowTitle(), "environment settings");
        EXPECT_EQ(dialog.languagergroup->title(), "&Language");
        EXPECT_EQ(dialog.okbitbtn->text(), "&OK");
        EXPECT_EQ(dialog.cancelbitbtn->text(), "Cancel");
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
      });
  // OK does three things: it writes the new base, reports the restart message through errors, and
  // updates language_base in memory.
  EXPECT_TRUE(FileSays("language=2000"));
  EXPECT_EQ(world.errors,
            QStringList{"Your changes will be applied after you restart the program."});
  EXPECT_EQ(world.settings.language_base, 2000);
}

TEST_F(SettingsDialogsTest, CancelOrAnUnchangedChoiceWritesOrSaysNothing) {
  Open("[voice]\nvoiceallowed=1\n");
  shell::TForm3& dialog = *world.environment;
  WhileShown(
      dialog, [&] { world.form->environmentsubmenuClick(); },
      [&] {
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Down);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
      });
  // Escape after moving the choice leaves the ini without any language line.
  EXPECT_FALSE(FileSays("language="));
  EXPECT_EQ(world.settings.language_base, 1000);  // later phrases stay Czech
  WhileShown(
      dialog, [&] { world.form->environmentsubmenuClick(); },
      [&] { QTest::keyClick(dialog.focusWidget(), Qt::Key_Return); });
  // OK on the unchanged choice still writes the line, but no restart message is reported.
  EXPECT_TRUE(FileSays("language=1000"));
  EXPECT_TRUE(world.errors.isEmpty());  // the same language: no message
}

TEST_F(SettingsDialogsTest, ALanguageBaseThatIsNoLanguageSelectsAsTheRulesSay) {
  const struct {
    int base;
    // These cases show the rule: 9000 selects the last entry, like 3000, and 500 selects nothing.
    int index;  // -1: nothing selected
  } cases[] = {{1000, 0}, {2000, 1}, {3000, 2}, {9000, 2}, {500, -1}};
  Open("[voice]\nvoiceallowed=1\n");
  for (const auto& c : cases) {
    world.settings.language_base = c.base;
    WhileShown(
        *world.environment, [&] { world.form->environmentsubmenuClick(); },
        [&] { world.environment->reject(); });
    // ItemIndex is read after reject, so it shows the selection the dialog made when it opened.
    EXPECT_EQ(world.environment->ItemIndex(), c.index) << c.base;
    EXPECT_EQ(world.settings.language_base, c.base) << c.base;  // cancelled: as it was
  }
}

TEST_F(SettingsDialogsTest, TheSoundsSliderShowsTheVolumeAndTheCheckBoxesTheSwitches) {
  const struct {
    const char* ini;
    int position;
    int sndvolume_after_opening;
    bool slider_enabled;
  } cases[] = {
      {"[sounds]\nsndvolume=-150\n", 98, -200, true},
      {"[sounds]\nsndvolume=0\ntalvorsounds=0\n", 100, 0, false},
      {"[sounds]\nsndvolume=500\n", 100, 0, true},
      // Already at position 0: no change, so the value stays as read.
      {"[sounds]\nsndvolume=-20000\n", 0, -20000, true},
  };
  for (const auto& c : cases) {
    // Each case gets its own world, so every ini is read fresh and nothing carries over from the
    // fixture or an earlier case.
    testing_support::WindowWorld here;
    testing_support::WriteFile(here.IniPath(), c.ini);
    here.CreateSettingsDialogs();
    shell::TForm5& dialog = *here.sounds;
    // Starts at 1, a value no case expects, so the check fails if the shot never ran inside the
    // dialog.
    int volume_inside = 1;
    // Samples the setting while the dialog is up, then cancels it.
    QTimer::singleShot(0, &dialog, [&] {
      volume_inside = here.settings.sndvolume;
      dialog.reject();
    });
    here.form->soundssubmenuClick();
    EXPECT_EQ(dialog.sndvoltrackbar->value(), c.position) << c.ini;
    EXPECT_EQ(volume_inside, c.sndvolume_after_opening) << c.ini;
    EXPECT_EQ(dialog.sndvoltrackbar->isEnabled(), c.slider_enabled) << c.ini;
    // Cancel puts back the volume seen when the dialog opened.
    EXPECT_EQ(here.settings.sndvolume, c.sndvolume_after_opening) << c.ini;
  }
}

TEST_F(SettingsDialogsTest, TheEffectsCheckBoxEnablesTheSliderAndOkSavesInItsOrder) {
  Open("[voice]\nvoiceallowed=1\n[sounds]\ntalvorsounds=0\n");
  shell::TForm5& dialog = *world.sounds;
  std::size_t sounds_before = 0;
  WhileShown(
      dialog, [&] { world.form->soundssubmenuClick(); },
      [&] {
        // Focus starts on the voice check box, as the focus test below also shows, so one Tab
        // reaches the effects box.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);    // to the effects check box
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Space);  // on
        EXPECT_TRUE(dialog.sndvoltrackbar->isEnabled());
        sounds_before = world.SoundsPlayed().size();
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);   // to the slider
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Left);  // 99: no tone, effects still off
        EXPECT_EQ(world.SoundsPlayed().size(), sounds_before);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
      });
  // The cases pair adjacent slider positions 100 apart in volume: position 99 is saved as -100,
  // just as 98 stood for -200 above.
  EXPECT_TRUE(world.settings.talvorsounds);
  EXPECT_EQ(world.settings.sndvolume, -100);
  EXPECT_TRUE(FileSays("talvorsounds=1"));
  EXPECT_TRUE(FileSays("sndvolume=-100"));
  // Opened again with the effects on, a move of the slider plays the test tone.
  WhileShown(
      dialog, [&] { world.form->soundssubmenuClick(); },
      [&] {
        sounds_before = world.SoundsPlayed().size();
        dialog.sndvoltrackbar->setFocus();
        QTest::keyClick(dialog.sndvoltrackbar, Qt::Key_Home);  // position 0: silent
        dialog.reject();
      });
  EXPECT_EQ(world.SoundsPlayed().size(), sounds_before + 1);  // snd11 at 1000 Hz
  EXPECT_EQ(world.settings.sndvolume, -100);                  // cancelled
}

TEST_F(SettingsDialogsTest, AllowingTheVoiceWithoutVoicesSaysSoAndLeavesItOff) {
  Open("[voice]\nvoiceallowed=0\n");
  // With no voices available, accepting the checked voice box reports a message and keeps the flag
  // off. The ini is still written, with voiceallowed=0.
  world.speech.Flags().sapi4_available = false;
  WhileShown(
      *world.sounds, [&] { world.form->soundssubmenuClick(); },
      [&] {
        world.sounds->voicecheckbox->setChecked(true);
        world.sounds->accept();
      });
  EXPECT_EQ(world.errors,
            QStringList{QString::fromUtf8("Nelze povolit hlas. Žádné hlasy nejsou k dispozici.")});
  EXPECT_FALSE(world.speech.Flags().voice_allowed);
  EXPECT_TRUE(FileSays("voiceallowed=0"));
}

TEST_F(SettingsDialogsTest, AllowingTheVoiceSelectsOneAndSavesIt) {
  Open("[voice]\nvoiceallowed=0\n");
  WhileShown(
      *world.sounds, [&] { world.form->soundssubmenuClick(); },
      [&] {
        world.sounds->voicecheckbox->setChecked(true);
        world.sounds->accept();
      });
  EXPECT_TRUE(world.speech.Flags().voice_allowed);
  EXPECT_TRUE(world.speech.Flags().engine_ready);
  // With no saved person, allowing the voice saves the default voice's name, and the Voice menu
  // item becomes enabled.
  EXPECT_TRUE(FileSays("person=Jakub"));
  EXPECT_TRUE(FileSays("voiceallowed=1"));
  EXPECT_TRUE(world.form->Voicesubmenu->isEnabled());
}

TEST_F(SettingsDialogsTest, ARefusedWriteIsReportedAndTheChoiceStaysForTheSession) {
  Open("[voice]\nvoiceallowed=1\n");
  const std::string before = testing_support::ReadFile(world.IniPath());
  std::filesystem::remove(world.IniPath());
  // A folder in place of the file makes every settings write fail.
  std::filesystem::create_directory(world.IniPath());  // cannot be written
  WhileShown(
      *world.sounds, [&] { world.form->soundssubmenu->trigger(); },
      [&] {
        world.sounds->talvorsoundschk->setChecked(false);
        world.sounds->accept();
      });
  ASSERT_EQ(world.errors.size(), 1);
  EXPECT_TRUE(world.errors[0].startsWith("Unable to write to"));
  // The failed write is reported once, yet the unchecked effects setting still holds in memory for
  // the session.
  EXPECT_FALSE(world.settings.talvorsounds);
}

TEST_F(SettingsDialogsTest, OpeningAndCancellingAgainAndAgainChangesNothing) {
  // -2500 lies exactly on slider position 75 (see the focus test), so opening does not snap it;
  // each cancel leaves both the file and the setting as they were.
  Open("[voice]\nvoiceallowed=1\n[sounds]\nsndvolume=-2500\n");
  const std::string file = testing_support::ReadFile(world.IniPath());
  for (int i = 0; i < 3; ++i) {
    WhileShown(
        *world.sounds, [&] { world.form->soundssubmenuClick(); },
        [&] {
          // Space toggles the voice box, which has the first focus. The change must be undone by
          // the reject that follows.
          QTest::keyClick(world.sounds->focusWidget(), Qt::Key_Space);
          world.sounds->reject();
        });
    WhileShown(
        *world.environment, [&] { world.form->environmentsubmenuClick(); },
        [&] {
          // Moves the language choice, which the cancel must then discard.
          QTest::keyClick(world.environment->focusWidget(), Qt::Key_Down);
          world.environment->reject();
        });
  }
  EXPECT_EQ(testing_support::ReadFile(world.IniPath()), file);
  EXPECT_EQ(world.settings.sndvolume, -2500);
  EXPECT_EQ(world.settings.language_base, 1000);
  EXPECT_TRUE(world.speech.Flags().voice_allowed);
}

TEST_F(SettingsDialogsTest, EachControlSaysWhatItIsAsItGetsTheFocus) {
  Open("[voice]\nvoiceallowed=1\n[sounds]\nsndvolume=-2500\n");
  shell::TForm5& dialog = *world.sounds;
  const std::size_t before = world.Utterances().size();
  WhileShown(
      dialog, [&] { world.form->soundssubmenuClick(); },
      [&] {
        // processEvents after each key lets each control's announcement be queued before the next
        // key moves the focus.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Space);  // off: the slider is disabled
        QCoreApplication::processEvents();
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Space);  // on again
        QCoreApplication::processEvents();
        // The slider, enabled again, is reached and says its position; the next Tab reaches OK.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        dialog.reject();
      });
  // The title comes first, then the voice box that has the focus on opening, then one line per
  // toggle and one per Tab.
  EXPECT_EQ(HeardSince(before), (Lines{"Nastavení zvuků", "Povolit hlas zaškrtnuto",
                                       "Zvuky Talvoru zaškrtnuto", "Zvuky Talvoru nezaškrtnuto",
                                       "Zvuky Talvoru zaškrtnuto", "Hlasitost zvuků 75", "Ok"}));
}

// On the Braille display a dialog shows its title, then the control with the
// focus below it; a message box shows its text. Closed, each gives the
// display back.
TEST_F(SettingsDialogsTest, DialogsAndMessagesAreOnTheBrailleDisplay) {
  Open("[voice]\nvoiceallowed=1\n");
  shell::TForm5& dialog = *world.sounds;
  world.commands.PrintText("hotovo", runtime::kNewLine);
  world.host.ProcessPending();  // the main window shows it
  std::vector<std::string> shown;
  WhileShown(
      dialog, [&] { world.form->soundssubmenuClick(); },
      [&] {
        // Before any key, the display shows the focused control. Pan left then brings up the
        // title, which sits above it.
        shown.push_back(world.braille_link.shown);
        world.braille_display.KeyPressed({braille::KeyKind::kPanLeft});
        shown.push_back(world.braille_link.shown);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        shown.push_back(world.braille_link.shown);
        // When ShowMessage returns, the display is back at the focused control. The message itself
        // can only be seen in history.
        base::ShowMessage("Disk je plný.\nZkus to znovu.");
        shown.push_back(world.braille_link.shown);
        dialog.reject();
      });
  // Read after the dialog has closed, when the display should show the main window's line again.
  shown.push_back(world.braille_link.shown);
  EXPECT_EQ(shown, (Lines{"Povolit hlas zaškrtnuto", "Nastavení zvuků",
                          "Zvuky Talvoru zaškrtnuto", "Zvuky Talvoru zaškrtnuto", "hotovo"}));
  // The message was shown while its box was up, at its last row.
  const auto& history = world.braille_link.history;
  EXPECT_NE(std::find(history.begin(), history.end(), "Zkus to znovu."), history.end());
}

// Program, Open: the built-in calculator and the .bas files of the folders,
// in a list that says each entry the arrows move to.
TEST_F(SettingsDialogsTest, TheProgramListSaysItsEntriesAndGivesTheChoice) {
  Open("[voice]\nvoiceallowed=1\n");
  for (const char* name : {"b.bas", "a.bas", "notes.txt"}) {
    testing_support::WriteFile(world.dir.File(name), "PRINT 1\n");
  }
  // Only .bas files are listed, sorted by name. The missing folder adds no entries.
  const std::vector<std::string> programs = shell::ListPrograms({world.dir.Path().string(), "/nowhere"});
  EXPECT_EQ(programs, (std::vector<std::string>{world.dir.File("a.bas"), world.dir.File("b.bas")}));
  // Built directly, with the form as its parent, so Choose can be called with any list.
  shell::TOpenProgramDialog dialog(world.speech, world.settings.language_base, world.form.get());
  const std::size_t before = world.Utterances().size();
  std::optional<std::string> chosen;
  WhileShown(
      dialog, [&] { chosen = dialog.Choose(programs, ""); },
      [&] {
        // The list starts on the built-in calculator. Two Downs pass a.bas and stop on b.bas, and
        // each stop is said.
        QTest::keyClick(dialog.programlist, Qt::Key_Down);
        QTest::keyClick(dialog.programlist, Qt::Key_Down);
        QTest::keyClick(dialog.programlist, Qt::Key_Return);
      });
  EXPECT_EQ(chosen, world.dir.File("b.bas"));
  EXPECT_EQ(HeardSince(before), (Lines{"Otevřít program", "Programy vestavěná geometrická kalkulačka",
                                       "a.bas", "b.bas"}));
  // Opens again with b.bas preselected; Escape must give no choice at all, not the preselected
  // file.
  WhileShown(
      dialog, [&] { chosen = dialog.Choose(programs, world.dir.File("b.bas")); },
      [&] { QTest::keyClick(dialog.programlist, Qt::Key_Escape); });
  EXPECT_FALSE(chosen.has_value());  // cancelled: no change
}

TEST_F(SettingsDialogsTest, TheAboutBoxInSlovakSaysWhatItShows) {
  // Base 3000 gives the Slovak captions below.
  Open("[environment]\nlanguage=3000\n");
  shell::TAboutbox& about = *world.about;
  EXPECT_EQ(about.windowTitle(), "O programe");
  EXPECT_EQ(about.Version->text(), "verzia 1.7");
  EXPECT_EQ(about.ProductName->text(), QString::fromUtf8("Prekladač Talvor Basicu"));
  const std::size_t before = world.Utterances().size();
  WhileShown(
      about, [&] { world.form->aboutsubmenuClick(); },
      [&] { QTest::keyClick(about.focusWidget(), Qt::Key_Return); });
  const Lines heard = HeardSince(before);
  ASSERT_FALSE(heard.empty());
  // rfind with start position 0 checks only whether heard[0] begins with the expected text;
  // whatever follows is not checked.
  EXPECT_EQ(heard[0].rfind("O programe. Prekladač Talvor Basicu, verzia 1.7.", 0), 0u) << heard[0];
}

// The Voice item's state, set at four moments by four rules; never enabled
// while Use SAPI5 voice is checked.
TEST(VoiceItem, EachMomentHasItsOwnRule) {
  const struct {
    const char* what;
    const char* ini;
    // An empty moment means only the state set at creation is checked.
    std::function<void(testing_support::WindowWorld&)> moment;
    bool enabled;
  } cases[] = {
      {"creation: voice allowed", "[voice]\nvoiceallowed=1\n", nullptr, true},
      {"creation: voice not allowed", "[voice]\nvoiceallowed=0\n", nullptr, false},
      {"creation: SAPI5 checked", "[voice]\nvoiceallowed=1\nSAPI5=1\n", nullptr, false},
      {"Use SAPI5 voice switched off: enabled, whatever the voice flag",
       "[voice]\nvoiceallowed=0\nSAPI5=1\n",
       [](testing_support::WindowWorld& w) { w.form->usesapi5submenu->trigger(); }, true},
      {"the sounds dialog's OK with the voice off", "[voice]\nvoiceallowed=1\n",
       [](testing_support::WindowWorld& w) {
         // The sounds dialog is modal, so its answer is queued before the menu click that opens
         // it.
         QTimer::singleShot(0, w.sounds.get(), [&w] {
           w.sounds->voicecheckbox->setChecked(false);
           w.sounds->accept();
         });
         w.form->soundssubmenuClick();
       },
       false},
      {"the end of a run: enabled unless SAPI5, whatever the voice flag",
       "[voice]\nvoiceallowed=0\n",
       [](testing_support::WindowWorld& w) { w.form->Startsubmenu->trigger(); }, true},
  };
  for (const auto& c : cases) {
    testing_support::WindowWorld world;
    testing_support::WriteFile(world.IniPath(), c.ini);
    // An empty program lets the Start case finish a run at once.
    world.program = [](runtime::TalvorCommands&) {};
    // A fake system voice is installed so the SAPI5 item has something to switch between.
    testing_support::FakeSystemVoice system_voice(world.host, world.speech);
    world.speech.SetSystemVoice(&system_voice);
    world.CreateSettingsDialogs();
    testing_support::FakeToneTimer timer(world.host, [&] { world.commands.TimerTimer(); });
    world.commands.SetToneTimer(&timer);
    if (c.moment) c.moment(world);
    EXPECT_EQ(world.form->Voicesubmenu->isEnabled(), c.enabled) << c.what;
    // The timer is a local that is destroyed before world at the end of each pass. The pointer is
    // cleared first so the commands do not hold a dangling timer while world is torn down.
    world.commands.SetToneTimer(nullptr);
  }
}

TEST(MainWindowMenu, ARunDisablesSixItemsAndTheCaptionsFollowTheTable) {
  testing_support::WindowWorld world;
  testing_support::WriteFile(world.IniPath(), "[environment]\nlanguage=2000\n");
  std::vector<bool> during;
  // The program reads world.form only while it runs, after CreateForm has set it, and records
  // eight items' states in the middle of the run.
  world.program = [&](runtime::TalvorCommands&) {
    shell::TForm1& f = *world.form;
    during = {f.Startsubmenu->isEnabled(),       f.soundssubmenu->isEnabled(),
              f.environmentsubmenu->isEnabled(), f.Voicesubmenu->isEnabled(),
              f.usesapi5submenu->isEnabled(),    f.helpmenu->isEnabled(),
              f.exitsubmenu->isEnabled(),        f.braillekeyboarditem->isEnabled()};
  };
  shell::TForm1& form = world.CreateForm();
  EXPECT_EQ(form.soundssubmenu->text(), "&Sounds...");
  EXPECT_EQ(form.environmentsubmenu->text(), "&Environment...");
  EXPECT_EQ(form.helpmenu->title(), "Hel&p");
  EXPECT_EQ(form.aboutsubmenu->text(), "&About");
  EXPECT_EQ(form.soundssubmenu->shortcut(), QKeySequence("Ctrl+D"));
  EXPECT_EQ(form.environmentsubmenu->shortcut(), QKeySequence("Ctrl+E"));
  form.Startsubmenu->trigger();
  // Six items are disabled during the run; Exit and the Braille keyboard item stay enabled.
  EXPECT_EQ(during, (std::vector<bool>{false, false, false, false, false, false, true, true}));
  // After the run, the disabled items are enabled again.
  EXPECT_TRUE(form.helpmenu->isEnabled());
  EXPECT_TRUE(form.soundssubmenu->isEnabled());
}

}  // namespace
