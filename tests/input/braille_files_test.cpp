// The Braille table and key file loaders, line rule by line rule, and the
// data files the program ships.
#include "input/braille_files.h"

#include <gtest/gtest.h>

#include <map>

#include "base/cp1250.h"
#include "base/error.h"
#include "tests/support/cp.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::Cp;
using testing_support::TempDir;
using testing_support::WriteFile;
using Lines = std::vector<std::string>;

TEST(TextLines, EndAtLfOrCrLfDropLoneCrAndStopAtCtrlZ) {
  // The cases are raw bytes. Ctrl-Z ends reading inside a line as well, so "b\x1A\nc" gives "b"
  // and "c" is never reached.
  const struct {
    const char* what;
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"LF", "a\nb\n", {"a", "b"}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"a lone CR is dropped", "a\rb\nc", {"ab", "c"}},
      {"the last line needs no end", "a\nb", {"a", "b"}},
      {"empty lines count", "a\n\nb\n", {"a", "", "b"}},
      {"nothing is trimmed", " a = b \n", {" a = b "}},
      {"Ctrl-Z ends the file", std::string("a\nb\x1A\nc\n"), {"a", "b"}},
      {"an empty file", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(input::TextLines(c.bytes), c.lines) << c.what;
}

// The fixture writes each text to a temporary file and loads it through its path. table and names
// persist across loads within one test, and PrefixSectionsAndCharacterSections relies on that.
class LoadTest : public ::testing::Test {
 protected:
  // Returns the loader's result, which is true only when entries were left out for lack of room.
  bool LoadTable(const std::string& content) {
    WriteFile(dir.File("czech.tbt"), content);
    return input::LoadBrailleTable(dir.File("czech.tbt"), table);
  }
  void LoadKeys(const std::string& content) {
    WriteFile(dir.File("czech.tky"), content);
    input::LoadKeyFile(dir.File("czech.tky"), names);
  }
  // Each entry is joined as section:name=dots with a trailing blank. Characters read under the
  // characters section have an empty section, so they show as ":name".
  std::string Names(const std::vector<input::CharacterEntry>& entries) {
    std::string joined;
    for (const auto& entry : entries)
      joined += entry.section + ":" + entry.name + "=" + entry.dots + " ";
    return joined;
  }

  TempDir dir;
  input::BrailleTable table;
  speech::SpokenNames names;
};

TEST_F(LoadTest, TheLineRulesOfTheBrailleTable) {
  // The section name is what lies between a header's first and last characters. That is why
  // "[characters] " gives "characters]" and "[#cap] " gives "#cap]". False means every entry fit.
  EXPECT_FALSE(
      LoadTable("a comment before the first header\n"
                "[prefixes]\n"
                "cap=46\n"  // does not begin with "#": ignored
                "#cap=46\n"
                "[Characters]\n"  // not the characters section: case differs
                "q=12345\n"
                "[characters]\n"
                "ch=1456\n"  // a name of two characters
                "x\n"        // no "=": both sides are the line
                "\n"
                "e=q=1\n"          // split at the first "="
                "[characters] \n"  // a trailing blank keeps the bracket in the name: skipped
                "y=13456\n"
                "[#cap] \n"  // read as the section "#cap]", which no prefix reaches
                "Z=1356\n"
                "[#num]\n"
                "1=1\n"));
  ASSERT_EQ(table.prefixes.size(), 1u);
  EXPECT_EQ(table.prefixes[0].name, "#cap");
  EXPECT_EQ(table.prefixes[0].dots, "46");
  // Entries keep the section they were read under. Those under "#cap]" are kept even though no
  // prefix is named so.
  EXPECT_EQ(Names(table.characters), ":ch=1456 :x=x :e=q=1 #cap]:Z=1356 #num:1=1 ");
}

TEST_F(LoadTest, PrefixSectionsAndCharacterSections) {
  // Without a prefixes section, characters are still read.
  LoadTable("[characters]\na=1\n");
  EXPECT_TRUE(table.prefixes.empty());
  EXPECT_EQ(Names(table.characters), ":a=1 ");
  // A second prefixes section starts the prefix table again; characters accumulate.
  LoadTable("[prefixes]\n#a=1\n#b=2\n[characters]\nx=3\n[prefixes]\n#c=4\n[#c]\ny=5\n");
  // Only "#c" survives the second prefixes section, while x=3 from the earlier characters section
  // stays.
  ASSERT_EQ(table.prefixes.size(), 1u);
  EXPECT_EQ(table.prefixes[0].name, "#c");
  EXPECT_EQ(Names(table.characters), ":x=3 #c:y=5 ");
}

TEST_F(LoadTest, EntriesBeyondTheTablesCapacityAreLeftOutAndReported) {
  std::string content = "[prefixes]\n";
  // Of 12 prefixes and 300 characters, the first kMaxPrefixes and kMaxCharacters are kept. The
  // last kept being "#p9" and "c253" means 10 and 254.
  for (int i = 0; i < 12; ++i) content += "#p" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  content += "[characters]\n";
  for (int i = 0; i < 300; ++i) content += "c" + std::to_string(i) + "=1\n";
  EXPECT_TRUE(LoadTable(content));
  EXPECT_EQ(table.prefixes.size(), input::BrailleTable::kMaxPrefixes);
  EXPECT_EQ(table.prefixes.back().name, "#p9");
  EXPECT_EQ(table.characters.size(), input::BrailleTable::kMaxCharacters);
  EXPECT_EQ(table.characters.back().name, "c253");
  // The same table is reused here, so the result reflects this load alone.
  EXPECT_FALSE(LoadTable("[characters]\na=1\n"));  // a table that fits says nothing
}

TEST_F(LoadTest, TheKeyFilesSlotsFirstCodeWinsAndTheSlotNumberWraps) {
  // The blank line is skipped and a leading blank before the code is accepted. The second 65 loses
  // to the first, and 323 is stored as 323 & 0xFF, which is 67.
  LoadKeys("65=first\n\n65=second\n 66=leading blank\n323=over 255\n");
  EXPECT_EQ(names.Lookup(65), "first");
  EXPECT_EQ(names.Lookup(66), "leading blank");
  EXPECT_EQ(names.Lookup(323 & 0xFF), "over 255");
  EXPECT_EQ(names.Lookup(200), "");  // no slot holds it

  std::string many;
  for (int i = 0; i < 300; ++i)
    many += std::to_string(i < 256 ? 1 : 2) + "=line" + std::to_string(i + 1) + "\n";
  speech::SpokenNames fresh;
  WriteFile(dir.File("many.tky"), many);
  input::LoadKeyFile(dir.File("many.tky"), fresh);
  // Lines 257 to 300 overwrite slots 0 to 43: code 2 now leads, code 1 remains further on.
  EXPECT_EQ(fresh.Lookup(2), "line257");
  EXPECT_EQ(fresh.Lookup(1), "line45");
}

TEST_F(LoadTest, ABadCodeStopsTheKeyFileWithTheConversionError) {
  // A leading blank was accepted above, but a trailing blank or tab, or a blank inside the code,
  // fails. The message quotes the code text exactly as written.
  for (const std::string bad : {"abc", "65 ", "65\t", "6 5"}) {
    speech::SpokenNames fresh;
    WriteFile(dir.File("bad.tky"), "64=a\n" + bad + "=oops\n66=b\n");
    try {
      input::LoadKeyFile(dir.File("bad.tky"), fresh);
      ADD_FAILURE() << "no error for '" << bad << "'";
    } catch (const base::Error& error) {
      EXPECT_EQ(error.what(), "'" + bad + "' is not a valid integer value");
    }
    EXPECT_EQ(fresh.Lookup(64), "a");  // filled before the bad line
    // Lines after the bad one are never read, so 66 gets no name.
    EXPECT_EQ(fresh.Lookup(66), "");
  }
}

TEST_F(LoadTest, AMissingFileIsFileNotFound) {
  // Both loaders report a missing file as a base::Error with the same message.
  for (const bool braille : {true, false}) {
    try {
      if (braille) {
        input::LoadBrailleTable(dir.File("nowhere.tbt"), table);
      } else {
        input::LoadKeyFile(dir.File("nowhere.tky"), names);
      }
      FAIL() << "no error";
    } catch (const base::Error& error) {
      EXPECT_STREQ(error.what(), "File not found");
    }
  }
}

// The files the program ships, as the build lays them out.
std::string Shipped(const std::string& name) { return std::string(GEOMETRIE_RUN_DIR) + "/" + name; }

TEST(ShippedKeyFiles, EveryPrintableCharacterHasANameOfItsOwnInEveryLanguage) {
  for (const char* file : {"czech.tky", "english.tky", "slovak.tky"}) {
    speech::SpokenNames names;
    ASSERT_NO_THROW(input::LoadKeyFile(Shipped(file), names)) << file;  // every line is accepted
    std::map<std::string, int> owner;  // a name and the first code that has it
    // From 0x20 to 0xFF, every code not marked undefined needs a name that is not empty and that
    // no other code shares.
    for (int code = 0x20; code <= 0xFF; ++code) {
      const bool undefined = code == 0x7F || code == 0x81 || code == 0x83 || code == 0x88 ||
                             code == 0x90 || code == 0x98;
      if (undefined) continue;
      const std::string name = names.Lookup(static_cast<std::uint8_t>(code));
      EXPECT_FALSE(name.empty()) << file << " " << code;
      // owner keeps the first code for each name. A false fresh means an earlier code already has
      // this name, and both codes are reported.
      const auto [first, fresh] = owner.emplace(name, code);
      EXPECT_TRUE(fresh) << file << ": " << code << " and " << first->second << " are both \""
                         << text::Cp1250ToUtf8(name) << "\"";
    }
    // Carriage return lies below 0x20 but must still have a name.
    EXPECT_FALSE(names.Lookup('\r').empty()) << file << ": the end of a line";
  }
  speech::SpokenNames czech;
  input::LoadKeyFile(Shipped("czech.tky"), czech);
  // Cp turns the UTF-8 text into the file's cp1250 bytes, and "Ř" is looked up by its single
  // cp1250 byte.
  EXPECT_EQ(czech.Lookup('5'), Cp("pět"));
  EXPECT_EQ(czech.Lookup(','), Cp("čárka"));
  EXPECT_EQ(czech.Lookup(static_cast<std::uint8_t>(Cp("Ř")[0])), Cp("velké ř"));
}

TEST(ShippedBrailleTable, LoadsWithItsPrefixesAndFits) {
  input::BrailleTable table;
  // False means every prefix and character fit in the table.
  EXPECT_FALSE(input::LoadBrailleTable(Shipped("czech.tbt"), table));
  ASSERT_EQ(table.prefixes.size(), 2u);
  EXPECT_EQ(table.prefixes[0].name, "#cap");
  EXPECT_EQ(table.prefixes[0].dots, "6");
  EXPECT_EQ(table.prefixes[1].name, "#num");
  EXPECT_EQ(table.prefixes[1].dots, "3456");
}

}  // namespace
