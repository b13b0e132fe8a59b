// Reads a 16-bit PCM WAV file (as --audio-out writes it) and prints what a
// test needs to know of what was heard, one "key value" per line:
//   duration_ms, loud_ms (how much of it, in 10 ms blocks, is above the threshold),
//   first_loud_ms, last_loud_ms (the first and last loud sample; -1 when none),
// and, with --tones F1,F2,... --at MS --for MS, the level of each frequency
// in that stretch (Goertzel), as "tone_F level" in dB relative to full scale.
// --from MS and --to MS limit the loudness figures to a stretch. With
// --segments it prints instead the loud stretches, "begin_ms end_ms" a line
// (loud 10 ms blocks with gaps of less than 100 ms between them are one stretch).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Wav {
  int channels = 0;
  int rate = 0;
  std::vector<double> mono;  // -1..1
};

std::uint32_t U32(const std::string& b, std::size_t at) {
  return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
         static_cast<std::uint8_t>(b[at + 2]) << 16 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}

bool Read(const char* path, Wav& wav) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  const std::string b = content.str();
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string id = b.substr(at, 4);
    const std::uint32_t size = U32(b, at + 4);
    const std::size_t body = at + 8;
    if (id == "fmt " && body + 16 <= b.size()) {
      wav.channels = static_cast<std::uint8_t>(b[body + 2]);
      wav.rate = static_cast<int>(U32(b, body + 4));
    } else if (id == "data" && wav.channels > 0) {
      const std::size_t end = std::min<std::size_t>(b.size(), body + size);
      for (std::size_t i = body; i + 2 * wav.channels <= end; i += 2 * wav.channels) {
        double sum = 0;
        for (int c = 0; c < wav.channels; ++c) {
          std::int16_t sample;
          std::memcpy(&sample, b.data() + i + 2 * c, 2);
          sum += sample / 32768.0;
        }
        wav.mono.push_back(sum / wav.channels);
      }
      return true;
    }
    at = body + size;
  }
  return false;
}

double ToneLevelDb(const Wav& wav, double frequency, std::size_t from, std::size_t count) {
  const double k = 2 * std::cos(2 * M_PI * frequency / wav.rate);
  double s1 = 0, s2 = 0;
  for (std::size_t i = from; i < from + count && i < wav.mono.size(); ++i) {
    const double s0 = wav.mono[i] + k * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
  const double amplitude = 2 * std::sqrt(std::max(power, 0.0)) / std::max<std::size_t>(count, 1);
  return 20 * std::log10(std::max(amplitude, 1e-9));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: wav_probe FILE.wav [--threshold N] [--tones F,F --at MS --for MS]\n");
    return 2;
  }
  Wav wav;
  if (!Read(argv[1], wav) || wav.rate <= 0) {
    std::fprintf(stderr, "%s: not a 16-bit PCM WAV file\n", argv[1]);
    return 1;
  }
  double threshold = 200 / 32768.0;
  std::vector<double> tones;
  double at_ms = 0, for_ms = 0, from_ms = 0, to_ms = 1e12;
  const bool segments = argc > 2 && std::string(argv[2]) == "--segments";
  for (int i = segments ? 3 : 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--threshold") threshold = std::atof(argv[i + 1]) / 32768.0;
    if (option == "--at") at_ms = std::atof(argv[i + 1]);
    if (option == "--for") for_ms = std::atof(argv[i + 1]);
    if (option == "--from") from_ms = std::atof(argv[i + 1]);
    if (option == "--to") to_ms = std::atof(argv[i + 1]);
    if (option == "--tones") {
      std::stringstream list(argv[i + 1]);
      std::string item;
      while (std::getline(list, item, ',')) tones.push_back(std::atof(item.c_str()));
    }
  }
  const double ms_per_sample = 1000.0 / wav.rate;
  // Loudness in 10 ms blocks: a block is loud when its peak passes the threshold.
  const std::size_t block = wav.rate / 100;
  const auto from = static_cast<std::size_t>(from_ms / ms_per_sample);
  const auto to =
      std::min(wav.mono.size(), static_cast<std::size_t>(std::min(to_ms / ms_per_sample, 1e15)));
  long loud_blocks = 0, first = -1, last = -1;
  long stretch_begin = -1, stretch_end = -1;
  for (std::size_t start = from; start < to; start += block) {
    double peak = 0;
    for (std::size_t i = start; i < start + block && i < to; ++i) {
      peak = std::max(peak, std::fabs(wav.mono[i]));
    }
    if (peak <= threshold) continue;
    ++loud_blocks;
    const long at = static_cast<long>(start * ms_per_sample);
    if (segments && stretch_begin >= 0 && at - stretch_end >= 100) {
      std::printf("%ld %ld\n", stretch_begin, stretch_end);
      stretch_begin = -1;
    }
    if (stretch_begin < 0) stretch_begin = at;
    stretch_end = at + 10;
  }
  if (segments) {
    if (stretch_begin >= 0) std::printf("%ld %ld\n", stretch_begin, stretch_end);
    return 0;
  }
  for (std::size_t i = from; i < to; ++i) {
    if (std::fabs(wav.mono[i]) > threshold) {
      if (first < 0) first = static_cast<long>(i * ms_per_sample);
      last = static_cast<long>(i * ms_per_sample);
    }
  }
  std::printf("duration_ms %ld\n", static_cast<long>(wav.mono.size() * ms_per_sample));
  std::printf("loud_ms %ld\n", loud_blocks * 10);
  std::printf("first_loud_ms %ld\n", first);
  std::printf("last_loud_ms %ld\n", last);
  for (double tone : tones) {
    const auto from = static_cast<std::size_t>(at_ms / ms_per_sample);
    const auto count = static_cast<std::size_t>(for_ms / ms_per_sample);
    std::printf("tone_%g %.1f\n", tone, ToneLevelDb(wav, tone, from, count));
  }
  return 0;
}
