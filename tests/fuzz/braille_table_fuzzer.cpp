// Feeds any bytes to the Braille table reader, then types every chord under
// every prefix it defines: a table of any shape gives text or nothing, never
// a crash, and never more entries than the table holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "input/braille_files.h"
#include "input/chord_keyboard.h"

namespace {

class NoKeys : public input::HeldKeys {
 public:
  bool IsHeld(input::Key) const override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  input::BrailleTable table;
  input::ParseBrailleTable(std::string_view(reinterpret_cast<const char*>(data), size), table);
  if (table.prefixes.size() > input::BrailleTable::kMaxPrefixes ||
      table.characters.size() > input::BrailleTable::kMaxCharacters) {
    std::abort();
  }
  const NoKeys keys;
  input::ChordKeyboard chords(table, keys);
  for (int dots = 1; dots < 64; ++dots) {
    std::string pattern;
    for (int dot = 0; dot < 6; ++dot) {
      if (dots & (1 << dot)) pattern += static_cast<char>('1' + dot);
    }
    for (std::size_t prefix = 0; prefix <= table.prefixes.size(); ++prefix) {
      chords.prefix = prefix < table.prefixes.size() ? table.prefixes[prefix].name : "";
      chords.TranslateChord(pattern);
    }
  }
  chords.TranslateChord(" ");
  return 0;
}
