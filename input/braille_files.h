// The Braille table (czech.tbt) and the key file (<language>.tky): plain-text
// files read once at start-up. The table says which dot pattern gives which
// text and which patterns are prefix signs; the key file gives the words
// spoken for each character code.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "speech/spoken_names.h"

namespace input {

struct PrefixEntry {
  std::string name;  // with its "#", for example "#cap"
  std::string dots;  // "1" to "123456", or " "
};

struct CharacterEntry {
  std::string section;  // empty for the "characters" section, else the prefix's name
  std::string name;     // the text the chord gives
  std::string dots;
};

struct BrailleTable {
  static constexpr std::size_t kMaxPrefixes = 10;
  static constexpr std::size_t kMaxCharacters = 254;
  std::vector<PrefixEntry> prefixes;       // at most kMaxPrefixes
  std::vector<CharacterEntry> characters;  // at most kMaxCharacters
};

// The lines of a data file: a line ends at LF or CR LF, a CR not followed by
// LF is dropped, Ctrl-Z ends the file, and nothing is trimmed.
std::vector<std::string> TextLines(std::string_view bytes);

// Reads the Braille table. Entries beyond the table's capacity are left out;
// the result is true when that happened. Throws base::Error "File not found"
// for a missing file (and the system's error for one that cannot be read).
bool LoadBrailleTable(const std::string& path, BrailleTable& table);
// The same from the file's bytes.
bool ParseBrailleTable(std::string_view bytes, BrailleTable& table);

// Reads the key file into the spoken-names table, slot 0 upward (a 257th
// entry overwrites slot 0). Throws base::Error "File not found", or
// "'<text>' is not a valid integer value" for a code that is not a number
// (the slots filled before that line stay).
void LoadKeyFile(const std::string& path, speech::SpokenNames& names);
// The same from the file's bytes.
void ParseKeyFile(std::string_view bytes, speech::SpokenNames& names);

}  // namespace input
