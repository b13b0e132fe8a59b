// The text an engine is given, which may differ from the text the program
// speaks: the engines misread some of what is printed, and what a blind user
// hears is the result. The screen and the speech log keep the program's text.
#pragma once

#include <string>

namespace speech {

// How numbers are said in the interface's language.
struct NumberWords {
  std::string minus;  // cp1250: said for a sign minus and an exponent's minus
  // Integers of 8 digits and more are said with their millions named: the
  // Czech eSpeak NG voice says 10000000 as "deset tisíc".
  bool name_millions = false;
  // A decimal comma is said as a point: the English voice reads "1,5" as
  // "one five".
  bool decimal_point = false;
};

// The words of the language whose strings start at language_base (1000 Czech,
// 2000 English, 3000 Slovak); Czech for an unknown base.
NumberWords NumberWordsFor(int language_base);

// A caption's access-key mark ("&" before a character) is dropped and "&&"
// becomes "&"; an "&" before a space or at the end is a real ampersand and stays.
std::string WithoutAccessKeyMarks(const std::string& text);

// Every sign of a number is said: "1E-5" becomes "1 E mínus 5", a sign minus
// ("-2,5", "-INF") the word and the number; with the words' other choices.
// A minus between two numbers or after a letter is left to the engine.
std::string WithSpokenNumbers(const std::string& text, const NumberWords& words);

// Both of the above: the text (cp1250) as an engine should be given it.
std::string EngineText(const std::string& text, const NumberWords& words);

}  // namespace speech
