// The voice settings dialog offscreen with a fake engine: its announcements,
// the changes it applies and speaks, and the voice settings it saves and loads.
#include "speech/ui/voice_dialog.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "base/error.h"
#include "tests/shell/window_world.h"
#include "tests/support/cp.h"
#include "tests/support/fake_tone_timer.h"

namespace {

using Lines = std::vector<std::string>;
using speech::Attribute;

// Each test starts from a settings file that allows the voice and a freshly created dialog; a test
// that needs other settings rewrites the file and calls the dialog's own load.
class VoiceDialogTest : public ::testing::Test {
 protected:
  // The file is written before the dialog is created, because creation reads it: with
  // voiceallowed=0 the voice menu item comes up disabled, as the last test of the main window
  // shows.
  VoiceDialogTest() {
    testing_support::WriteFile(world.IniPath(), "[voice]\nvoiceallowed=1\n");
    world.CreateVoiceDialog();
  }

  // Opens the dialog modally; the user's actions run once it is up.
  int OpenAnd(std::function<void()> user) {
    // With a zero delay and the dialog as its context, the lambda runs only once exec has started
    // its event loop. The user's actions must end by closing the dialog, or exec never returns and
    // the test hangs.
    QTimer::singleShot(0, world.voice_dialog.get(), [this, user] {
      if (!QTest::qWaitForWindowActive(world.voice_dialog.get())) ADD_FAILURE() << "not shown";
      user();
    });
    // Focus is set before the dialog opens, so the list holds it from the first moment and is
    // announced right after the title.
    world.voice_dialog->voicelist->setFocus();
    return world.voice_dialog->exec();
  }
  // A count rather than a copy, so a test can slice off what was said before the point it cares
  // about.
  std::size_t Heard() const { return world.Utterances().size(); }

  testing_support::WindowWorld world;
};

// The fixture never selects an engine, so the pitch slider is still disabled here.
TEST_F(VoiceDialogTest, CreationFillsTheListAndTheCaptions) {
  speech::TForm4& dialog = *world.voice_dialog;
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Nastavení hlasu"));
  EXPECT_EQ(dialog.voicelist->count(), 3);
  EXPECT_EQ(dialog.voicelist->currentItem()->text(), "Jakub");
  EXPECT_FALSE(dialog.pitchtb->isEnabled());  // no engine selected yet
  EXPECT_EQ(dialog.pitchtb->maximum(), 10);
  EXPECT_EQ(dialog.vyberhlasbitbtn->text(), QString::fromUtf8("Zvolit hl&as"));
}

TEST_F(VoiceDialogTest, OpeningAnnouncesOnceAndFocusMovesAreSpoken) {
  world.voice.SelectVoiceEngine();
  // The utterances before this count come from selecting the engine, not from the dialog.
  const std::size_t before = Heard();
  OpenAnd([&] {
    QTest::keyClick(world.voice_dialog->voicelist, Qt::Key_Tab);    // to the pitch
    QCoreApplication::processEvents();
    QTest::keyClick(world.voice_dialog->pitchtb, Qt::Key_Backtab);  // back to the list
    QCoreApplication::processEvents();
    world.voice_dialog->reject();
  });
  const Lines heard = world.Utterances();
  // One Tab and one Backtab give exactly four lines: the title once, the list, the pitch at its
  // value of 50, then the list again.
  EXPECT_EQ(Lines(heard.begin() + before, heard.end()),
            (Lines{"Nastavení hlasu", "Hlasy Jakub", "Výška 50", "Hlasy Jakub"}));
  // After reject the dialog no longer reports itself activated.
  EXPECT_FALSE(world.voice_dialog->DialogActivated());
}

TEST_F(VoiceDialogTest, AVolumeOf128InjectsItsTagAndSays128) {
  world.voice.SelectVoiceEngine();
  OpenAnd([&] {
    // The tag's value is 256 times the slider position: 128 × 256 = 32768. The spoken line is the
    // slider position itself, not the tag's value.
    world.voice_dialog->volumetb->setValue(128);
    world.voice_dialog->reject();
  });
  EXPECT_EQ(world.voice_engine->injected.back(), "\\Vol=32768\\");
  EXPECT_EQ(world.Utterances().back(), "128");
}

TEST_F(VoiceDialogTest, CancelKeepsTheEnginesChangesButNotTheFile) {
  world.voice.SelectVoiceEngine();
  // The settings are saved first, so the file holds a known text, including person=Jakub, to
  // compare against after cancelling.
  world.voice_dialog->SaveVoiceSettings();
  const std::string saved = testing_support::ReadFile(world.IniPath());
  OpenAnd([&] {
    world.voice_dialog->speedtb->setValue(300);
    world.voice_dialog->reject();
  });
  // The new speed reached the engine the moment the slider moved; cancelling does not take it
  // back.
  EXPECT_EQ(world.voice_engine->injected.back(), "\\Spd=300\\");
  EXPECT_EQ(testing_support::ReadFile(world.IniPath()), saved);
  EXPECT_NE(saved.find("person=Jakub"), std::string::npos);
}

TEST_F(VoiceDialogTest, LoadingSelectsTheSavedVoiceAndItsPositions) {
  // One section: "voice" and "Voice" are the same name.
  testing_support::WriteFile(world.IniPath(),
                             "[voice]\nvoiceallowed=1\nperson=zuzana\n"
                             "pitch=50\nspeed=300\nvolume=200\n");
  // The file is rewritten after creation, so only this explicit load sees it.
  world.voice_dialog->LoadVoiceSettings();
  // Index 2 is Zuzana in the fake's list, although the file says zuzana in lower case.
  EXPECT_EQ(world.voice_engine->selected_voice, 2);  // matched without regard to case
  EXPECT_EQ(world.voice_dialog->speedtb->value(), 300);
  EXPECT_EQ(world.voice_dialog->volumetb->value(), 200);
  // The pitch was 50 already: no pitch tag beyond the one selecting the voice made.
  const auto& tags = world.voice_engine->injected;
  // Exactly one pitch tag of 50: a second one would mean the loaded pitch was applied again even
  // though it did not change.
  EXPECT_EQ(std::count(tags.begin(), tags.end(), "\\Pit=50\\"), 1);
  ASSERT_FALSE(tags.empty());
  // The volume tag comes last, and 200 × 256 = 51200.
  EXPECT_EQ(tags.back(), "\\Vol=51200\\");
}

// A settings file from another machine: the user is told once, the default
// voice speaks with the saved positions, and the file keeps the name.
TEST_F(VoiceDialogTest, ASavedVoiceThatIsNotInstalledIsReportedOnceAndTheDefaultSpeaks) {
  // Nobody is not among the fake engine's three voices.
  const std::string saved = "[voice]\nvoiceallowed=1\nperson=Nobody\nspeed=300\n";
  testing_support::WriteFile(world.IniPath(), saved);
  world.voice_dialog->LoadVoiceSettings();
  world.voice_dialog->LoadVoiceSettings();  // the next Start
  // Two loads, yet only one error.
  EXPECT_EQ(world.errors,
            QStringList{QString::fromUtf8("Nelze nalézt hlas uvedený v ini souboru: Nobody")});
  // Index 1 is Jakub in the fake's list.
  EXPECT_EQ(world.voice_engine->selected_voice, 1);  // Jakub, the default voice
  EXPECT_EQ(world.voice_dialog->speedtb->value(), 300);
  // Loading never writes the file, so the missing voice's name survives for a machine that has it.
  EXPECT_EQ(testing_support::ReadFile(world.IniPath()), saved);
}

// The system voice is an optional service: the voice engine never depends on it.
class SystemVoiceFallback : public ::testing::Test {
 protected:
  // The system voice is handed to the speech side before the dialog is created, so creation could
  // see it if it chose to connect.
  void Start(const std::string& ini) {
    testing_support::WriteFile(world.IniPath(), ini);
    world.speech.SetSystemVoice(&system_voice);
    world.CreateVoiceDialog();
  }
  bool Heard(const char* utf8) const {
    const Lines heard = world.Utterances();
    return std::find(heard.begin(), heard.end(), utf8) != heard.end();
  }
  bool FileSays(const char* line) const {
    return testing_support::ReadFile(world.IniPath()).find(line) != std::string::npos;
  }

  static constexpr const char* kFallback =
      "Systémový hlas není k dispozici. Místo něj mluví vestavěný hlas.";
  // The world is declared before the system voice so that it is constructed first: the fake is
  // given references to the world's host and speech at its construction.
  testing_support::WindowWorld world;
  testing_support::FakeSystemVoice system_voice{world.host, world.speech};
};

TEST_F(SystemVoiceFallback, TheVoiceDialogsCreationNeitherConnectsNorDependsOnIt) {
  system_voice.SetReachable(false);
  Start("[voice]\nvoiceallowed=1\n");
  // Zero connection attempts proves that the dialog's creation never touched the service.
  EXPECT_EQ(system_voice.Connects(), 0);
  EXPECT_EQ(world.voice_dialog->voicelist->count(), 3);
  EXPECT_TRUE(world.errors.isEmpty());
}

TEST_F(SystemVoiceFallback, ChosenButUnreachableAtStartTheVoiceEngineSpeaksAndSaysSo) {
  system_voice.SetReachable(false);
  world.program = [](runtime::TalvorCommands& rt) { rt.PrintText("ahoj", runtime::kNewLine); };
  Start("[voice]\nvoiceallowed=0\nSAPI5=1\n");
  // Connecting is a separate step from creation; only here is the unreachable service tried.
  world.form->ConnectSystemVoiceIfChosen();
  // The menu item and the speech flag both fall back to the engine, while the file keeps the
  // user's choice.
  EXPECT_FALSE(world.form->usesapi5submenu->isChecked());
  EXPECT_FALSE(world.speech.Flags().sapi5);
  EXPECT_TRUE(world.speech.Flags().engine_ready);
  EXPECT_TRUE(world.form->Voicesubmenu->isEnabled());
  EXPECT_TRUE(Heard(kFallback));
  EXPECT_TRUE(FileSays("SAPI5=1"));  // back at the next start, once the service works
  // The run prints ahoj, and the engine speaks it; hotovo is the last line heard at the end of a
  // run.
  world.form->Startsubmenu->trigger();
  EXPECT_TRUE(Heard("ahoj"));
  EXPECT_TRUE(Heard("hotovo"));
  EXPECT_TRUE(world.errors.isEmpty()) << world.errors.join("; ").toStdString();
}

TEST_F(SystemVoiceFallback, ChosenWithCtrlPButUnreachableTheChoiceIsKeptAndTheEngineSpeaks) {
  Start("[voice]\nvoiceallowed=1\n");
  // The tone timer's ticks become scripted host events, so the signal that acknowledges the
  // command plays in virtual time.
  testing_support::FakeToneTimer timer(world.host, [&] { world.commands.TimerTimer(); });
  world.commands.SetToneTimer(&timer);
  system_voice.SetReachable(false);
  // Triggering the item stands for pressing Ctrl+P.
  world.form->usesapi5submenu->trigger();
  EXPECT_FALSE(world.form->usesapi5submenu->isChecked());
  EXPECT_FALSE(world.speech.Flags().sapi5);
  EXPECT_TRUE(FileSays("SAPI5=1"));
  EXPECT_EQ(world.Utterances().back(), kFallback);
  EXPECT_GE(world.host.NowMs(), 100);  // the signal was played: the command was taken
  EXPECT_TRUE(world.errors.isEmpty());
}

TEST_F(SystemVoiceFallback, LostDuringARunTheTextThatFailedAndTheRestAreSpokenByTheEngine) {
  world.program = [&](runtime::TalvorCommands& rt) {
    rt.PrintText(testing_support::Cp("první"), runtime::kNewLine);
    // The service is lost between the two prints, inside the run.
    system_voice.SetReachable(false);  // the service goes away
    rt.PrintText(testing_support::Cp("druhý"), runtime::kNewLine);
  };
  Start("[voice]\nvoiceallowed=1\nSAPI5=1\n");
  world.form->ConnectSystemVoiceIfChosen();
  ASSERT_TRUE(world.form->usesapi5submenu->isChecked());
  world.form->Startsubmenu->trigger();
  // The first text still reached the system voice before it was lost.
  EXPECT_EQ(system_voice.Spoken().front().text, testing_support::Cp("první"));
  // The engine heard only the fallback notice, the text that failed and the end of the run. The
  // expected lines are UTF-8, while the program printed cp1250 text.
  EXPECT_EQ(world.Utterances(), (Lines{kFallback, "druhý", "hotovo"}));
  EXPECT_FALSE(world.form->usesapi5submenu->isChecked());
  EXPECT_TRUE(world.form->Voicesubmenu->isEnabled());
  EXPECT_TRUE(world.errors.isEmpty()) << world.errors.join("; ").toStdString();
}

TEST(MainWindowVoiceCommands, StartSelectsTheVoiceAndSavesIt) {
  testing_support::WindowWorld world;
  testing_support::WriteFile(world.IniPath(), "[voice]\nvoiceallowed=1\n");
  // An empty program: the test checks only what a run does before and after it.
  world.program = [](runtime::TalvorCommands&) {};
  world.CreateVoiceDialog();
  world.form->Startsubmenu->trigger();
  EXPECT_TRUE(world.speech.Flags().engine_ready);
  // Starting a run selects Jakub, index 1 in the fake's list, and saves his name to the file.
  EXPECT_EQ(world.voice_engine->selected_voice, 1);
  EXPECT_NE(testing_support::ReadFile(world.IniPath()).find("person=Jakub"), std::string::npos);
  EXPECT_EQ(world.Utterances().back(), "hotovo");  // the run was heard through the engine
  EXPECT_TRUE(world.form->Voicesubmenu->isEnabled());
}

TEST(MainWindowVoiceCommands, UseSapi5SwitchesTheFlagsTheVoiceItemAndTheFile) {
  testing_support::WindowWorld world;
  testing_support::WriteFile(world.IniPath(), "[voice]\nvoiceallowed=1\n");
  world.CreateVoiceDialog();
  testing_support::FakeSystemVoice system_voice(world.host, world.speech);
  // This time the system voice is set after the dialog is created, and the menu item is then used
  // to switch to it.
  world.speech.SetSystemVoice(&system_voice);
  testing_support::FakeToneTimer timer(world.host, [&] { world.commands.TimerTimer(); });
  world.commands.SetToneTimer(&timer);
  EXPECT_TRUE(world.form->usesapi5submenu->isVisible());
  EXPECT_TRUE(world.form->Voicesubmenu->isEnabled());
  world.form->usesapi5submenu->trigger();
  EXPECT_TRUE(world.speech.Flags().sapi5);
  EXPECT_TRUE(world.speech.Flags().engine_ready);
  // While the system voice is in use, the engine's voice settings item is disabled.
  EXPECT_FALSE(world.form->Voicesubmenu->isEnabled());
  EXPECT_NE(testing_support::ReadFile(world.IniPath()).find("SAPI5=1"), std::string::npos);
  EXPECT_EQ(world.host.NowMs(), 100);  // the rising signal's two tones
  // A second trigger switches back: both flags clear and the voice item is enabled again.
  world.form->usesapi5submenu->trigger();
  EXPECT_FALSE(world.speech.Flags().sapi5);
  EXPECT_FALSE(world.speech.Flags().engine_ready);
  EXPECT_TRUE(world.form->Voicesubmenu->isEnabled());
  EXPECT_TRUE(world.errors.isEmpty());
}

TEST(MainWindowVoiceCommands, TheVoiceCommandSaysWhenTheVoiceIsOff) {
  testing_support::WindowWorld world;
  testing_support::WriteFile(world.IniPath(), "[voice]\nvoiceallowed=0\n");
  world.CreateVoiceDialog();
  EXPECT_FALSE(world.form->Voicesubmenu->isEnabled());
  // The click handler is called directly, since the disabled item cannot be triggered; exactly one
  // error explains why.
  world.form->VoicesubmenuClick();
  ASSERT_EQ(world.errors.size(), 1);
  EXPECT_EQ(world.errors[0],
            QString::fromUtf8("Používání hlasu není povoleno. Povolit jej můžete v menu "
                              "Nastavení/Zvuky."));
}

TEST(MainWindowVoiceCommands, WithSapi5TheVoiceItemStaysDisabledAcrossARun) {
  testing_support::WindowWorld world;
  testing_support::WriteFile(world.IniPath(), "[voice]\nvoiceallowed=1\nSAPI5=1\n");
  world.program = [](runtime::TalvorCommands&) {};
  world.CreateVoiceDialog();
  // SAPI5=1 in the file checks the item at creation, before any system voice is set.
  EXPECT_TRUE(world.form->usesapi5submenu->isChecked());
  EXPECT_FALSE(world.form->Voicesubmenu->isEnabled());
  testing_support::FakeSystemVoice system_voice(world.host, world.speech);
  world.speech.SetSystemVoice(&system_voice);
  world.form->Startsubmenu->trigger();
  EXPECT_FALSE(world.form->Voicesubmenu->isEnabled());
  // The end of the run went to the system voice, not the engine.
  EXPECT_EQ(system_voice.Spoken().back().text, "hotovo");
}

}  // namespace
