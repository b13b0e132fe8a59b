/*
 * Checks MemoryImage against a file path. It loads at most 65536 bytes and leaves later addresses
 * at zero. It always saves the full 65536-byte image. PeekStatement truncates a double address and
 * returns 0 outside the image. A file that cannot be opened raises base::Error instead of
 * crashing.
 */
#include "runtime/memory_image.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/error.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// Byte i is i*7+1 cast to char, so neighbouring addresses hold different values; for example,
// Pattern(3) gives bytes 1, 8 and 15. The peek test recomputes the same formula to know what each
// address should hold.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + 1);
  return bytes;
}

TEST(MemoryImage, LoadsWhatTheFileHoldsAndSavesTheWholeImage) {
  // The cases cover a missing file, an empty file, a short file, an exact image and a file longer
  // than the image, which must be cut.
  const struct {
    const char* name;
    std::optional<std::size_t> file_size;  // nullopt: no file
  } cases[] = {{"no file", std::nullopt}, {"empty", 0}, {"10 bytes", 10},
               {"full", 65536}, {"70,000 bytes", 70000}};
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.File("ram.dat");
    const std::string content = c.file_size ? Pattern(*c.file_size) : "";
    if (c.file_size) WriteFile(path, content);
    runtime::MemoryImage memory(path);
    // Zeroing first means any address the file does not reach must read 0, whatever the image held
    // before.
    memory.Zero();
    memory.LoadMemoryImage();

    // Only the first 65536 bytes count: a 70000-byte file gives 65536, and a 10-byte file gives
    // 10.
    const std::size_t loaded = std::min<std::size_t>(content.size(), 65536);
    // Addresses 9 and 10 straddle the end of the 10-byte file, and 65535 is the last address of
    // the image.
    for (std::size_t address : {std::size_t{0}, std::size_t{9}, std::size_t{10}, std::size_t{50730},
                                std::size_t{65535}}) {
      const std::uint8_t want = address < loaded ? static_cast<std::uint8_t>(content[address]) : 0;
      EXPECT_EQ(memory.PeekStatement(static_cast<double>(address)), want)
          << c.name << " at " << address;
    }
    memory.SaveMemoryImage();
    std::string expected = content.substr(0, loaded);
    // The saved file is the loaded prefix padded with zeros to 65536 bytes, so short files grow
    // and the 70000-byte file shrinks.
    expected.resize(65536, '\0');
    EXPECT_EQ(ReadFile(path), expected) << c.name;
  }
}

TEST(MemoryImage, PeekTruncatesAndNeverReadsOutsideTheImage) {
  TempDir dir;
  WriteFile(dir.File("ram.dat"), Pattern(65536));
  runtime::MemoryImage memory(dir.File("ram.dat"));
  memory.LoadMemoryImage();
  const auto byte = [](std::size_t address) { return static_cast<std::uint8_t>(address * 7 + 1); };
  EXPECT_EQ(memory.PeekStatement(3.9), byte(3));
  // A cast truncates -0.9 to 0, so it reads address 0 rather than being treated as negative.
  EXPECT_EQ(memory.PeekStatement(-0.9), byte(0));  // truncated toward zero
  EXPECT_EQ(memory.PeekStatement(65535.99), byte(65535));
  // NaN, the infinities and values far out of range must all read 0 rather than being converted
  // into an address.
  for (double outside : {-1.0, 65536.0, 1e300, -1e300, std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(memory.PeekStatement(outside), 0) << outside;
  }
}

TEST(MemoryImage, UnreadableOrUnwritableRamDatIsAnErrorNotACrash) {
  TempDir dir;
  const std::string path = dir.File("ram.dat");
  // A directory at the file's path makes both opening for reading and opening for writing fail.
  std::filesystem::create_directory(path);  // a directory named ram.dat
  runtime::MemoryImage memory(path);
  EXPECT_THROW(memory.LoadMemoryImage(), base::Error);
  EXPECT_THROW(memory.SaveMemoryImage(), base::Error);
  // The failed save must not remove or replace the directory.
  EXPECT_TRUE(std::filesystem::is_directory(path));

  runtime::MemoryImage nowhere(dir.File("missing-folder/ram.dat"));
  EXPECT_THROW(nowhere.SaveMemoryImage(), base::Error);
}

TEST(MemoryImage, SavingLeavesOnlyRamDatBehind) {
  TempDir dir;
  const std::string path = dir.File("ram.dat");
  WriteFile(path, Pattern(10));
  runtime::MemoryImage memory(path);
  // No load comes first, so a freshly built image saves as 65536 zero bytes over the 10-byte file.
  memory.SaveMemoryImage();
  EXPECT_EQ(ReadFile(path), std::string(65536, '\0'));
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  EXPECT_THROW(memory.SaveMemoryImage(), base::Error);
  // Every entry left in the temporary directory must be ram.dat itself, so a failed save leaves no
  // other file behind.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    EXPECT_EQ(entry.path().filename(), "ram.dat");  // no temporary file left over
  }
}

}  // namespace
