// Writing the data files where the folder or the file refuses, and the
// temporary files a killed write leaves behind.
#include "base/file_io.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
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
        "ram.dat.tmp1", "ram.dat.tmpabc", "ram.dat.tmp", "geometrie.ini.tmp" + gone}) {
    WriteFile(dir.File(name), "x");
  }
  fs::create_directory(dir.File("ram.dat.tmp" + std::to_string(GonePid() - 1)));
  base::RemoveStaleTemporaries(dir.File("ram.dat"));
  EXPECT_TRUE(fs::exists(dir.File("ram.dat")));
  EXPECT_FALSE(fs::exists(dir.File("ram.dat.tmp" + gone)));
  EXPECT_TRUE(fs::exists(dir.File("ram.dat.tmp" + std::to_string(::getpid()))));  // our own
  EXPECT_TRUE(fs::exists(dir.File("ram.dat.tmp1")));  // init is alive
  EXPECT_TRUE(fs::exists(dir.File("ram.dat.tmpabc")));
  EXPECT_TRUE(fs::exists(dir.File("ram.dat.tmp")));
  EXPECT_TRUE(fs::exists(dir.File("geometrie.ini.tmp" + gone)));  // another file's
  EXPECT_TRUE(fs::exists(dir.File("ram.dat.tmp" + std::to_string(GonePid() - 1))));  // a folder
}

}  // namespace
