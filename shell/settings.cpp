/*
 * Reads and writes the program's settings through file_, sections and keys with defaults. The SAPI
 * 5 choice is written on its own by SaveSapi5, not by SaveSettings. Two helpers derive names from
 * the program's path.
 */
#include "shell/settings.h"

namespace shell {

void SettingsStore::LoadLanguage() {
  settings_.language_base = file_.ReadInteger("environment", "language", kCzech);
}

void SettingsStore::SaveLanguage() {
  file_.WriteInteger("environment", "language", settings_.language_base);
}

void SettingsStore::LoadSettings() {
  // With no settings file yet, the voice is allowed only if SAPI 4 is available, that choice is
  // written at once, and every other setting keeps its current value.
  if (!file_.Exists()) {
    flags_.voice_allowed = flags_.sapi4_available;
    file_.WriteBool("voice", "voiceallowed", flags_.voice_allowed);
    return;
  }
  flags_.voice_allowed = file_.ReadBool("voice", "voiceallowed", true);
  settings_.talvorsounds = file_.ReadBool("sounds", "talvorsounds", true);
  settings_.sndvolume = file_.ReadInteger("sounds", "sndvolume", 0);
  settings_.braillekeys = file_.ReadBool("keyboard", "braillekeys", false);
  settings_.use_sapi5 = file_.ReadBool("Voice", "sapi5", false);
}

void SettingsStore::SaveSettings() {
  file_.WriteBool("voice", "voiceallowed", flags_.voice_allowed);
  file_.WriteBool("sounds", "talvorsounds", settings_.talvorsounds);
  file_.WriteInteger("sounds", "sndvolume", settings_.sndvolume);
  file_.WriteBool("keyboard", "braillekeys", settings_.braillekeys);
}

void SettingsStore::SaveSapi5(bool checked) { file_.WriteBool("Voice", "SAPI5", checked); }

std::string SettingsPathFor(const std::string& program_path) {
  // For a path without '/', find_last_of gives npos, and npos + 1 wraps to 0, so the name starts
  // at the beginning.
  const std::size_t name_start = program_path.find_last_of('/') + 1;
  const std::size_t dot = program_path.find_last_of('.');
  // A dot in a folder's name does not count: "/a.b/prog" becomes "/a.b/prog.ini", while
  // "/x/prog.exe" becomes "/x/prog.ini".
  if (dot == std::string::npos || dot < name_start) return program_path + ".ini";
  return program_path.substr(0, dot) + ".ini";
}

std::string ProgramTitleName(const std::string& program_path) {
  const std::string name = program_path.substr(program_path.find_last_of('/') + 1);
  // Cut at the name's first dot, unlike SettingsPathFor's last: "calc.v2.exe" gives "calc".
  return name.substr(0, name.find('.'));
}

}  // namespace shell
