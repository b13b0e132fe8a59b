#include "base/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>

namespace base {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t max_bytes,
                                         std::error_code& error) {
  error.clear();
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno != ENOENT) error = LastError();
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  while (max_bytes == 0 || bytes.size() < max_bytes) {
    std::size_t want = sizeof buffer;
    if (max_bytes != 0 && max_bytes - bytes.size() < want) want = max_bytes - bytes.size();
    const ssize_t got = ::read(fd.get(), buffer, want);
    if (got < 0) {
      if (errno == EINTR) continue;
      error = LastError();  // e.g. EISDIR
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

namespace {

std::error_code WriteAll(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    written += static_cast<std::size_t>(n);
  }
  return {};
}

// The directory takes no new file: the writable file is rewritten where it is.
std::error_code WriteInPlace(const std::string& path, std::string_view bytes) {
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
  if (fd.get() < 0) return LastError();
  std::error_code error = WriteAll(fd.get(), bytes);
  if (!error && ::fsync(fd.get()) != 0) error = LastError();
  if (::close(fd.release()) != 0 && !error) error = LastError();
  return error;
}

}  // namespace

std::error_code WriteFileAtomically(const std::string& path, std::string_view bytes) {
  struct stat old {};
  const bool existed = ::stat(path.c_str(), &old) == 0;
  // A read-only file or a directory in the way refuses the write, as it would in place.
  if (existed && S_ISDIR(old.st_mode)) return {EISDIR, std::generic_category()};
  if (existed && ::access(path.c_str(), W_OK) != 0) return {EACCES, std::generic_category()};
  const std::string temporary = path + ".tmp" + std::to_string(::getpid());
  Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (fd.get() < 0) {
    if (existed && (errno == EACCES || errno == EPERM)) return WriteInPlace(path, bytes);
    return LastError();
  }
  std::error_code error = WriteAll(fd.get(), bytes);
  if (!error && existed) ::fchmod(fd.get(), old.st_mode & 07777);
  if (!error && ::fsync(fd.get()) != 0) error = LastError();
  if (::close(fd.release()) != 0 && !error) error = LastError();
  if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) error = LastError();
  if (error) ::unlink(temporary.c_str());
  return error;
}

void RemoveStaleTemporaries(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path file(path);
  const std::string prefix = file.filename().string() + ".tmp";
  std::error_code error;
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string pid = name.substr(prefix.size());
    if (pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t owner = static_cast<pid_t>(std::stol(pid));
    // A process that is still there may be writing it right now.
    if (owner == ::getpid() || owner <= 0 || ::kill(owner, 0) == 0 || errno != ESRCH) continue;
    if (!entry.is_regular_file(error)) continue;
    fs::remove(entry.path(), error);
  }
}

}  // namespace base
