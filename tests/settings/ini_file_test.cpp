/*
 * Exercises settings::IniFile and settings::ParseIniInteger against real files in a temporary
 * folder. Reading matches sections and keys without regard to case, takes the first of duplicate
 * keys, and trims values and strips their quotes. Writing rewrites one line in place and leaves
 * every other byte alone, including line endings, junk lines and lines it cannot parse. A write
 * that cannot reach the disk either throws base::Error naming the path or, once
 * ReportWriteFailuresOnce has installed a callback, is reported through it a single time.
 */
#include "settings/ini_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/error.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// Decimal, "$" and "0x"/"0X" hexadecimal are accepted, with an optional sign before any of them
// and spaces around the number.
TEST(IniInteger, AcceptsDecimalAndBothHexadecimalForms) {
  const struct {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"2000", 2000}, {"-10000", -10000}, {"+5", 5}, {"$10", 16}, {"0x1F", 31}, {"0XfF", 255},
      {"$FFFFFFFF", -1}, {"-$10", -16}, {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1}, {" 12 ", 12},
      {"abc", std::nullopt}, {"", std::nullopt}, {"12a", std::nullopt}, {"$", std::nullopt},
      {"0x", std::nullopt}, {"2147483648", std::nullopt}, {"$100000000", std::nullopt},
      {"1.5", std::nullopt}, {"99999999999999999999", std::nullopt},
  };
  // Hex is taken as the int's 32 bits, so "$FFFFFFFF" (4294967295) reads as -1. Decimal must fit
  // an int: "2147483648" is rejected, and so is "$100000000", which needs 33 bits.
  for (const auto& c : cases) EXPECT_EQ(settings::ParseIniInteger(c.text), c.value) << c.text;
}

TEST(IniFile, ReadsWithoutRegardToCase) {
  TempDir dir;
  const std::string path = dir.File("x.ini");
  WriteFile(path,
            "; a comment\r\n"
            "[VOICE]\r\n"
            "SAPI5=1\r\n"
            "Person = jakub \r\n"
            "quoted=\"a b\"\r\n"
            "[Sounds]\r\n"
            "sndvolume=$10\r\n"
            "garbage line without equals\r\n"
            "sndvolume=7\r\n");
  settings::IniFile ini(path);
  EXPECT_TRUE(ini.ReadBool("Voice", "sapi5", false));
  // "Person = jakub " shows that spaces on both sides of the "=" and after the value are dropped.
  EXPECT_EQ(ini.ReadString("voice", "person", ""), "jakub");
  EXPECT_EQ(ini.ReadString("voice", "quoted", ""), "a b");
  EXPECT_EQ(ini.ReadInteger("sounds", "SNDVOLUME", 0), 16);  // the first of duplicate keys
  EXPECT_EQ(ini.ReadInteger("sounds", "missing", -3), -3);
  // A missing section, like a missing key, yields the caller's default.
  EXPECT_EQ(ini.ReadInteger("nosection", "sndvolume", 42), 42);
  EXPECT_EQ(ini.ReadString("voice", "sndvolume", "none"), "none");  // keys stay in their section
}

TEST(IniFile, WritingOneKeyKeepsEverythingElse) {
  TempDir dir;
  const std::string path = dir.File("x.ini");
  const std::string before =
      "; settings\n"
      "[other]\n"
      "keep=this\n"
      "\n"
      "[voice]\n"
      "voiceallowed=0\n"
      "junk \xFF\xFE line\n"
      "\n"
      "[keyboard]\n"
      "braillekeys=1\n";
  WriteFile(path, before);
  settings::IniFile ini(path);
  // The existing line is replaced by one spelled in the caller's case, so the file ends up with
  // "VOICEALLOWED=1".
  ini.WriteBool("Voice", "VOICEALLOWED", true);  // an existing key in another case
  // A new key goes after the section's last non-blank line, so it lands after the junk line and
  // before the blank line that separates sections.
  ini.WriteString("voice", "person", "Jakub");  // a new key in an existing section
  // A section that does not exist is appended at the end of the file, in the case the caller gave.
  ini.WriteInteger("sounds", "sndvolume", -500);  // a new section
  // Bytes that are not text, such as the \xFF\xFE junk, come back unchanged.
  EXPECT_EQ(ReadFile(path),
            "; settings\n"
            "[other]\n"
            "keep=this\n"
            "\n"
            "[voice]\n"
            "VOICEALLOWED=1\n"
            "junk \xFF\xFE line\n"
            "person=Jakub\n"
            "\n"
            "[keyboard]\n"
            "braillekeys=1\n"
            "[sounds]\n"
            "sndvolume=-500\n");
  EXPECT_EQ(ini.ReadInteger("SOUNDS", "SndVolume", 0), -500);
}

TEST(IniFile, KeepsWindowsLineEndingsAndSurvivesOddContent) {
  TempDir dir;
  const std::string path = dir.File("x.ini");
  // One 100000-character line, NUL bytes, a "[" with no closing bracket and a key with an empty
  // name must all survive a rewrite.
  std::string odd = "[voice]\r\npitch=3\r\n" + std::string(100000, 'x') + "\r\n";
  odd += std::string("\0\0[", 3) + "\r\n[unclosed\r\n=novalue\r\n";
  WriteFile(path, odd);
  settings::IniFile ini(path);
  ini.WriteInteger("voice", "pitch", 4);
  const std::string after = ReadFile(path);
  // 18 is the length of "[voice]\r\n" (9) plus "pitch=4\r\n" (9). The rewritten key keeps the
  // file's CRLF ending.
  EXPECT_EQ(after.substr(0, 18), "[voice]\r\npitch=4\r\n");
  EXPECT_NE(after.find(std::string(100000, 'x') + "\r\n"), std::string::npos);
  EXPECT_NE(after.find("[unclosed\r\n=novalue\r\n"), std::string::npos);
  EXPECT_EQ(ini.ReadInteger("voice", "pitch", 0), 4);
}

TEST(IniFile, AMissingFileReadsDefaultsAndTheFirstWriteCreatesIt) {
  TempDir dir;
  settings::IniFile ini(dir.File("new.ini"));
  EXPECT_FALSE(ini.Exists());
  EXPECT_EQ(ini.ReadInteger("environment", "language", 1000), 1000);
  ini.WriteBool("voice", "voiceallowed", true);
  // A file created from nothing uses "\n" line endings.
  EXPECT_EQ(ReadFile(dir.File("new.ini")), "[voice]\nvoiceallowed=1\n");
}

TEST(IniFile, ARefusedWriteSaysWhereAndChangesNothing) {
  TempDir dir;
  WriteFile(dir.File("file"), "not a folder");
  // The parent "folder" is a regular file, so the ini file can never be created under it.
  const std::string path = dir.File("file") + "/x.ini";  // its folder is a file
  settings::IniFile ini(path);
  try {
    ini.WriteInteger("environment", "language", 2000);
    ADD_FAILURE() << "the write should have been refused";
  } catch (const base::Error& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + path);
  }
  // The failed write must not touch the file that stands where the folder should be.
  EXPECT_EQ(ReadFile(dir.File("file")), "not a folder");
}

// Where no place can be written, the user hears it once per session and the
// commands go on; nothing on disk changes.
TEST(IniFile, RefusedWritesAreReportedOnceWhenAskedAndNothingIsThrown) {
  TempDir dir;
  WriteFile(dir.File("file"), "not a folder");
  const std::string path = dir.File("file") + "/x.ini";
  settings::IniFile ini(path);
  std::vector<std::string> reports;
  // Once this callback is installed, a failed write calls it and does not throw.
  ini.ReportWriteFailuresOnce(
      [&](const base::FileError& failure) { reports.push_back(failure.what()); });
  EXPECT_NO_THROW(ini.WriteInteger("environment", "language", 2000));
  EXPECT_NO_THROW(ini.WriteBool("keyboard", "braillekeys", true));
  // Two writes failed, yet the callback ran only once.
  EXPECT_EQ(reports, std::vector<std::string>{"Unable to write to " + path});
  EXPECT_EQ(ReadFile(dir.File("file")), "not a folder");
}

}  // namespace
