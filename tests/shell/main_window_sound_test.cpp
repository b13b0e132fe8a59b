// The main window's sound: its device and wave list, the missing sounds.dat,
// the Braille keyboard command's signals, and keys that end a SOUND.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>

#include "tests/shell/window_world.h"
#include "tests/support/fake_tone_timer.h"

namespace {

using testing_support::FakeBufferState;
using testing_support::WindowWorld;

TEST(MainWindowSound, TheBrailleKeyboardItemSignalsAndIsSaved) {
  WindowWorld world;
  world.CreateForm();
  // The fake tone timer runs TimerTimer on the fake clock of world.host, so the tones advance
  // NowMs without any real wait.
  testing_support::FakeToneTimer timer(world.host, [&] { world.commands.TimerTimer(); });
  world.commands.SetToneTimer(&timer);

  // Triggering the item checks it, stores braillekeys in memory and in the file, and plays the
  // rising signal.
  world.form->braillekeyboarditem->trigger();
  EXPECT_TRUE(world.form->braillekeyboarditem->isChecked());
  EXPECT_TRUE(world.settings.braillekeys);
  EXPECT_NE(testing_support::ReadFile(world.IniPath()).find("braillekeys=1"), std::string::npos);
  // Rising: 400 Hz then 600 Hz, 50 ms each, instrument 3 (one item, played twice).
  const FakeBufferState& tone = *world.SoundBuffers()[world.ItemIndex("snd13")];
  // Both tones use the single buffer "snd13", so it is played twice.
  EXPECT_EQ(tone.plays, 2);
  // The buffer's frequency is expected as the tone's hertz times 64; this is the last tone, 600
  // Hz.
  EXPECT_EQ(tone.frequency, 600 * 64);
  EXPECT_EQ(tone.started_at, 50);
  // Two 50 ms tones from time 0 leave the clock at 100.
  EXPECT_EQ(world.host.NowMs(), 100);

  world.form->braillekeyboarditem->trigger();
  EXPECT_FALSE(world.form->braillekeyboarditem->isChecked());
  EXPECT_NE(testing_support::ReadFile(world.IniPath()).find("braillekeys=0"), std::string::npos);
  // Falling: ends on 400 Hz.
  EXPECT_EQ(tone.plays, 4);
  EXPECT_EQ(tone.frequency, 400 * 64);
  // The falling pair starts at 100, so its second tone starts at 150.
  EXPECT_EQ(tone.started_at, 150);
  EXPECT_EQ(world.form->braillekeyboarditem->shortcut(), QKeySequence("Ctrl+B"));
  EXPECT_TRUE(world.errors.isEmpty());
}

TEST(MainWindowSound, AKeyInTheMainWindowEndsASound) {
  WindowWorld world;
  world.CreateForm();
  // At 700 ms of fake time a key press is sent to the screen area, which ends the open-ended
  // SOUND.
  world.host.At(700, [&] {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(world.form->printmemo, &key);
  });
  world.commands.SoundStatement({1000}, 0, 1);  // no tick: only a key ends it
  EXPECT_EQ(world.host.NowMs(), 700);
  // The sound's timer must be stopped once the key has ended the sound.
  EXPECT_FALSE(world.form->Timer->isActive());
}

TEST(MainWindowSound, TheTimerTicksAfterTheDuration) {
  WindowWorld world;
  world.CreateForm();
  world.form->Start(40);
  EXPECT_TRUE(world.form->Timer->isActive());
  // Start arms the timer with the duration as its interval; Start(0) below stops it instead.
  EXPECT_EQ(world.form->Timer->interval(), 40);
  world.form->Start(0);
  EXPECT_FALSE(world.form->Timer->isActive());
}

TEST(MainWindowSound, TheSoundSettingsApplyToEveryPlay) {
  WindowWorld world;
  // The file's sndvolume of -2500 is expected on the buffer of the next play.
  testing_support::WriteFile(world.IniPath(), "[sounds]\ntalvorsounds=1\nsndvolume=-2500\n");
  world.CreateForm();
  world.commands.BeepStatement();
  EXPECT_EQ(world.SoundBuffers().back()->volume, -2500);
  WindowWorld silent;
  testing_support::WriteFile(silent.IniPath(), "[sounds]\ntalvorsounds=0\n");
  silent.CreateForm();
  silent.form->braillekeyboarditem->trigger();  // no signal, no wait
  // With talvorsounds=0 no tone plays, so the fake clock stays at 0.
  EXPECT_EQ(silent.host.NowMs(), 0);
  EXPECT_TRUE(silent.settings.braillekeys);
}

TEST(MainWindowSound, WithoutSoundsDatTheProgramSaysSoAndEnds) {
  WindowWorld world;
  // Without sounds.dat, CreateForm shows a message and ends the process with code 1. The death
  // test matches that message in the output.
  std::filesystem::remove(world.SoundsPath());
  EXPECT_EXIT(world.CreateForm(), ::testing::ExitedWithCode(1),
              "message: Nelze nalézt soubor sounds.dat");
}

TEST(MainWindowSound, AnOutputThatCannotOpenIsShownAndTheCreationStopsThere) {
  WindowWorld world;
  // With no sound card the output cannot open: one error is shown and the form is left without a
  // wave list.
  world.sound_card = false;
  world.CreateForm();
  ASSERT_EQ(world.errors.size(), 1);
  EXPECT_EQ(world.errors[0], "DirectSound cannot be initialized");
  EXPECT_EQ(world.form->WaveList(), nullptr);
  world.commands.BeepStatement();  // no wave list: silent, no crash
}

TEST(MainWindowSound, ADamagedSoundsDatIsShownAndTheWindowStays) {
  WindowWorld world;
  testing_support::WriteFile(world.SoundsPath(), "TPF0\x05");
  world.CreateForm();
  // A sounds.dat that cannot be read in full gives one "Stream read error", and the form is still
  // created.
  ASSERT_EQ(world.errors.size(), 1);
  EXPECT_EQ(world.errors[0], "Stream read error");
}

}  // namespace
