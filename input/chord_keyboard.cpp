/*
 * Turns held keys into dot patterns and dot patterns into text. CollectChord sets the chord from
 * ChordFromKeys, or merges each new pattern into it through Union when chords complete at their
 * last release. ChordComplete decides when the chord is ready for TranslateChord. TranslateChord
 * and ChordFromKeys share the prefix state.
 */
#include "input/chord_keyboard.h"

namespace input {
namespace {

constexpr Key kDots[] = {Key::kDot1, Key::kDot2, Key::kDot3, Key::kDot4, Key::kDot5, Key::kDot6};

// Both patterns' dots in ascending order; " " only when neither has a dot.
std::string Union(const std::string& a, const std::string& b) {
  std::string dots;
  for (char digit = '1'; digit <= '6'; ++digit) {
    if (a.find(digit) != std::string::npos || b.find(digit) != std::string::npos) dots += digit;
  }
  // Dots outrank the space bar: Union("1", " ") gives "1".
  if (dots.empty() && (a == " " || b == " ")) return " ";
  return dots;
}

}  // namespace

std::string ChordKeyboard::ChordFromKeys() {
  std::string pattern;
  for (int dot = 0; dot < 6; ++dot) {
    if (keys_.IsHeld(kDots[dot])) pattern += static_cast<char>('1' + dot);
  }
  if (!pattern.empty()) return pattern;
  // A chord with no dot key clears the prefix even when the space bar is held.
  prefix.clear();
  return keys_.IsHeld(Key::kSpace) ? " " : "";
}

std::string ChordKeyboard::TranslateChord(const std::string& pattern) {
  if (pattern == " ") {
    prefix.clear();
    return " ";
  }
  // Prefix signs are matched first, so a pattern that is a prefix sign never gives a character.
  for (const PrefixEntry& entry : table_.prefixes) {
    if (entry.dots == pattern) {
      prefix = entry.name;
      return "";
    }
  }
  for (const CharacterEntry& entry : table_.characters) {
    if (entry.dots == pattern && entry.section == prefix) {
      // Only "#cap" ends after one character; "#num" stays until a space or a chord without dots.
      if (prefix == "#cap") prefix.clear();
      return entry.name;
    }
  }
  return "";
}

int DotBits(const std::string& pattern) {
  int bits = 0;
  for (const char dot : pattern) {
    // "3456" sets bits 2 to 5, giving 60.
    if (dot >= '1' && dot <= '8') bits |= 1 << (dot - '1');
  }
  return bits;
}

std::string ChordKeyboard::PrefixSign(const std::string& pattern) const {
  for (const PrefixEntry& entry : table_.prefixes) {
    if (entry.dots == pattern) return entry.name;
  }
  return "";
}

void ChordKeyboard::CollectChord() {
  const std::string held = ChordFromKeys();
  // The chord "1" with "4" now held becomes "14"; holding nothing empties the chord.
  chord = complete_at_last_release && !held.empty() ? Union(chord, held) : held;
}

bool ChordKeyboard::ChordComplete() const {
  if (!complete_at_last_release) return true;
  for (Key key : kDots) {
    if (keys_.IsHeld(key)) return false;
  }
  return !keys_.IsHeld(Key::kSpace);
}

}  // namespace input
