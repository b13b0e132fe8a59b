/*
 * Converts between a RIFF WAVE image and a TWave that holds only the "fmt " payload and the sample
 * bytes, and builds PCM format blocks. FromRiffImage walks the chunks after the 12-byte header and
 * keeps the format chunk and the data chunk. ToRiffImage writes exactly those two chunks back, and
 * Format reads from the stored block the fields that playback needs.
 */
#include "sound/wave.h"

#include <cstring>

#include "base/error.h"
#include "sound/little_endian.h"

namespace sound {

TWave TWave::FromRiffImage(std::string_view image) {
  if (image.size() < 12 || image.substr(0, 4) != "RIFF" || image.substr(8, 4) != "WAVE") {
    throw base::Error("Wave is invalid");
  }
  TWave wave;
  std::uint64_t data_position = 0;
  std::uint64_t data_size = 0;
  std::uint64_t position = 12;
  while (true) {
    // A header cut off by the end reads as zeros: id 0 ends the chunks.
    char header[8] = {};
    if (position < image.size()) {
      std::memcpy(header, image.data() + position,
                  std::min<std::uint64_t>(8, image.size() - position));
    }
    position += 8;
    const std::string_view id(header, 4);
    if (id == std::string_view("\0\0\0\0", 4)) break;
    const std::uint32_t size = ReadU32(header + 4);
    if (id == "fmt ") {
      if (position + size > image.size()) throw base::Error("Stream read error");
      wave.format_block.assign(image.data() + position, size);
    } else if (id == "data") {
      // A later data chunk replaces an earlier one; with no data chunk, the size stays 0 and the
      // samples are empty.
      data_position = position;
      data_size = size;
    }
    position += size;  // chunks follow each other without padding
  }
  if (data_position + data_size > image.size()) throw base::Error("Stream read error");
  wave.samples.assign(image.data() + data_position, data_size);
  return wave;
}

std::string TWave::ToRiffImage() const {
  std::string image = "RIFF";
  // The RIFF size counts "WAVE" and both chunk headers, so a 16-byte format and 100 sample bytes
  // give 136.
  AppendU32(image, static_cast<std::uint32_t>(4 + 8 + format_block.size() + 8 + samples.size()));
  image += "WAVEfmt ";
  AppendU32(image, static_cast<std::uint32_t>(format_block.size()));
  image += format_block;
  image += "data";
  AppendU32(image, static_cast<std::uint32_t>(samples.size()));
  image += samples;
  return image;
}

std::optional<WaveFormat> TWave::Format() const {
  if (format_block.size() < 16) return std::nullopt;
  const char* p = format_block.data();
  // The format tag is at offset 0, the channels at 2, the rate at 4 and the bits per sample at 14;
  // the byte rate and block align in between are not read.
  return WaveFormat{ReadU16(p), ReadU16(p + 2), ReadU32(p + 4), ReadU16(p + 14)};
}

std::string PcmFormatBlock(std::uint16_t channels, std::uint32_t samples_per_second,
                           std::uint16_t bits_per_sample) {
  // Two 16-bit channels give a block align of 4, and at 44100 samples per second a byte rate of
  // 176400; the resulting 16-byte block is long enough for Format.
  const std::uint16_t block_align = static_cast<std::uint16_t>(channels * bits_per_sample / 8);
  std::string block;
  AppendU16(block, 1);
  AppendU16(block, channels);
  AppendU32(block, samples_per_second);
  AppendU32(block, samples_per_second * block_align);
  AppendU16(block, block_align);
  AppendU16(block, bits_per_sample);
  return block;
}

}  // namespace sound
