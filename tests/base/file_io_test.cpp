// Reading and writing the data files: only regular files are read, and no
// larger than the reader allows; writes where the folder or the file refuses,
// never through a link or into what is not a regular file; and the temporary
// files a killed write leaves behind.
#include "base/file_io.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/as_user.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// Each case as an unprivileged user: the folder's and the file's modes, and
// what the write gives (0, or the errno) and leaves in the file.
TEST(WriteFileAtomically, ReplacesInPlaceWhereTheFolderRefusesAndNeverTearsTheFile) {
  const struct {
    const char* what;
    fs::perms folder;
    bool file_exists;
    fs::perms file;
    int result;
    const char* content;
  } cases[] = {
      {"writable folder and file", fs::perms::all, true, fs::perms(0666), 0, "new"},
      {"read-only folder, writable file", fs::perms(0755), true, fs::perms(0666), 0, "new"},
      {"read-only folder, no file", fs::perms(0755), false, fs::perms(0666), EACCES, nullptr},
      {"read-only file", fs::perms::all, true, fs::perms(0644), EACCES, "old"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.File("geometrie.ini");
    if (c.file_exists) {
      WriteFile(path, "old");
      fs::permissions(path, c.file);
    }
    fs::permissions(dir.Path(), c.folder);
    const int result = testing_support::AsUnprivilegedUser(
        [&] { return base::WriteFileAtomically(path, "new").value(); });
    EXPECT_EQ(result, c.result) << c.what;
    if (c.content != nullptr) {
      EXPECT_EQ(ReadFile(path), c.content) << c.what;
    } else {
      EXPECT_FALSE(fs::exists(path)) << c.what;
    }
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.Path())) ++files;
    EXPECT_EQ(files, c.file_exists ? 1u : 0u) << c.what << ": a temporary file was left";
  }
}

// What each kind of file gives a reader (a FIFO must not block it).
TEST(ReadFileBytes, ReadsRegularFilesOnlyAndNoLargerThanAllowed) {
  TempDir dir;
  WriteFile(dir.File("small"), "abc");
  WriteFile(dir.File("large"), std::string(100, 'x'));
  fs::create_symlink(dir.File("small"), dir.File("link"));
  fs::create_directory(dir.File("folder"));
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
  const auto not_regular = base::MakeErrorCode(base::FileProblem::kNotRegular);
  const auto too_large = base::MakeErrorCode(base::FileProblem::kTooLarge);
  const struct {
    std::string path;
    std::size_t keep, largest;
    std::optional<std::string> bytes;
    std::error_code error;
  } cases[] = {
      {dir.File("small"), 0, 0, "abc", {}},
      {dir.File("small"), 2, 0, "ab", {}},
      {dir.File("link"), 0, 10, "abc", {}},  // a link to a regular file is read
      {dir.File("missing"), 0, 0, std::nullopt, {}},
      {dir.File("folder"), 0, 0, std::nullopt, std::make_error_code(std::errc::is_a_directory)},
      {dir.File("fifo"), 0, 0, std::nullopt, not_regular},
      {"/dev/zero", 0, 1 << 20, std::nullopt, not_regular},
      {dir.File("large"), 0, 99, std::nullopt, too_large},
      {dir.File("large"), 0, 100, std::string(100, 'x'), {}},
      {dir.File("large"), 10, 0, std::string(10, 'x'), {}},  // only the first bytes, of any size
  };
  for (const auto& c : cases) {
    std::error_code error;
    EXPECT_EQ(base::ReadFileBytes(c.path, c.keep, c.largest, error), c.bytes) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
  }
}

// A write never goes through a link, and never into what is not a regular
// file. A link is replaced by a regular file where the folder allows it;
// where it does not, the write fails and the link's target is left whole.
TEST(WriteFileAtomically, NeverWritesThroughALinkOrIntoAnythingButARegularFile) {
  const struct {
    const char* what;
    bool writable_folder;
    const char* kind;  // what stands at the file's name
    int result;
  } cases[] = {
      {"a link, writable folder", true, "link", 0},
      {"a link, folder refuses new files", false, "link", EACCES},
      {"a FIFO", true, "fifo", -1},
      {"a folder", true, "folder", EISDIR},
  };
  for (const auto& c : cases) {
    TempDir dir;
    fs::create_directory(dir.File("own"));
    fs::permissions(dir.File("own"), fs::perms::all);
    const std::string target = dir.File("users-text.txt");
    const std::string text(205000, 't');
    WriteFile(target, text);
    fs::permissions(target, fs::perms(0666));
    const std::string path = dir.File("own/ram.dat");
    if (std::string(c.kind) == "link") fs::create_symlink(target, path);
    if (std::string(c.kind) == "fifo") {
      ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
    }
    if (std::string(c.kind) == "folder") fs::create_directory(path);
    if (!c.writable_folder) fs::permissions(dir.File("own"), fs::perms(0755));
    const int result = testing_support::AsUnprivilegedUser(
        [&] { return base::WriteFileAtomically(path, std::string(65536, 'r')).value(); });
    if (c.result == -1) {
      EXPECT_NE(result, 0) << c.what;
    } else {
      EXPECT_EQ(result, c.result) << c.what;
    }
    EXPECT_EQ(ReadFile(target), text) << c.what << ": the link's target was changed";
    const fs::file_status now = fs::symlink_status(path);
    if (result == 0) {
      EXPECT_TRUE(fs::is_regular_file(now)) << c.what;
      EXPECT_EQ(ReadFile(path).size(), 65536u) << c.what;
    }
  }
}

// The temporary file's name cannot be guessed: a link put at the name an
// earlier version used (<name>.tmp<pid>) is neither followed nor replaced.
TEST(WriteFileAtomically, ALinkAtAPredictableTemporaryNameIsNotFollowed) {
  TempDir dir;
  const std::string target = dir.File("users-text.txt");
  WriteFile(target, "keep me");
  const std::string path = dir.File("geometrie.ini");
  fs::create_symlink(target, path + ".tmp" + std::to_string(::getpid()));
  EXPECT_FALSE(base::WriteFileAtomically(path, "[voice]\n"));
  EXPECT_EQ(ReadFile(target), "keep me");
  EXPECT_EQ(ReadFile(path), "[voice]\n");
  EXPECT_TRUE(fs::is_symlink(path + ".tmp" + std::to_string(::getpid())));
}

// A pid no process has now.
pid_t GonePid() {
  for (pid_t pid = 4000000; pid > 1000; --pid) {
    if (::kill(pid, 0) != 0 && errno == ESRCH) return pid;
  }
  return 0;
}

TEST(RemoveStaleTemporaries, RemovesOnlyTheFilesOfWritesWhoseProcessIsGone) {
  TempDir dir;
  const std::string gone = std::to_string(GonePid());
  for (const std::string& name : std::vector<std::string>{"ram.dat", "ram.dat.tmp" + gone, "ram.dat.tmp" + std::to_string(::getpid()),
        "ram.dat.tmp1", "ram.dat.tmpabc", "ram.dat.tmp", "geometrie.ini.tmp" + gone,
        "ram.dat.tmp" + gone + ".a1B2c3"}) {
    WriteFile(dir.File(name), "x");
  }
  WriteFile(dir.File("elsewhere"), "y");
  fs::create_symlink(dir.File("elsewhere"), dir.File("ram.dat.tmp" + gone + ".link00"));
  fs::create_directory(dir.File("ram.dat.tmp" + std::to_string(GonePid() - 1)));
  base::RemoveStaleTemporaries(dir.File("ram.dat"));
  EXPECT_TRUE(fs::exists(dir.File("ram.dat")));
  EXPECT_FALSE(fs::exists(dir.File("ram.dat.tmp" + gone)));
  EXPECT_FALSE(fs::exists(dir.File("ram.dat.tmp" + gone + ".a1B2c3")));
  EXPECT_TRUE(fs::is_symlink(dir.File("ram.dat.tmp" + gone + ".link00")));  // only regular files
  EXPECT_EQ(ReadFile(dir.File("elsewhere")), "y");
  EXPECT_TRUE(fs::exists(dir.File("ram.dat.tmp" + std::to_string(::getpid()))));  // our own
  EXPECT_TRUE(fs::exists(dir.File("ram.dat.tmp1")));  // init is alive
  EXPECT_TRUE(fs::exists(dir.File("ram.dat.tmpabc")));
  EXPECT_TRUE(fs::exists(dir.File("ram.dat.tmp")));
  EXPECT_TRUE(fs::exists(dir.File("geometrie.ini.tmp" + gone)));  // another file's
  EXPECT_TRUE(fs::exists(dir.File("ram.dat.tmp" + std::to_string(GonePid() - 1))));  // a folder
}

}  // namespace
