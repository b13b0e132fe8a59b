#include "base/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace base {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

class ProblemCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "file"; }
  std::string message(int problem) const override {
    switch (static_cast<FileProblem>(problem)) {
      case FileProblem::kNotRegular:
        return "Not a regular file";
      case FileProblem::kTooLarge:
        return "File too large";
    }
    return "File problem";
  }
};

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

// Why a file that exists is not one to read or write.
std::error_code NotAFile(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return {EISDIR, std::generic_category()};
  return MakeErrorCode(FileProblem::kNotRegular);
}

}  // namespace

std::error_code MakeErrorCode(FileProblem problem) {
  static const ProblemCategory category;
  return {static_cast<int>(problem), category};
}

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t keep,
                                         std::size_t largest, std::error_code& error) {
  error.clear();
  // Non-blocking: opening a FIFO must not wait for a writer.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) {
    if (errno != ENOENT) error = LastError();
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    error = LastError();
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    error = NotAFile(info);
    return std::nullopt;
  }
  if (largest != 0 && static_cast<std::size_t>(info.st_size) > largest) {
    error = MakeErrorCode(FileProblem::kTooLarge);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  while (keep == 0 || bytes.size() < keep) {
    std::size_t want = sizeof buffer;
    if (keep != 0 && keep - bytes.size() < want) want = keep - bytes.size();
    const ssize_t got = ::read(fd.get(), buffer, want);
    if (got < 0) {
      if (errno == EINTR) continue;
      error = LastError();
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    // A file that grows while it is read is held to the same limit.
    if (largest != 0 && bytes.size() > largest) {
      error = MakeErrorCode(FileProblem::kTooLarge);
      return std::nullopt;
    }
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

// The directory takes no new file: the writable regular file is rewritten
// where it is (a link put there meanwhile is not followed).
std::error_code WriteInPlace(const std::string& path, std::string_view bytes) {
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return errno == ELOOP ? MakeErrorCode(FileProblem::kNotRegular) : LastError();
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return LastError();
  if (!S_ISREG(info.st_mode)) return NotAFile(info);
  if (::ftruncate(fd.get(), 0) != 0) return LastError();
  std::error_code error = WriteAll(fd.get(), bytes);
  if (!error && ::fsync(fd.get()) != 0) error = LastError();
  if (::close(fd.release()) != 0 && !error) error = LastError();
  return error;
}

// The permissions a new file gets: everyone's read and write, less the umask
// (read without changing it: other threads may be creating files).
mode_t NewFileMode() {
  mode_t mask = 022;
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
      unsigned int value = 0;
      if (std::sscanf(line, "Umask: %o", &value) == 1) {
        mask = static_cast<mode_t>(value);
        break;
      }
    }
    std::fclose(status);
  }
  return 0666 & ~mask;
}

}  // namespace

std::error_code WriteFileAtomically(const std::string& path, std::string_view bytes) {
  struct stat old {};
  const bool existed = ::lstat(path.c_str(), &old) == 0;
  const bool link = existed && S_ISLNK(old.st_mode);
  if (existed && !link) {
    // Only a regular file is ever replaced or rewritten; a read-only one
    // refuses the write, as it would in place.
    if (!S_ISREG(old.st_mode)) return NotAFile(old);
    if (::access(path.c_str(), W_OK) != 0) return {EACCES, std::generic_category()};
  }
  // Created anew under a name nobody can guess or put a link at beforehand.
  std::string temporary = path + ".tmp" + std::to_string(::getpid()) + ".XXXXXX";
  Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (fd.get() < 0) {
    if (existed && !link && (errno == EACCES || errno == EPERM)) return WriteInPlace(path, bytes);
    return LastError();  // a link where no file can be made: its target stays as it was
  }
  std::error_code error = WriteAll(fd.get(), bytes);
  if (!error) ::fchmod(fd.get(), existed && !link ? (old.st_mode & 07777) : NewFileMode());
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
    // "<pid>" (older saves) or "<pid>.<suffix>".
    const std::string rest = name.substr(prefix.size());
    const std::string pid = rest.substr(0, rest.find('.'));
    if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    const pid_t owner = static_cast<pid_t>(std::stol(pid));
    // A process that is still there may be writing it right now.
    if (owner == ::getpid() || owner <= 0 || ::kill(owner, 0) == 0 || errno != ESRCH) continue;
    if (!fs::is_regular_file(entry.symlink_status(error))) continue;
    fs::remove(entry.path(), error);
  }
}

}  // namespace base
