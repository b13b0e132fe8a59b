// The interface's texts in Czech (language base 1000), English (2000) and
// Slovak (3000): string number n of a language has the id base + n.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace settings {

// The program's own strings, numbered after the original table's 0 to 46;
// each exists in all three languages.
enum OwnString {
  kSystemVoiceUnavailable = 47,  // the system voice cannot be reached
  kBrailleTableSurplus,          // the Braille table holds more than fits
  kChecked,                      // a check box's state, said with its caption
  kNotChecked,
  kMinus,                        // a number's minus sign, as the voice says it
  kAnswerOrExit,                 // Esc in the input dialog: how to answer or leave
  kGreeting,                     // said after the title when the program is ready
  kUnavailable,                  // a menu item that cannot be chosen now
  kControlKey,                   // the Ctrl key's name in a spoken shortcut
  kCannotRead,                   // a file that cannot be read (%s: its path)
  kCannotWrite,                  // a file that cannot be written (%s: its path)
  kFileNotFound,                 // a data file that is missing
  kOutOfMemory,                  // the memory ran out
  kNoPermission,                 // why a file could not be read or written
  kIsFolder,
  kNotRegularFile,
  kFileTooLarge,
  kDiskFull,
  kReadOnlyDisk,
  kNumberSign,                   // a chord that was the Braille number sign
  kCapitalSign,                  // a chord that was the Braille capital sign
  kKeysItem,                     // Help, Keys: the list of keys (and its window's title)
  kEndOfKeys,                    // said as the list of keys closes
  kKeyHelpOn,                    // F1: key help begins
  kKeyHelpOff,                   // key help ends
  kKeysEverywhere,               // the list's headings: the keys of every window,
  kKeysMainWindow,               // of the main window,
  kKeysInputDialog,              // of the input dialog,
  kKeysReview,                   // of the screen review
  kSpeedWord,                    // said with the new speed after F11 or F12
  kVolumeWord,                   // said with the new volume after Shift+F11 or Shift+F12
  kKeyDoesNothing,               // key help: a key with no use in this window
  kTypesCharacter,               // key help: a key that types its character
  kDotWord,                      // key help: a Braille keyboard key, with its dot number
  // What each key does ("F3: ..."), in the list of keys and in key help.
  kHelpKeyHelp,
  kHelpRepeat,
  kHelpRepeatQuestion,
  kHelpSpeed,
  kHelpVolume,
  kHelpFontSize,
  kHelpAltF4,
  kHelpStart,
  kHelpOpenReview,
  kHelpBrailleKeyboard,
  kHelpMenus,
  kHelpSettings,
  kHelpOtherKeys,
  kHelpEnter,
  kHelpEsc,
  kHelpMoveCharacter,
  kHelpMoveWord,
  kHelpDelete,
  kHelpAltUp,
  kHelpExitButton,
  kHelpDotKeys,
  kHelpReviewLines,
  kHelpReviewCharacters,
  kHelpReviewHomeEnd,
  kHelpReviewWords,
  kHelpReviewTopBottom,
  kHelpReviewPosition,
  kHelpReviewQuestion,
  kHelpReviewClose,
  // A BASIC program's errors: "error in line %d: %s" around one of the rest.
  kBasicErrorAt,
  kBasicUnknownStatement,  // %s: the word
  kBasicSyntax,            // %s: where
  kBasicExpected,          // %s: what
  kBasicNoSuchLine,        // %s: the line number or label
  kBasicTypeMismatch,
  kBasicDivisionByZero,
  kBasicReturnWithoutGosub,
  kBasicNextWithoutFor,
  kBasicIndexOutOfRange,   // %s: the array
  kBasicBadArgument,       // %s: the function
  kBasicTooDeep,
  kBasicArrayTooLarge,     // %s: the array
  kBasicLineTooLong,
  kBasicTextTooLong,
  kBasicArrayAgain,        // %s: the array
  kBasicProgramTooLong,
  kOpenItem,               // Program, Open: a BASIC program to run
  kOpenTitle,
  kProgramsLabel,
  kBuiltInProgram,         // the list's entry for the built-in calculator
  kBasicDuplicateLabel,    // %s: the label
  kOwnStringsEnd
};

// The language of the strings at a language base, as speech services name it:
// "cs", "en" or "sk" (Czech for an unknown base).
std::string LanguageCode(int language_base);

class TResourceLocalizer {
 public:
  // The cp1250 text stored under language_base + number; empty when there is
  // none. At most 255 characters.
  static std::string GetString(int language_base, int number);

  // One entry per language in ascending order of base: its own name (string 0)
  // and its base.
  static void ListLanguages(std::vector<std::pair<std::string, int>>& list);
};

}  // namespace settings
