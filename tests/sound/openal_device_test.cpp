// The real audio output: OpenAL Soft rendering through its loopback device,
// driven in virtual time, and what would be heard measured in the samples.
#include "sound/openal/openal_device.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "base/error.h"
#include "runtime/talvor_commands.h"
#include "sound/wave_collection.h"
#include "tests/support/fake_host.h"
#include "tests/support/fake_tone_timer.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kRate = sound::OpenAlDevice::kOutputRate;

// The strength of one frequency in a block of mono samples.
double Strength(const std::vector<double>& samples, double frequency) {
  // Goertzel recurrence: with k = 2·cos(2πf/kRate), after the loop s1² + s2² − k·s1·s2 is the
  // squared magnitude at f. Dividing by the sample count keeps blocks of different lengths
  // comparable. std::max keeps rounding from handing sqrt a tiny negative number.
  const double k = 2 * std::cos(2 * M_PI * frequency / kRate);
  double s1 = 0, s2 = 0;
  for (double x : samples) {
    const double s0 = x + k * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) / samples.size();
}

// The frequency of a pure tone from its zero crossings.
double ZeroCrossingFrequency(const std::vector<double>& samples) {
  // A pure tone changes sign twice per period, so crossings / 2 counts periods, and size / kRate
  // is the block's length in seconds. For example, 200 crossings in a block of 0.1 s are 100
  // periods, which is 1000 Hz.
  int crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
  }
  return crossings / 2.0 / (double(samples.size()) / kRate);
}

class OpenAlDeviceTest : public ::testing::Test {
 protected:
  // SetDXSound comes before Initialize and LoadFromFile so the library's items are made on this
  // device. The commands need the wave collection and the tone timer before any SoundStatement can
  // sound.
  OpenAlDeviceTest() {
    list.SetDXSound(&device);
    device.Initialize();
    list.Items.LoadFromFile(GEOMETRIE_RUN_DIR "/sounds.dat");
    commands.SetWaveCollection(&list.Items);
    commands.SetToneTimer(&timer);
    // Virtual time moving on is that much audio leaving the mixer.
    host.OnAdvance([this](std::int64_t from, std::int64_t to) { RenderMs(to - from); });
  }

  // ms · kRate / 1000 frames are rendered, with integer division, so 100 ms gives kRate / 10
  // frames. Render returns interleaved stereo, and only every second value (the left channel) is
  // kept.
  void RenderMs(std::int64_t ms) {
    const auto block = output->Render(static_cast<int>(ms * kRate / 1000));
    for (std::size_t i = 0; i < block.size(); i += 2) left.push_back(block[i]);
  }
  // The end is clipped to what has been rendered, so a window past the end is just shorter. The
  // start must not exceed left.size().
  std::vector<double> Heard(std::size_t from, std::size_t to) const {
    return std::vector<double>(left.begin() + from, left.begin() + std::min(to, left.size()));
  }

  testing_support::FakeHost host;
  settings::Settings settings;
  speech::SpeechDispatcher speech{host, nullptr, nullptr, nullptr};
  runtime::VirtualScreen screen;
  runtime::TalvorCommands commands{{screen, speech, host, host, ',', settings}};
  // Timer ticks run in virtual time and call back into the commands, which is how a SoundStatement
  // moves time on and so renders audio.
  testing_support::FakeToneTimer timer{host, [this] { commands.TimerTimer(); }};
  // Declared before device so it is already null when the opener lambda assigns it.
  sound::OpenAlDevice* output = nullptr;
  sound::TDXSound device{[this]() -> std::unique_ptr<sound::SoundDevice> {
    auto opened = sound::OpenAlDevice::Open(sound::RenderOnDemand());
    output = opened.get();
    return opened;
  }};
  sound::TDXWaveList list;
  std::vector<double> left;
};

TEST_F(OpenAlDeviceTest, ASoundOfAThousandHertzOnTheSineSoundsAtAThousandHertz) {
  ASSERT_TRUE(output->IsLoopback());
  commands.SoundStatement({1000}, 500, 1);
  // Samples kRate/10 to 4·kRate/10 are 100 to 400 ms of the 500 ms sound, leaving out its start
  // and end.
  const auto heard = Heard(kRate / 10, kRate * 4 / 10);  // the steady middle
  EXPECT_NEAR(ZeroCrossingFrequency(heard), 1000, 3);
  EXPECT_GT(Strength(heard, 1000), 1000);
}

TEST_F(OpenAlDeviceTest, TwoTonesSoundTogether) {
  // 375 Hz lies midway between the two tones and is in neither. Each tone must be 20 times
  // stronger there, so both are present at once and not mixed into something else.
  commands.SoundStatement({300, 450}, 300, 5);
  const auto heard = Heard(kRate / 20, kRate / 4);
  const double quiet = Strength(heard, 375);
  EXPECT_GT(Strength(heard, 300), 20 * quiet);
  EXPECT_GT(Strength(heard, 450), 20 * quiet);
}

TEST_F(OpenAlDeviceTest, TheLowestVolumeIsSilent) {
  settings.sndvolume = -10000;
  commands.SoundStatement({1000}, 200, 1);
  // At least 100 ms must have been rendered, so the loop below checks real audio and not an empty
  // block.
  ASSERT_GE(left.size(), static_cast<std::size_t>(kRate / 10));
  // Nothing above the output's dither of one step.
  for (double x : left) ASSERT_LE(std::fabs(x), 1);
}

TEST_F(OpenAlDeviceTest, AHundredMillisecondSoundLastsAHundredMillisecondsOfAudio) {
  commands.SoundStatement({1000}, 100, 1);
  // Renders 100 ms past the sound so its end is included. Samples above 50 count as sound and lie
  // clear of the dither; the span from first to last is then converted to ms.
  RenderMs(100);  // and then silence
  std::size_t first = left.size(), last = 0;
  for (std::size_t i = 0; i < left.size(); ++i) {
    if (std::fabs(left[i]) > 50) {
      first = std::min(first, i);
      last = i;
    }
  }
  ASSERT_LT(first, last);
  EXPECT_NEAR(double(last - first) / kRate * 1000, 100, 1.5);
}

TEST_F(OpenAlDeviceTest, BuffersTheOutputCannotPlayAreRefused) {
  // A format tag of 2 with 4 bits per sample must throw. For plain PCM, frequencies 50 and 300000
  // and a positive volume are rejected; −10000 and frequency 0 are accepted.
  sound::WaveFormat adpcm{2, 1, 8000, 4};
  EXPECT_THROW(output->CreateBuffer(adpcm, "abcd"), base::Error);
  sound::WaveFormat pcm{1, 1, 8000, 16};
  auto buffer = output->CreateBuffer(pcm, std::string(800, '\x10'));
  EXPECT_FALSE(buffer->SetFrequency(50));
  EXPECT_FALSE(buffer->SetFrequency(300000));
  EXPECT_FALSE(buffer->SetVolume(100));
  EXPECT_TRUE(buffer->SetVolume(-10000));
  EXPECT_TRUE(buffer->SetFrequency(0));
}

TEST(AudioStream, QueuedSamplesPlayInOrderAndAResetSilencesThemAtOnce) {
  auto output = sound::OpenAlDevice::Open(sound::RenderOnDemand());
  ASSERT_NE(output, nullptr);
  // The stream runs at 22050 Hz while the output renders at kRate, so 2205 samples are 100 ms of
  // stream time.
  auto stream = output->CreateStream(22050);
  EXPECT_FALSE(stream->Playing());
  // Two blocks of 100 ms: 500 Hz, then 1000 Hz.
  for (double frequency : {500.0, 1000.0}) {
    std::vector<std::int16_t> block(2205);
    for (std::size_t i = 0; i < block.size(); ++i) {
      block[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * frequency * i / 22050));
    }
    stream->Queue(block.data(), block.size());
  }
  EXPECT_TRUE(stream->Playing());
  const auto left = [](const std::vector<std::int16_t>& stereo) {
    std::vector<double> mono;
    for (std::size_t i = 0; i < stereo.size(); i += 2) mono.push_back(stereo[i]);
    return mono;
  };
  // The first render is 100 ms, the first block; the second takes 50 ms from the second block. 200
  // samples are trimmed at the block joins so the change of tone does not skew the count.
  const auto first = left(output->Render(kRate / 10));
  const auto second = left(output->Render(kRate / 20));
  EXPECT_NEAR(ZeroCrossingFrequency(std::vector<double>(first.begin() + 200, first.end() - 200)),
              500, 15);
  EXPECT_NEAR(ZeroCrossingFrequency(std::vector<double>(second.begin() + 200, second.end())), 1000,
              30);
  stream->Reset();
  EXPECT_FALSE(stream->Playing());
  // Silent after the output's short fade-out (OpenAL's de-click ramp).
  const auto after_reset = left(output->Render(kRate / 20));
  // The first kRate/200 samples, 5 ms, are skipped for the ramp.
  for (std::size_t i = kRate / 200; i < after_reset.size(); ++i)
    ASSERT_LE(std::fabs(after_reset[i]), 1);
  // After the last block has played the stream reports the end by itself.
  std::vector<std::int16_t> blip(441, 3000);
  stream->Queue(blip.data(), blip.size());
  output->Render(kRate / 10);
  EXPECT_FALSE(stream->Playing());
}

TEST(WavRecording, TheFileIsCompleteWhileItIsBeingWritten) {
  testing_support::TempDir dir;
  const std::string path = dir.File("out.wav");
  auto output = sound::OpenAlDevice::Open(sound::RenderOnDemand(path));
  ASSERT_NE(output, nullptr);
  output->Render(4410);
  // Read before the device is closed: the header already counts the samples.
  const std::string bytes = testing_support::ReadFile(path);
  // 4410 frames of 16-bit stereo are 4 bytes each, after a 44-byte header.
  ASSERT_EQ(bytes.size(), 44u + 4410 * 4);
  const sound::TWave wave = sound::TWave::FromRiffImage(bytes);
  EXPECT_EQ(wave.samples.size(), 4410u * 4);
  EXPECT_EQ(wave.Format()->channels, 2);
  EXPECT_EQ(wave.Format()->samples_per_second, 44100u);
}

// In real time, the output sleeps while nothing plays: no block is mixed then.
// The recording still holds the silence, at its true length, and each sound
// at the moment it was played; a stream's block wakes it as a sound does.
TEST(RealTimeOutput, SleepsWhileSilentAndRecordsTheSilenceAtItsTrueLength) {
  using Clock = std::chrono::steady_clock;
  testing_support::TempDir dir;
  // Atomic because the rendering side increments it while the test thread reads it.
  std::atomic<int> mixed{0};
  sound::OpenAlOptions options;
  options.loopback = true;
  options.wav_path = dir.File("out.wav");
  const auto start = Clock::now();
  options.timeline_start = start;
  options.on_rendered = [&](const std::int16_t*, int) { ++mixed; };
  auto output = sound::OpenAlDevice::Open(options);
  ASSERT_NE(output, nullptr);

  // kRate/20 samples at 2 bytes each, written low byte first as 16-bit little-endian PCM expects.
  std::string beep(2 * kRate / 20, '\0');  // 50 ms of 1000 Hz, 16-bit mono
  for (int i = 0; i < kRate / 20; ++i) {
    const auto sample = static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * 1000 * i / kRate));
    beep[2 * i] = static_cast<char>(sample & 0xff);
    beep[2 * i + 1] = static_cast<char>((sample >> 8) & 0xff);
  }
  sound::WaveFormat format{1, 1, kRate, 16};
  auto sound = output->CreateBuffer(format, beep);
  auto stream = output->CreateStream(kRate);
  const auto ms_since_start = [&] {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };

  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_EQ(mixed, 0) << "blocks mixed while nothing played";
  const double first = ms_since_start();
  sound->Play(false);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  const int mixed_for_the_first = mixed;
  EXPECT_LT(mixed_for_the_first, 40) << "50 ms of sound is about 9 blocks";
  const double second = ms_since_start();
  const std::vector<std::int16_t> samples(reinterpret_cast<const std::int16_t*>(beep.data()),
                                          reinterpret_cast<const std::int16_t*>(beep.data()) +
                                              beep.size() / 2);
  stream->Queue(samples.data(), samples.size());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const double end = ms_since_start();
  output->Shutdown();

  const sound::TWave wave = sound::TWave::FromRiffImage(testing_support::ReadFile(options.wav_path));
  std::vector<double> left;
  // Each recorded frame is 4 bytes of 16-bit stereo; the left sample is bytes i and i+1, low byte
  // first.
  for (std::size_t i = 0; i + 3 < wave.samples.size(); i += 4) {
    left.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(wave.samples[i]) |
                                             (static_cast<std::uint8_t>(wave.samples[i + 1]) << 8)));
  }
  // Returns the time in ms of the first left sample louder than 1000 at or after the given ms, or
  // −1 if there is none.
  const auto onset_after = [&](double ms) {
    for (std::size_t i = static_cast<std::size_t>(ms * kRate / 1000); i < left.size(); ++i) {
      if (std::fabs(left[i]) > 1000) return 1000.0 * i / kRate;
    }
    return -1.0;
  };
  // The recording must match wall-clock time within 40 ms even though no blocks were mixed during
  // the silences. Each onset must fall within 25 ms of when it was played; the second search
  // starts 100 ms after the first, past the 50 ms beep.
  EXPECT_NEAR(1000.0 * left.size() / kRate, end, 40) << "the recording's length";
  EXPECT_NEAR(onset_after(0), first, 25);
  EXPECT_NEAR(onset_after(first + 100), second, 25);
}

}  // namespace
