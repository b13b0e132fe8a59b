// The 64 KiB memory image that PEEK reads, kept between runs in ram.dat.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace runtime {

class MemoryImage {
 public:
  static constexpr std::size_t kSize = 65536;

  explicit MemoryImage(std::string path = "ram.dat") : path_(std::move(path)) {}

  void Zero() { bytes_.fill(0); }

  // Fills the image from the file's first bytes, if the file exists; the rest
  // stays as it was. Throws base::Error when the file cannot be read.
  void LoadMemoryImage();
  // Writes all 65,536 bytes; the old file stays whole if this fails. Throws base::Error.
  void SaveMemoryImage() const;
  // The save of a way out; true when the program may end. A file that could
  // not be loaded is left as it is (a zeroed image would replace it). A save
  // that fails throws the first time, so that the user is told and stays;
  // after that the user knows, and the next way out ends without it.
  bool SaveForExit();

  // The byte at the address truncated toward zero; 0 outside 0..65535.
  std::uint8_t PeekStatement(double address) const;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::array<std::uint8_t, kSize> bytes_{};
  bool unreadable_ = false;   // the load failed: the file on disk is not ours to replace
  bool exit_refused_ = false;  // a way out has already failed to save
};

}  // namespace runtime
