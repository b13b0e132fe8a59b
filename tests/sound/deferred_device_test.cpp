// The audio output opened on first use: buffers made before it keep their
// samples and settings and are made on it as it opens; nothing opens until a
// sound plays or the output is asked to open; an output that cannot open
// leaves the sounds silent, never failing.
#include "sound/deferred_device.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "tests/support/fake_host.h"
#include "tests/support/fake_sound_device.h"

namespace {

const sound::WaveFormat kMono8{1, 1, 11025, 8};

class DeferredDeviceTest : public ::testing::Test {
 protected:
  sound::DeferredDevice::Opener Opener() {
    return [this]() -> std::unique_ptr<sound::SoundDevice> {
      ++opens;
      if (!can_open) return nullptr;
      auto made = std::make_unique<testing_support::FakeSoundDevice>(host);
      real = made.get();
      return made;
    };
  }

  testing_support::FakeHost host;
  testing_support::FakeSoundDevice* real = nullptr;
  int opens = 0;
  bool can_open = true;
};

TEST_F(DeferredDeviceTest, TheFirstPlayOpensTheOutputWithTheSettingsGivenBefore) {
  sound::DeferredDevice device(Opener());
  auto beep = device.CreateBuffer(kMono8, std::string(64, 'x'));
  auto copy = device.Duplicate(*beep);
  beep->SetFrequency(22050);
  copy->SetVolume(-2500);
  auto gone = device.CreateBuffer(kMono8, std::string(64, 'y'));
  gone.reset();  // went before the output opened: never made
  EXPECT_EQ(opens, 0);
  EXPECT_FALSE(copy->IsPlaying());

  copy->Play(false);
  ASSERT_EQ(opens, 1);
  ASSERT_EQ(real->Buffers().size(), 2u);
  const auto& master = *real->Buffers()[0];
  const auto& duplicate = *real->Buffers()[1];
  EXPECT_EQ(master.frequency, 22050);
  EXPECT_TRUE(duplicate.is_copy);
  EXPECT_EQ(duplicate.master, master.id);
  EXPECT_EQ(duplicate.volume, -2500);
  EXPECT_EQ(real->Played(), std::vector<int>{master.id});
  EXPECT_TRUE(copy->IsPlaying());

  beep->Play(false);
  auto later = device.CreateBuffer(kMono8, std::string(64, 'z'));  // made at once now
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(real->Buffers().size(), 3u);
}

TEST_F(DeferredDeviceTest, OpeningInIdleTimeMakesEveryBufferOnce) {
  sound::DeferredDevice device(Opener());
  auto beep = device.CreateBuffer(kMono8, std::string(64, 'x'));
  EXPECT_TRUE(device.Open());
  EXPECT_TRUE(device.Open());
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(real->Buffers().size(), 1u);
  beep->Play(false);
  EXPECT_EQ(real->Buffers().size(), 1u);
  EXPECT_EQ(real->Played().size(), 1u);
}

TEST_F(DeferredDeviceTest, AnOutputThatCannotOpenLeavesTheSoundsSilentAndIsTriedOnce) {
  can_open = false;
  sound::DeferredDevice device(Opener());
  auto beep = device.CreateBuffer(kMono8, std::string(64, 'x'));
  EXPECT_FALSE(device.Open());
  beep->Play(true);
  beep->Stop();
  beep->Rewind();
  EXPECT_TRUE(beep->SetVolume(-100));
  EXPECT_FALSE(beep->IsPlaying());
  EXPECT_EQ(opens, 1);
}

TEST_F(DeferredDeviceTest, ABufferTheOutputWouldRefuseIsRefusedAtOnce) {
  sound::DeferredDevice device(Opener(), [](const sound::WaveFormat& format, const std::string&) {
    return format.bits_per_sample == 8;
  });
  EXPECT_THROW(device.CreateBuffer({1, 1, 11025, 12}, std::string(64, 'x')), base::Error);
  EXPECT_NO_THROW(device.CreateBuffer(kMono8, std::string(64, 'x')));
  EXPECT_EQ(opens, 0);
}

}  // namespace
