// Where the files live: the portable places when they work, the user's XDG
// folders and the installed data folder when they do not.
#include "base/file_places.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "tests/support/as_user.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::WriteFile;

// Runs the body in the folder, as an unprivileged user; true when it held.
// The folder the tests run in may be closed to that user: going back is
// attempted, not required (as root the body ran in a child that ends anyway).
bool InFolderAsUser(const fs::path& folder, const std::function<bool()> body) {
  return testing_support::AsUnprivilegedUser([&] {
           const fs::path before = fs::current_path();
           std::error_code error;
           fs::current_path(folder, error);
           if (error) return 2;
           const bool held = body();
           fs::current_path(before, error);
           return held ? 0 : 1;
         }) == 0;
}

// A folder anyone may write and one that only its owner (root, or the user
// running the tests) may: the unprivileged user cannot.
class FilePlacesTest : public ::testing::Test {
 protected:
  FilePlacesTest() {
    fs::create_directories(writable);
    fs::create_directories(locked);
    fs::permissions(writable, fs::perms::all);
  }
  TempDir dir;
  const fs::path writable = dir.Path() / "portable", locked = dir.Path() / "installed";
};

TEST_F(FilePlacesTest, TheSettingsFileBesideTheProgramUnlessThatFolderCannotBeWritten) {
  const base::Environment xdg{"/home/u", "/cfg", ""};
  const base::Environment plain{"/home/u", "", ""};
  const base::Environment relative{"/home/u", "cfg", ""};  // not absolute: ignored
  const struct {
    const char* what;
    fs::path beside;
    bool file_there;
    base::Environment environment;
    std::string place;
  } cases[] = {
      {"a writable folder", writable / "geometrie.ini", false, xdg, (writable / "geometrie.ini")},
      {"a file already there wins", locked / "geometrie.ini", true, xdg,
       (locked / "geometrie.ini")},
      {"a locked folder", locked / "geometrie.ini", false, xdg, "/cfg/geometrie/geometrie.ini"},
      {"no XDG_CONFIG_HOME", locked / "geometrie.ini", false, plain,
       "/home/u/.config/geometrie/geometrie.ini"},
      {"a relative XDG_CONFIG_HOME", locked / "geometrie.ini", false, relative,
       "/home/u/.config/geometrie/geometrie.ini"},
  };
  for (const auto& c : cases) {
    fs::remove(c.beside);
    if (c.file_there) WriteFile(c.beside.string(), "");
    EXPECT_TRUE(InFolderAsUser(dir.Path(), [&] {
      return base::SettingsPlace(c.beside.string(), c.environment) == c.place;
    })) << c.what;
  }
}

TEST_F(FilePlacesTest, TheMemoryImageInTheCurrentDirectoryUnlessItCannotBeWritten) {
  const base::Environment xdg{"/home/u", "", "/data"};
  const base::Environment plain{"/home/u", "", ""};
  EXPECT_TRUE(InFolderAsUser(writable, [&] { return base::MemoryImagePlace(xdg) == "ram.dat"; }));
  EXPECT_TRUE(InFolderAsUser(
      locked, [&] { return base::MemoryImagePlace(xdg) == "/data/geometrie/ram.dat"; }));
  EXPECT_TRUE(InFolderAsUser(locked, [&] {
    return base::MemoryImagePlace(plain) == "/home/u/.local/share/geometrie/ram.dat";
  }));
  WriteFile((locked / "ram.dat").string(), "");
  EXPECT_TRUE(InFolderAsUser(locked, [&] { return base::MemoryImagePlace(xdg) == "ram.dat"; }));
}

TEST(FilePlaces, ADataFileFromTheCurrentDirectoryElseFromTheInstalledFolder) {
  TempDir dir;
  const fs::path prefix = dir.Path() / "usr", here = dir.Path() / "here";
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share" / "geometrie");
  fs::create_directories(here);
  WriteFile((prefix / "share" / "geometrie" / "sounds.dat").string(), "");
  WriteFile((prefix / "share" / "geometrie" / "czech.tbt").string(), "");
  WriteFile((here / "czech.tbt").string(), "");
  const std::string program = (prefix / "bin" / "geometrie").string();
  const fs::path before = fs::current_path();
  fs::current_path(here);
  EXPECT_EQ(base::DataFilePlace("czech.tbt", program), "czech.tbt");
  EXPECT_EQ(base::DataFilePlace("sounds.dat", program),
            (prefix / "share" / "geometrie" / "sounds.dat").string());
  EXPECT_EQ(base::DataFilePlace("slovak.tky", program), "slovak.tky");  // reported as missing
  fs::current_path(before);
}

}  // namespace
