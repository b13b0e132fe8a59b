// The playing rules of the sound library over a fake device in virtual time.
#include "sound/wave_collection.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "tests/support/fake_host.h"
#include "tests/support/fake_sound_device.h"

namespace {

using namespace sound;
using testing_support::FakeBufferState;

// 100 ms of 16-bit mono at 8000 samples per second.
std::string Image(std::size_t frames = 800) {
  return TWave{PcmFormatBlock(1, 8000, 16), std::string(frames * 2, '\x10')}.ToRiffImage();
}

class WaveCollectionTest : public ::testing::Test {
 protected:
  WaveCollectionTest() {
    list.SetDXSound(&device);
    device.Initialize();
  }

  void Load(const std::vector<StreamItem>& items) { list.Items.LoadFromStream(WriteSoundLibrary(items)); }
  const std::vector<std::shared_ptr<FakeBufferState>>& Buffers() { return fake->Buffers(); }

  testing_support::FakeHost host;
  testing_support::FakeSoundDevice* fake = nullptr;
  TDXSound device{[this] {
    auto made = std::make_unique<testing_support::FakeSoundDevice>(host);
    fake = made.get();
    return made;
  }};
  TDXWaveList list;
};

TEST_F(WaveCollectionTest, FindIgnoresCaseAndTheLaterOfEqualNamesWins) {
  Load({{"beep", false, 1, Image(100)}, {"Click1", false, 0, Image()}, {"BEEP", false, 2, Image()}});
  EXPECT_EQ(list.Items.Find("BeEp").MaxPlayingCount(), 2);
  EXPECT_EQ(list.Items.Find("click1").Name(), "Click1");
  try {
    list.Items.Find("snd11");
    ADD_FAILURE();
  } catch (const base::Error& error) {
    EXPECT_STREQ(error.what(), "Wave 'snd11' not found");
  }
}

TEST_F(WaveCollectionTest, EveryItemWithSamplesGetsABufferWhenTheDeviceIsReady) {
  Load({{"a", false, 0, Image()}, {"empty", false, 0, std::nullopt}});
  EXPECT_TRUE(list.Items.Find("a").HasBuffer());
  EXPECT_FALSE(list.Items.Find("empty").HasBuffer());
  list.Items.Find("empty").Play(true, host);  // does nothing, returns at once
  EXPECT_EQ(host.NowMs(), 0);
  device.Finalize();
  EXPECT_FALSE(list.Items.Find("a").Initialized());
  list.Items.Find("a").Play(false, host);  // not initialised: nothing
  device.Initialize();
  EXPECT_TRUE(list.Items.Find("a").HasBuffer());
}

TEST_F(WaveCollectionTest, MaxPlayingCountBoundsTheCopies) {
  // Count 0: overlapping plays each get a copy.
  Load({{"any", false, 0, Image()}, {"one", false, 1, Image()}});
  TWaveCollectionItem& any = list.Items.Find("any");
  any.Play(false, host);
  any.Play(false, host);
  any.Play(false, host);
  EXPECT_EQ(any.Duplicates(), 3u);
  host.SleepMs(200);  // all have finished: the oldest copy is used again
  any.Play(false, host);
  EXPECT_EQ(any.Duplicates(), 3u);

  // Count 1: the second play cuts the first off and restarts it from the start.
  TWaveCollectionItem& one = list.Items.Find("one");
  one.Play(false, host);
  host.SleepMs(30);
  one.Play(false, host);
  EXPECT_EQ(one.Duplicates(), 1u);
  const auto& copy = *Buffers().back();
  EXPECT_EQ(copy.plays, 2);
  EXPECT_EQ(copy.rewinds, 2);
  EXPECT_EQ(copy.started_at, 230);

  // Changing the count releases the copies.
  one.SetMaxPlayingCount(-4);
  EXPECT_EQ(one.MaxPlayingCount(), 0);
  EXPECT_EQ(one.Duplicates(), 0u);
}

TEST_F(WaveCollectionTest, PlayWithWaitLastsTheSoundsLength) {
  Load({{"a", false, 0, Image(800)}});
  TWaveCollectionItem& a = list.Items.Find("a");
  a.Play(true, host);
  EXPECT_EQ(host.NowMs(), 100);
  a.SetFrequency(16000);  // twice as fast: half as long
  a.Play(true, host);
  EXPECT_EQ(host.NowMs(), 150);
  for (int sleep : host.Sleeps()) EXPECT_EQ(sleep, 10);
}

TEST_F(WaveCollectionTest, LoopedItemsPlayOnTheMasterUntilStopped) {
  Load({{"tone", true, 0, Image(64)}});
  TWaveCollectionItem& tone = list.Items.Find("tone");
  tone.Play(true, host);  // wait is ignored for a looped item
  EXPECT_EQ(host.NowMs(), 0);
  const auto& master = *Buffers()[0];
  EXPECT_TRUE(master.looping);
  EXPECT_EQ(tone.Duplicates(), 0u);

  tone.SetLooped(true);  // the same value: keeps playing
  EXPECT_EQ(master.stopped_at, -1);
  tone.SetLooped(false);  // a change stops every copy
  EXPECT_EQ(master.stopped_at, 0);
  EXPECT_FALSE(tone.Looped());
}

TEST_F(WaveCollectionTest, RateAndVolumeReachTheMasterAtOnceAndCopiesAtTheirNextStart) {
  Load({{"a", false, 0, Image()}});
  TWaveCollectionItem& a = list.Items.Find("a");
  a.Play(false, host);
  const auto& master = *Buffers()[0];
  const auto& copy = *Buffers()[1];
  a.SetFrequency(19200);
  a.SetVolume(-600);
  EXPECT_EQ(master.frequency, 19200);
  EXPECT_EQ(master.volume, -600);
  EXPECT_EQ(copy.frequency, 0);  // the playing copy is not changed
  host.SleepMs(200);
  a.Play(false, host);
  EXPECT_EQ(copy.frequency, 19200);
  EXPECT_EQ(copy.volume, -600);
  // A rate the device refuses leaves the buffer as it was.
  a.SetFrequency(5);
  EXPECT_EQ(master.frequency, 19200);
}

TEST_F(WaveCollectionTest, LoadingReplacesTheItemsAndAFormatThatCannotPlayIsAnError) {
  Load({{"a", false, 0, Image()}});
  Load({{"b", false, 0, Image()}});
  EXPECT_THROW(list.Items.Find("a"), base::Error);
  EXPECT_TRUE(list.Items.Find("b").HasBuffer());
  const std::string no_channels = TWave{PcmFormatBlock(0, 8000, 16), "xx"}.ToRiffImage();
  EXPECT_THROW(Load({{"bad", false, 0, no_channels}}), base::Error);
  EXPECT_THROW(Load({{"bad", false, 0, TWave{"short", "xx"}.ToRiffImage()}}), base::Error);
}

TEST(SoundDevice, AnOutputThatCannotOpenIsReported) {
  TDXSound device([] { return std::unique_ptr<SoundDevice>(); });
  try {
    device.Initialize();
    ADD_FAILURE();
  } catch (const base::Error& error) {
    EXPECT_STREQ(error.what(), "DirectSound cannot be initialized");
  }
}

}  // namespace
