/*
 * Exercises settings::SettingsStore, which ties an ini path to a Settings struct, a voice-allowed
 * flag and whether voices are available. LoadLanguage and LoadSettings fill these from the file,
 * falling back to defaults for missing or unreadable values. The Save calls write the current
 * values back beside keys they do not own. A first start with no file writes only voiceallowed.
 * The free functions SettingsPathFor and ProgramTitleName derive the ini path and the title from
 * the program's path.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// Members are initialized in the order they are declared, so dir exists before path is made, and
// settings and both flags exist before store takes them.
class SettingsTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string path = dir.File("geometrie.ini");
  settings::Settings settings;
  bool voice_allowed = false;
  bool voices_available = false;
  // The tests change settings and voice_allowed after store is built, and SaveSettings writes the
  // new values, so the store reads them when it saves, not when it is made.
  settings::SettingsStore store{path, settings, voice_allowed, voices_available};
};

TEST_F(SettingsTest, FirstStartWritesOnlyVoiceAllowedFromTheVoiceEngine) {
  for (bool engine_present : {true, false}) {
    TempDir fresh;
    settings::Settings values;
    bool allowed = false;
    // With no file present, voiceallowed is taken from whether a voice engine exists
    // (engine_present), and that is the only key written.
    settings::SettingsStore first(fresh.File("geometrie.ini"), values, allowed, engine_present);
    first.LoadLanguage();
    first.LoadSettings();
    EXPECT_EQ(ReadFile(fresh.File("geometrie.ini")),
              std::string("[voice]\nvoiceallowed=") + (engine_present ? "1" : "0") + "\n");
    EXPECT_EQ(allowed, engine_present);
    EXPECT_EQ(values.language_base, 1000);
    EXPECT_TRUE(values.talvorsounds);
    EXPECT_EQ(values.sndvolume, 0);
    EXPECT_FALSE(values.braillekeys);
    EXPECT_FALSE(values.use_sapi5);
  }
}

TEST_F(SettingsTest, ReadsEveryKeyWhateverTheCaseAndNumberForm) {
  WriteFile(path,
            "[ENVIRONMENT]\nLanguage=0xBB8\n"
            "[VOICE]\nSAPI5=1\nvoiceallowed=0\n"
            "[sounds]\ntalvorsounds=0\nsndvolume=-$10\n"
            "[Keyboard]\nbraillekeys=$1\n");
  store.LoadLanguage();
  store.LoadSettings();
  EXPECT_EQ(settings.language_base, 3000);
  EXPECT_TRUE(settings.use_sapi5);
  EXPECT_FALSE(voice_allowed);
  EXPECT_FALSE(settings.talvorsounds);
  EXPECT_EQ(settings.sndvolume, -16);
  EXPECT_TRUE(settings.braillekeys);
}

TEST_F(SettingsTest, UnreadableValuesGiveTheDefaults) {
  // "yes" is no integer, so voiceallowed keeps its default of true. The empty sndvolume keeps 0.
  WriteFile(path,
            "[environment]\nlanguage=abc\n"
            "[voice]\nvoiceallowed=yes\n"
            "[sounds]\nsndvolume=\n");
  store.LoadLanguage();
  store.LoadSettings();
  EXPECT_EQ(settings.language_base, 1000);
  EXPECT_TRUE(voice_allowed);
  EXPECT_EQ(settings.sndvolume, 0);
}

// A base with no strings would mute every caption and prompt: it reads as
// Czech, and the file keeps what it says.
TEST_F(SettingsTest, OnlyTheThreeLanguageBasesAreTakenOthersReadAsCzech) {
  const struct {
    const char* value;
    int base;
  } cases[] = {{"1000", 1000}, {"2000", 2000}, {"3000", 3000}, {"5000", 1000},
               {"1001", 1000}, {"0", 1000},    {"-2000", 1000}, {"4000", 1000}};
  for (const auto& c : cases) {
    const std::string file = std::string("[environment]\nlanguage=") + c.value + "\n";
    WriteFile(path, file);
    store.LoadLanguage();
    EXPECT_EQ(settings.language_base, c.base) << c.value;
    // LoadLanguage replaces an unknown base with 1000 in memory only; the file still says what it
    // said.
    EXPECT_EQ(ReadFile(path), file);
  }
}

TEST_F(SettingsTest, TheBrailleDisplayIsOffOnlyWhenTheFileSaysSo) {
  const struct {
    const char* file;
    bool off;
  } cases[] = {{"", false},
               {"[braille]\ndisplay=auto\n", false},
               {"[braille]\ndisplay=off\n", true},
               {"[Braille]\nDisplay=OFF\n", true},
               {"[braille]\ndisplay=no\n", false}};
  for (const auto& c : cases) {
    WriteFile(path, c.file);
    EXPECT_EQ(store.BrailleDisplayOff(), c.off) << c.file;
  }
}

TEST_F(SettingsTest, SavesTheSettingsAndTheLanguageBesideOtherKeys) {
  WriteFile(path, "[Voice]\nperson=Jakub\npitch=3\n");
  voice_allowed = true;
  settings.talvorsounds = false;
  settings.sndvolume = -2500;
  settings.braillekeys = true;
  settings.language_base = 2000;
  store.SaveSettings();
  store.SaveLanguage();
  store.SaveSapi5(true);
  // voiceallowed and SAPI5 join the existing "[Voice]" section under that spelling. The new
  // sections follow in the order they were saved: sounds, keyboard, then environment.
  EXPECT_EQ(ReadFile(path),
            "[Voice]\nperson=Jakub\npitch=3\nvoiceallowed=1\nSAPI5=1\n"
            "[sounds]\ntalvorsounds=0\nsndvolume=-2500\n"
            "[keyboard]\nbraillekeys=1\n"
            "[environment]\nlanguage=2000\n");
}

TEST_F(SettingsTest, ARefusedFirstStartWriteIsReportedWithThePath) {
  WriteFile(dir.File("folder"), "");
  settings::SettingsStore refused(dir.File("folder") + "/geometrie.ini", settings, voice_allowed,
                                   voices_available);
  // LoadSettings tries the first-start write, and with the folder being a file that write throws.
  EXPECT_THROW(refused.LoadSettings(), base::Error);
}

TEST(SettingsPath, TheProgramFilesPathWithIniAndItsNameForTheTitle) {
  const struct {
    const char* program;
    const char* ini;
    const char* title;
  } cases[] = {
      {"/opt/geometrie", "/opt/geometrie.ini", "geometrie"},
      {"/opt/calc.exe", "/opt/calc.ini", "calc"},
      {"/opt/my.calc.exe", "/opt/my.calc.ini", "my"},
      {"/opt/v1.2/geometrie", "/opt/v1.2/geometrie.ini", "geometrie"},
      {"geometrie", "geometrie.ini", "geometrie"},
  };
  // The ini path swaps only the last extension, or appends ".ini" when the name has none; dots in
  // folder names are ignored. The title stops at the name's first dot, so "my.calc.exe" gives
  // "my".
  for (const auto& c : cases) {
    EXPECT_EQ(settings::SettingsPathFor(c.program), c.ini) << c.program;
    EXPECT_EQ(settings::ProgramTitleName(c.program), c.title) << c.program;
  }
}

}  // namespace
