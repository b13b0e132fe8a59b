#include "speech/character_speech.h"

#include <cstring>

namespace speech {

bool CharacterSpeech::IsCapitalLetter(unsigned char character) {
  // Á Ä Č Ď É Ě Í Ĺ Ľ Ň Ó Ô Ö Ŕ Ř Š Ť Ú Ů Ü Ý Ž in Windows-1250.
  static constexpr unsigned char kAccented[] = {0xC1, 0xC4, 0xC8, 0xCF, 0xC9, 0xCC, 0xCD, 0xC5,
                                                0xBC, 0xD2, 0xD3, 0xD4, 0xD6, 0xC0, 0xD8, 0x8A,
                                                0x8D, 0xDA, 0xD9, 0xDC, 0xDD, 0x8E};
  if (character >= 'A' && character <= 'Z') return true;
  return std::memchr(kAccented, character, sizeof kAccented) != nullptr;
}

void CharacterSpeech::SpeakCharacter(const std::string& text, Role role) {
  if (!speech_.Flags().engine_ready) return;
  if (text.empty() || (text.size() == 1 && text[0] == '\0')) return;
  const auto first = static_cast<unsigned char>(text[0]);
  if (text.size() == 1 && IsCapitalLetter(first) && capital_tone_) capital_tone_();
  const std::string& name = names_.Lookup(first);
  if (name.empty()) return;
  speech_.SpeakCharacterName(name, role);
}

}  // namespace speech
