/*
 * Keeps the image in memory and moves it to and from its file. Two flags decide whether
 * SaveForExit writes, throws or lets the program end: one is set by loading and the other by a
 * failed exit save.
 */
#include "runtime/memory_image.h"

#include <cmath>
#include <cstring>

#include "base/cp1250.h"
#include "base/error.h"
#include "base/file_io.h"

namespace runtime {
namespace {

using base::FileError;

}  // namespace

void MemoryImage::LoadMemoryImage() {
  std::error_code error;
  // Only the image's size is read of a longer file.
  const auto bytes = base::ReadFileBytes(path_, kSize, 0, error);
  // Set before the throw, so that SaveForExit skips the save even after the caller has handled the
  // load error.
  unreadable_ = static_cast<bool>(error);
  if (error) throw FileError(FileError::Operation::kRead, path_, error);
  if (bytes) std::memcpy(bytes_.data(), bytes->data(), bytes->size());
}

void MemoryImage::SaveMemoryImage() const {
  const std::string_view bytes(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
  if (const std::error_code error = base::WriteFileAtomically(path_, bytes)) {
    throw FileError(FileError::Operation::kWrite, path_, error);
  }
}

bool MemoryImage::SaveForExit() {
  if (unreadable_) return true;
  try {
    SaveMemoryImage();
  } catch (const base::Error&) {
    if (exit_refused_) return true;
    exit_refused_ = true;
    throw;
  }
  return true;
}

std::uint8_t MemoryImage::PeekStatement(double address) const {
  const double truncated = std::trunc(address);
  // The negated test also rejects NaN. -0.5 truncates to -0, which passes the test and reads byte
  // 0.
  if (!(truncated >= 0 && truncated < static_cast<double>(kSize))) return 0;
  return bytes_[static_cast<std::size_t>(truncated)];
}

}  // namespace runtime
