// The program's settings in memory and their load and save operations on the
// settings file. The voice-allowed flag lives with the speech flags; the store
// is handed that flag, and the flag that says whether voices exist at all.
#pragma once

#include <string>

#include "base/screen_reader.h"
#include "settings/ini_file.h"

namespace settings {

enum LanguageBase { kCzech = 1000, kEnglish = 2000, kSlovak = 3000 };

struct Settings {
  int language_base = kCzech;
  bool talvorsounds = true;  // the sound effects play
  int sndvolume = 0;         // their volume in hundredths of a decibel, -10000..0
  bool braillekeys = false;  // the main window takes Braille chords
  bool use_sapi5 = false;    // the check mark of Use SAPI5 voice
  // [keyboard] chordcommit=last: a chord is completed when its last key comes
  // up, not its first (for typists who release the keys unevenly).
  bool chord_commit_last = false;
  // [environment] fontsize: the screen area's font size in points, set with
  // Ctrl+Plus and Ctrl+Minus; 0 is the desktop's fixed-font size.
  int fontsize = 0;
};

class SettingsStore {
 public:
  SettingsStore(std::string ini_path, Settings& settings, bool& voice_allowed,
                const bool& voices_available)
      : file_(std::move(ini_path)),
        settings_(settings),
        voice_allowed_(voice_allowed),
        voices_available_(voices_available) {}

  IniFile& File() { return file_; }

  void LoadLanguage();
  void SaveLanguage();
  // Reads the settings; on the first start (no file) writes voiceallowed,
  // which creates the file.
  void LoadSettings();
  void SaveSettings();
  // The Use SAPI5 voice command's write of its new check state.
  void SaveSapi5(bool checked);
  // Ctrl+Plus and Ctrl+Minus write the screen area's new font size.
  void SaveFontSize();
  // [braille] display=off: no Braille display is wanted (the default, auto,
  // uses one whenever BRLTTY serves it). Read before the windows exist.
  bool BrailleDisplayOff() const;
  // [speech] screenreader=auto|on|off: whether a screen reader is taken to
  // listen (auto: as the desktop's accessibility registry says).
  base::ScreenReaderSetting ScreenReader() const;

 private:
  std::string ReadLowerCase(const std::string& section, const std::string& key,
                            const std::string& default_value) const;

  IniFile file_;
  Settings& settings_;
  bool& voice_allowed_;
  const bool& voices_available_;
};

// The settings file of a program file: its path with the extension replaced by ".ini".
std::string SettingsPathFor(const std::string& program_path);
// The program's name for the title: its file name up to the first ".".
std::string ProgramTitleName(const std::string& program_path);

}  // namespace settings
