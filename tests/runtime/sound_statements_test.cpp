// SOUND, BEEP and CLICK over the sound library on a fake device, in virtual time.
#include <gtest/gtest.h>

#include "base/error.h"
#include "runtime/talvor_commands.h"
#include "sound/wave_collection.h"
#include "tests/support/fake_sound_device.h"
#include "tests/support/fake_tone_timer.h"
#include "tests/support/sound_fixtures.h"

namespace {

using testing_support::FakeBufferState;

// Wires SOUND, BEEP and CLICK to the sound library. The device factory makes a FakeSoundDevice and
// keeps a pointer to it in fake. The tone timer's callback calls commands.TimerTimer. The fixture
// loads a small library, hands it to the commands and sets the sound volume to -700.
class SoundStatementTest : public ::testing::Test {
 protected:
  SoundStatementTest() {
    // Initialize runs here, before any test reads fake->Buffers().
    list.SetDXSound(&device);
    device.Initialize();
    list.Items.LoadFromStream(testing_support::SmallSoundLibrary());
    commands.SetWaveCollection(&list.Items);
    commands.SetToneTimer(&timer);
    settings.sndvolume = -700;
  }

  // The master buffer of a tone item (made in load order: beep, click0-3, snd10...).
  const FakeBufferState& Tone(const std::string& name) {
    // Master buffers are made in load order, so item i's master is Buffers()[i]; an unknown name
    // throws.
    for (std::size_t i = 0; i < list.Items.Count(); ++i) {
      if (list.Items.At(i).Name() == name) return *fake->Buffers()[i];
    }
    throw std::runtime_error("no " + name);
  }

  testing_support::FakeHost host;
  settings::Settings settings;
  speech::SpeechDispatcher speech{host, nullptr, nullptr, nullptr};
  runtime::VirtualScreen screen;
  runtime::TalvorCommands commands{{screen, speech, host, host, ',', settings}};
  testing_support::FakeToneTimer timer{host, [this] { commands.TimerTimer(); }};
  testing_support::FakeSoundDevice* fake = nullptr;
  sound::TDXSound device{[this] {
    auto made = std::make_unique<testing_support::FakeSoundDevice>(host);
    fake = made.get();
    return made;
  }};
  sound::TDXWaveList list;
};

TEST_F(SoundStatementTest, AChordSoundsTogetherForItsDurationAtSixtyFourTimesTheFrequency) {
  // Tone names come from the chord position and the instrument, so the two tones at instrument 5
  // are snd15 and snd25. Each plays at 64 times its frequency: 300*64 = 19200 and 450*64 = 28800.
  commands.SoundStatement({300, 450}, 100, 5);
  const FakeBufferState& first = Tone("snd15");
  const FakeBufferState& second = Tone("snd25");
  EXPECT_EQ(first.frequency, 19200);
  EXPECT_EQ(second.frequency, 28800);
  EXPECT_TRUE(first.looping);
  EXPECT_EQ(first.started_at, 0);
  EXPECT_EQ(second.started_at, 0);
  EXPECT_EQ(first.stopped_at, 100);
  EXPECT_EQ(second.stopped_at, 100);
  EXPECT_EQ(first.volume, -700);  // the sound volume, set before the play
  EXPECT_EQ(host.NowMs(), 100);
}

TEST_F(SoundStatementTest, InstrumentAboveNineAndNegativeDurationRepeatThePreviousOnes) {
  // With no earlier statement, a negative duration and an instrument above nine fall back to 1 ms
  // and instrument 1, which gives snd11.
  commands.SoundStatement({440}, -5, 12);  // nothing before: instrument 1, 1 ms
  EXPECT_EQ(Tone("snd11").plays, 1);
  EXPECT_EQ(host.NowMs(), 1);
  commands.SoundStatement({440}, 250, 7);
  // This statement repeats the previous instrument 7 and 250 ms, so snd17 plays twice and the
  // clock reads 1+250+250.
  commands.SoundStatement({440}, -5, 12);
  EXPECT_EQ(Tone("snd17").plays, 2);
  EXPECT_EQ(host.NowMs(), 1 + 250 + 250);
  EXPECT_EQ(commands.State().last_instrument, 7);
  EXPECT_EQ(commands.State().last_duration, 250);
  // The values truncate to 10 ms and instrument 2, which gives snd12, and the clock moves from 501
  // to 511.
  commands.SoundStatement({440}, 10.9, 2.7);  // both truncated
  EXPECT_EQ(Tone("snd12").plays, 1);
  EXPECT_EQ(host.NowMs(), 511);
}

TEST_F(SoundStatementTest, AFrequencyBelowOnePlaysAtOneHundredTwentyEight) {
  // Any frequency below one plays at a fixed 128, rather than 0*64 or 0.5*64.
  commands.SoundStatement({0}, 10, 1);
  EXPECT_EQ(Tone("snd11").frequency, 128);
  commands.SoundStatement({0.5}, 10, 1);
  EXPECT_EQ(Tone("snd11").frequency, 128);
}

TEST_F(SoundStatementTest, DurationZeroSoundsUntilAKey) {
  // The scheduled TimerTimer call stands in for a key press. Duration 0 keeps the tone sounding
  // until then.
  host.At(2500, [this] { commands.TimerTimer(); });  // the main window's key handler
  commands.SoundStatement({1000}, 0, 1);
  EXPECT_EQ(host.NowMs(), 2500);
  EXPECT_EQ(Tone("snd11").stopped_at, 2500);
}

TEST_F(SoundStatementTest, SoundsOffMakeEveryStatementReturnAtOnce) {
  // With sounds off, no virtual time passes and no buffer is played.
  settings.talvorsounds = false;
  commands.SoundStatement({1000}, 500, 1);
  commands.BeepStatement();
  commands.ClickStatement(1);
  EXPECT_EQ(host.NowMs(), 0);
  for (const auto& buffer : fake->Buffers()) EXPECT_EQ(buffer->plays, 0);
}

TEST_F(SoundStatementTest, BeepAndClickPlayToTheirEndAtTheSoundVolume) {
  // Beep and click each play to their end; on the fake device that takes 100 ms, so the clock
  // reads 100 and then 200.
  commands.BeepStatement();
  EXPECT_EQ(host.NowMs(), 100);
  // 2.9 truncates to click2.
  commands.ClickStatement(2.9);  // click2
  EXPECT_EQ(host.NowMs(), 200);
  const auto& buffers = fake->Buffers();
  // Copies are made after the masters: the beep's copy, then click2's.
  ASSERT_EQ(buffers.size(), list.Items.Count() + 2);
  EXPECT_EQ(buffers[list.Items.Count()]->volume, -700);
  EXPECT_EQ(buffers.back()->master, Tone("click2").id);
  try {
    // No click21 exists, so the error names the missing wave.
    commands.ClickStatement(21);
    ADD_FAILURE();
  } catch (const base::Error& error) {
    EXPECT_STREQ(error.what(), "Wave 'click21' not found");
  }
}

TEST_F(SoundStatementTest, AMissingLaterToneStopsTheTonesAlreadyStarted) {
  try {
    // The third tone would be snd31, which the library lacks.
    commands.SoundStatement({300, 450, 600}, 100, 1);  // there is no snd31
    ADD_FAILURE();
  } catch (const base::Error& error) {
    EXPECT_STREQ(error.what(), "Wave 'snd31' not found");
  }
  // The tones already started, snd11 and snd21, are stopped at 0 ms. tone_wait is left false, so a
  // later statement does not wait on them.
  EXPECT_EQ(Tone("snd11").stopped_at, 0);
  EXPECT_EQ(Tone("snd21").stopped_at, 0);
  EXPECT_FALSE(commands.State().tone_wait);
}

}  // namespace
