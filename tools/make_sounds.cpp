// Writes the sound library the program plays its effects from: "beep", the
// clicks "click0" to "click20", and for tone positions 1 to 16 and
// instruments 0 to 9 the items "snd<position><instrument>", each one period of
// the instrument's waveform in 64 samples (the program plays it looped at
// 64 × f samples per second to sound at f hertz).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "sound/stream_format.h"
#include "sound/wave.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kToneSamples = 64;
constexpr int kToneRate = 8000;     // replaced by the program's rate when played
constexpr int kEffectRate = 22050;  // beep and clicks play at their own rate
constexpr double kPeak = 0.55;      // of full scale: clear, not harsh

// Harmonic amplitudes per instrument (index 0 is the fundamental). Few
// harmonics keep the tones soft and free of aliasing at high pitches.
const std::vector<std::vector<double>> kInstruments = {
    {1, 0, 1.0 / 3, 0, 1.0 / 5, 0, 1.0 / 7},        // 0 soft square
    {1},                                            // 1 sine
    {1, 0, -1.0 / 9, 0, 1.0 / 25, 0, -1.0 / 49},    // 2 triangle
    {1, 1.0 / 2, 1.0 / 3, 1.0 / 4, 1.0 / 5, 1.0 / 6},  // 3 saw
    {1, 0.8, 0.5, 0.2, 0, 0.1},                     // 4 narrow pulse
    {1, 0.5, 0, 0.25, 0, 0, 0, 0.12},               // 5 organ
    {1, 0, 0.45, 0, 0.2},                           // 6 clarinet
    {1, 0, 0, 0.4, 0, 0.25},                        // 7 bell
    {1, -0.45, 0.3, -0.2, 0.12},                    // 8 string
    {1, 0.12},                                      // 9 flute
};

std::string Pcm16(const std::vector<double>& samples) {
  std::string bytes;
  for (double s : samples) {
    const int value = static_cast<int>(std::lround(std::clamp(s, -1.0, 1.0) * 32767));
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
  }
  return bytes;
}

std::vector<double> Normalized(std::vector<double> samples) {
  double peak = 0;
  for (double s : samples) peak = std::max(peak, std::fabs(s));
  if (peak > 0) {
    for (double& s : samples) s *= kPeak / peak;
  }
  return samples;
}

std::vector<double> TonePeriod(const std::vector<double>& harmonics) {
  std::vector<double> samples(kToneSamples);
  for (int i = 0; i < kToneSamples; ++i) {
    for (std::size_t h = 0; h < harmonics.size(); ++h) {
      samples[i] += harmonics[h] * std::sin(2 * kPi * (h + 1) * i / kToneSamples);
    }
  }
  return Normalized(samples);
}

// A short tone with soft edges, so that it does not click.
std::vector<double> Beep() {
  const int length = kEffectRate * 150 / 1000;
  const int fade = kEffectRate * 10 / 1000;
  std::vector<double> samples(length);
  for (int i = 0; i < length; ++i) {
    const double envelope = std::min({1.0, double(i) / fade, double(length - 1 - i) / fade});
    const double t = double(i) / kEffectRate;
    samples[i] = envelope * (std::sin(2 * kPi * 880 * t) + 0.2 * std::sin(2 * kPi * 1760 * t));
  }
  return Normalized(samples);
}

// Click n: a quickly decaying tick whose pitch and length grow with n.
std::vector<double> Click(int n) {
  const double pitch = 600 + 140.0 * n;
  const int length = kEffectRate * (6 + n / 2) / 1000;
  std::vector<double> samples(length);
  for (int i = 0; i < length; ++i) {
    const double t = double(i) / kEffectRate;
    const double attack = std::min(1.0, i / 20.0);
    samples[i] = attack * std::exp(-t * 700) * std::sin(2 * kPi * pitch * t);
  }
  return Normalized(samples);
}

sound::StreamItem Item(const std::string& name, const std::vector<double>& samples, int rate) {
  sound::TWave wave{sound::PcmFormatBlock(1, rate, 16), Pcm16(samples)};
  return {name, false, 0, wave.ToRiffImage()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  std::vector<sound::StreamItem> items;
  items.push_back(Item("beep", Beep(), kEffectRate));
  for (int n = 0; n <= 20; ++n) items.push_back(Item("click" + std::to_string(n), Click(n), kEffectRate));
  for (int position = 1; position <= 16; ++position) {
    for (int instrument = 0; instrument <= 9; ++instrument) {
      items.push_back(Item("snd" + std::to_string(position) + std::to_string(instrument),
                           TonePeriod(kInstruments[instrument]), kToneRate));
    }
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << sound::WriteSoundLibrary(items);
  return out ? 0 : 1;
}
