// The six-key Braille keyboard: the keys F D S J K L are dots 1 to 6. A chord
// is read from the keys held at each character event, completed at the first
// key release (or, as an option, when the last key of the chord is released),
// and translated through the Braille table with its prefix signs.
#pragma once

#include <string>

#include "input/braille_files.h"

namespace input {

// The keys whose held state the keyboard rules ask for.
enum class Key { kDot1, kDot2, kDot3, kDot4, kDot5, kDot6, kSpace, kUp, kDown, kLeft, kRight };

// Which keys are held for the key event being handled.
class HeldKeys {
 public:
  virtual ~HeldKeys() = default;
  virtual bool IsHeld(Key key) const = 0;
};

// A dot pattern ("3456") as bits, dot 1 in bit 0; 0 for none or " ".
int DotBits(const std::string& pattern);

class ChordKeyboard {
 public:
  ChordKeyboard(const BrailleTable& table, const HeldKeys& keys) : table_(table), keys_(keys) {}

  // The dot pattern of the dot keys held now; with none, " " for the space bar
  // or nothing (both clear the current prefix).
  std::string ChordFromKeys();
  // The text the pattern gives under the current prefix; a prefix sign gives
  // nothing and becomes the current prefix; "#cap" lasts one character.
  std::string TranslateChord(const std::string& pattern);
  // The prefix the pattern is the sign of ("#num", "#cap"); empty for none.
  std::string PrefixSign(const std::string& pattern) const;

  // At a key-down: the chord string starts afresh, unless chords are completed
  // at their last release (then it gathers every dot until then).
  void StartKey() {
    if (!complete_at_last_release) chord.clear();
  }
  // At a character event: the chord string is the pattern held now, or, when
  // chords are completed at their last release, every dot held since the
  // chord began.
  void CollectChord();
  // At a key release: true when the chord is complete now. With completion at
  // the first release that is always; otherwise only once no dot key and no
  // space bar is held any more.
  bool ChordComplete() const;

  std::string chord;   // the chord string: the pattern waiting for its release
  std::string prefix;  // the current prefix, such as "#cap"; empty for none
  bool complete_at_last_release = false;

 private:
  const BrailleTable& table_;
  const HeldKeys& keys_;
};

}  // namespace input
