// A 16-bit PCM WAV file that is complete and valid at every moment: the sizes
// in its header are brought up to date after each block of samples, so the
// file can be read whenever and however the program ends.
#pragma once

#include <cstdint>
#include <string>

namespace sound {

class WavFileWriter {
 public:
  // Throws base::Error when the file cannot be created.
  WavFileWriter(const std::string& path, int channels, int samples_per_second);
  ~WavFileWriter();
  WavFileWriter(const WavFileWriter&) = delete;
  WavFileWriter& operator=(const WavFileWriter&) = delete;

  void Append(const std::int16_t* samples, std::size_t count);
  void Close();

 private:
  int fd_ = -1;
  std::uint32_t data_bytes_ = 0;
};

}  // namespace sound
