#include "sound/openal/wav_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include "base/cp1250.h"
#include "base/error.h"
#include "sound/little_endian.h"
#include "sound/wave.h"

namespace sound {
namespace {

void WriteAll(int fd, const char* bytes, std::size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t written = ::pwrite(fd, bytes, size, offset);
    if (written <= 0) return;  // a full disk ends the recording, not the program
    bytes += written;
    size -= static_cast<std::size_t>(written);
    offset += written;
  }
}

}  // namespace

WavFileWriter::WavFileWriter(const std::string& path, int channels, int samples_per_second)
    : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666)) {
  if (fd_ < 0) throw base::Error("Unable to write to " + text::Utf8ToCp1250(path));
  std::string header = "RIFF";
  AppendU32(header, 36);
  header += "WAVEfmt ";
  AppendU32(header, 16);
  header += PcmFormatBlock(static_cast<std::uint16_t>(channels), samples_per_second, 16);
  header += "data";
  AppendU32(header, 0);
  // The header first, then the old content cut off: a reader never finds the
  // file without a whole header (the data size in it is 0 until samples come).
  WriteAll(fd_, header.data(), header.size(), 0);
  if (::ftruncate(fd_, static_cast<off_t>(header.size())) != 0) {
    ::close(fd_);
    fd_ = -1;
    throw base::Error("Unable to write to " + text::Utf8ToCp1250(path));
  }
}

WavFileWriter::~WavFileWriter() { Close(); }

void WavFileWriter::Append(const std::int16_t* samples, std::size_t count) {
  if (fd_ < 0) return;
  std::string bytes;
  bytes.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) AppendU16(bytes, static_cast<std::uint16_t>(samples[i]));
  WriteAll(fd_, bytes.data(), bytes.size(), 44 + static_cast<off_t>(data_bytes_));
  data_bytes_ += static_cast<std::uint32_t>(bytes.size());
  std::string sizes;
  AppendU32(sizes, 36 + data_bytes_);
  WriteAll(fd_, sizes.data(), 4, 4);
  sizes.clear();
  AppendU32(sizes, data_bytes_);
  WriteAll(fd_, sizes.data(), 4, 40);
}

void WavFileWriter::Close() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

}  // namespace sound
