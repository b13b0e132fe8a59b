/*
 * Moves settings between the shared Settings object, the voice flag and the ini file. Loads read
 * each key with a default. Every IniFile write rereads and replaces the whole file, so
 * SaveSettings rewrites it four times. Language, SAPI5 and font size are saved by their own
 * methods.
 */
#include "settings/settings.h"

#include "base/cp1250.h"

namespace settings {

void SettingsStore::LoadLanguage() {
  // A base with no strings of its own would leave every caption and prompt
  // empty: it reads as Czech, and the file keeps its value until the user
  // chooses a language.
  const int base = file_.ReadInteger("environment", "language", kCzech);
  settings_.language_base = base == kCzech || base == kEnglish || base == kSlovak ? base : kCzech;
}

void SettingsStore::SaveLanguage() {
  file_.WriteInteger("environment", "language", settings_.language_base);
}

void SettingsStore::LoadSettings() {
  if (!file_.Exists()) {
    // On the first start only voiceallowed is written, taken from whether voices exist. The other
    // fields keep whatever the caller already put in Settings.
    voice_allowed_ = voices_available_;
    file_.WriteBool("voice", "voiceallowed", voice_allowed_);
    return;
  }
  voice_allowed_ = file_.ReadBool("voice", "voiceallowed", true);
  settings_.talvorsounds = file_.ReadBool("sounds", "talvorsounds", true);
  settings_.sndvolume = file_.ReadInteger("sounds", "sndvolume", 0);
  settings_.braillekeys = file_.ReadBool("keyboard", "braillekeys", false);
  // Names match regardless of case, so this reads the same key SaveSapi5 writes as [Voice] SAPI5.
  settings_.use_sapi5 = file_.ReadBool("Voice", "sapi5", false);
  // Any value but "last", in any letter case, keeps the first-key rule.
  settings_.chord_commit_last = ReadLowerCase("keyboard", "chordcommit", "first") == "last";
  settings_.fontsize = file_.ReadInteger("environment", "fontsize", 0);
}

bool SettingsStore::BrailleDisplayOff() const {
  // Only "off", in any letter case, gives true; any other value, or none, gives false.
  return ReadLowerCase("braille", "display", "auto") == "off";
}

base::ScreenReaderSetting SettingsStore::ScreenReader() const {
  return base::ParseScreenReaderSetting(file_.ReadString("speech", "screenreader", "auto"));
}

std::string SettingsStore::ReadLowerCase(const std::string& section, const std::string& key,
                                         const std::string& default_value) const {
  std::string value = file_.ReadString(section, key, default_value);
  // The cp1250 mapping is used so that accented letters fold too, not only ASCII.
  for (char& c : value) c = text::ToLowerCp1250(c);
  return value;
}

void SettingsStore::SaveSettings() {
  file_.WriteBool("voice", "voiceallowed", voice_allowed_);
  file_.WriteBool("sounds", "talvorsounds", settings_.talvorsounds);
  file_.WriteInteger("sounds", "sndvolume", settings_.sndvolume);
  file_.WriteBool("keyboard", "braillekeys", settings_.braillekeys);
}

void SettingsStore::SaveSapi5(bool checked) { file_.WriteBool("Voice", "SAPI5", checked); }

void SettingsStore::SaveFontSize() {
  file_.WriteInteger("environment", "fontsize", settings_.fontsize);
}

std::string SettingsPathFor(const std::string& program_path) {
  // With no '/' find_last_of gives npos, and npos + 1 wraps to 0, so the whole path counts as the
  // name.
  const std::size_t name_start = program_path.find_last_of('/') + 1;
  const std::size_t dot = program_path.find_last_of('.');
  // Example: "/home/p/game.bas" gives "/home/p/game.ini". In "/a.b/game" the only dot lies in a
  // folder name, so the result is "/a.b/game.ini".
  if (dot == std::string::npos || dot < name_start) return program_path + ".ini";
  return program_path.substr(0, dot) + ".ini";
}

std::string ProgramTitleName(const std::string& program_path) {
  const std::string name = program_path.substr(program_path.find_last_of('/') + 1);
  // The name is cut at its first dot, not its last: "game.v2.bas" gives the title game.
  return name.substr(0, name.find('.'));
}

}  // namespace settings
