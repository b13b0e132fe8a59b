// A recording: the format block of a RIFF "fmt " chunk and the sample bytes,
// read from and written as a RIFF WAVE image.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sound {

// The fields of a Windows wave format record that playing needs.
struct WaveFormat {
  std::uint16_t format_tag = 0;  // 1: PCM
  std::uint16_t channels = 0;
  std::uint32_t samples_per_second = 0;
  std::uint16_t bits_per_sample = 0;
};

struct TWave {
  std::string format_block;  // the "fmt " chunk's payload
  std::string samples;       // the "data" chunk's payload

  // Reads an image; throws base::Error "Wave is invalid" without RIFF/WAVE,
  // "Stream read error" for a chunk that runs past the end.
  static TWave FromRiffImage(std::string_view image);
  // The image: RIFF, WAVE, "fmt ", "data".
  std::string ToRiffImage() const;

  // The format, when the block is long enough to hold one.
  std::optional<WaveFormat> Format() const;
};

// A PCM format block.
std::string PcmFormatBlock(std::uint16_t channels, std::uint32_t samples_per_second,
                           std::uint16_t bits_per_sample);

}  // namespace sound
