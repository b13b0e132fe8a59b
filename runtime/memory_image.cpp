#include "runtime/memory_image.h"

#include <cmath>
#include <cstring>

#include "base/cp1250.h"
#include "base/error.h"
#include "base/file_io.h"

namespace runtime {
namespace {

base::Error IoError(const std::string& path, const std::error_code& error) {
  return base::Error("I/O error " + std::to_string(error.value()) + " (" + error.message() +
                     "): " + text::Utf8ToCp1250(path));
}

}  // namespace

void MemoryImage::LoadMemoryImage() {
  std::error_code error;
  const auto bytes = base::ReadFileBytes(path_, kSize, error);
  unreadable_ = static_cast<bool>(error);
  if (error) throw IoError(path_, error);
  if (bytes) std::memcpy(bytes_.data(), bytes->data(), bytes->size());
}

void MemoryImage::SaveMemoryImage() const {
  const std::string_view bytes(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
  if (const std::error_code error = base::WriteFileAtomically(path_, bytes)) {
    throw IoError(path_, error);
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
  if (!(truncated >= 0 && truncated < static_cast<double>(kSize))) return 0;
  return bytes_[static_cast<std::size_t>(truncated)];
}

}  // namespace runtime
