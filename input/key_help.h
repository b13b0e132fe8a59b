// What each key does, per window: the one table behind key help (F1), the
// list of keys (Help, Keys), the README and the manual pages. Keys are named
// as Qt's portable key sequences name them ("F3", "Shift+F3", "Ctrl+Left").
#pragma once

#include <string>
#include <vector>

namespace input {

enum class KeyWindow { kEverywhere, kMainWindow, kInputDialog, kReview };

struct KeyHelpEntry {
  KeyWindow window;
  std::vector<std::string> keys;  // the keys it is said for in key help
  int description;                // its string: "F3: repeats what the program said last"
};

// Every entry, the keys of every window first.
const std::vector<KeyHelpEntry>& KeyHelpTable();

// The entry for a key in a window: the window's own, else one for every
// window; null for none.
const KeyHelpEntry* FindKeyHelp(KeyWindow window, const std::string& key);

// The list of keys in a language (cp1250): each window's heading, then its
// keys' descriptions, one per line.
std::vector<std::string> KeyList(int language_base);

}  // namespace input
