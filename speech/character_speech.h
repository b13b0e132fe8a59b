// Speaking one character by its name from the spoken-names table, with a
// short tone before a capital letter.
#pragma once

#include <functional>
#include <string>

#include "speech/speech_dispatcher.h"
#include "speech/spoken_names.h"

namespace speech {

class CharacterSpeech {
 public:
  // capital_tone plays the capital letter's tone (a SOUND of 2000 Hz for 20 ms).
  CharacterSpeech(SpeechDispatcher& speech, const SpokenNames& names,
                  std::function<void()> capital_tone)
      : speech_(speech), names_(names), capital_tone_(std::move(capital_tone)) {}

  // Speaks the name of the text's first character (cp1250); a one-character
  // capital letter gets the tone first (also when a screen reader says the
  // name). Nothing while no engine is ready.
  void SpeakCharacter(const std::string& text, Role role);

  // A to Z and the 22 capital letters of Windows-1250 with diacritics.
  static bool IsCapitalLetter(unsigned char character);

 private:
  SpeechDispatcher& speech_;
  const SpokenNames& names_;
  std::function<void()> capital_tone_;
};

}  // namespace speech
