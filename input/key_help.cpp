/*
 * Keeps one static table of what each key does in each window and reads it two ways. FindKeyHelp
 * scans the whole table for a key and returns the current window's own entry at once, or else the
 * first kEverywhere entry it passed. KeyList walks the table once for each of the four windows.
 * For each window it gives a localized heading, then that window's descriptions in table order,
 * with an empty line between groups. Entries with no keys never match in FindKeyHelp and appear
 * only in the list.
 */
#include "input/key_help.h"

#include "settings/string_table.h"

namespace input {


const std::vector<KeyHelpEntry>& KeyHelpTable() {
  using W = KeyWindow;
  // Built once, on the first call, and kept for the program's life, so the returned reference and
  // the pointers FindKeyHelp hands out stay valid.
  static const std::vector<KeyHelpEntry> table = {
      {W::kEverywhere, {"F1"}, settings::kHelpKeyHelp},
      {W::kEverywhere, {"F3"}, settings::kHelpRepeat},
      {W::kEverywhere, {"Shift+F3"}, settings::kHelpRepeatQuestion},
      {W::kEverywhere, {"F11", "F12"}, settings::kHelpSpeed},
      {W::kEverywhere, {"Shift+F11", "Shift+F12"}, settings::kHelpVolume},
      {W::kEverywhere,
       {"Ctrl++", "Ctrl+=", "Ctrl+Shift++", "Ctrl+Shift+=", "Ctrl+-", "Ctrl+Shift+_"},
       settings::kHelpFontSize},
      {W::kEverywhere, {"Alt+F4"}, settings::kHelpAltF4},

      {W::kMainWindow, {"Ctrl+S"}, settings::kHelpStart},
      {W::kMainWindow, {"Up", "Down"}, settings::kHelpOpenReview},
      {W::kMainWindow, {"Ctrl+B"}, settings::kHelpBrailleKeyboard},
      {W::kMainWindow, {"F10", "Alt+P", "Alt+S", "Alt+N"}, settings::kHelpMenus},
      {W::kMainWindow, {"Ctrl+D", "Ctrl+H", "Ctrl+P", "Ctrl+E"}, settings::kHelpSettings},
      {W::kMainWindow, {}, settings::kHelpOtherKeys},

      {W::kInputDialog, {"Return", "Enter"}, settings::kHelpEnter},
      {W::kInputDialog, {"Esc"}, settings::kHelpEsc},
      {W::kInputDialog, {"Left", "Right", "Home", "End"}, settings::kHelpMoveCharacter},
      {W::kInputDialog, {"Ctrl+Left", "Ctrl+Right"}, settings::kHelpMoveWord},
      {W::kInputDialog, {"Backspace", "Del"}, settings::kHelpDelete},
      {W::kInputDialog, {"Alt+Up"}, settings::kHelpAltUp},
      {W::kInputDialog, {"Up", "Down"}, settings::kHelpOpenReview},
      {W::kInputDialog, {"Ctrl+B"}, settings::kHelpBrailleKeyboard},
      {W::kInputDialog, {"Alt+K", "Alt+X"}, settings::kHelpExitButton},
      {W::kInputDialog, {}, settings::kHelpDotKeys},

      {W::kReview, {"Up", "Down"}, settings::kHelpReviewLines},
      {W::kReview, {"Left", "Right"}, settings::kHelpReviewCharacters},
      {W::kReview, {"Home", "End"}, settings::kHelpReviewHomeEnd},
      {W::kReview, {"Ctrl+Left", "Ctrl+Right"}, settings::kHelpReviewWords},
      {W::kReview, {"Ctrl+Home", "Ctrl+End"}, settings::kHelpReviewTopBottom},
      {W::kReview, {"F2"}, settings::kHelpReviewPosition},
      {W::kReview, {"Shift+F3"}, settings::kHelpReviewQuestion},
      {W::kReview, {"Esc"}, settings::kHelpReviewClose},
  };
  return table;
}

const KeyHelpEntry* FindKeyHelp(KeyWindow window, const std::string& key) {
  const KeyHelpEntry* everywhere = nullptr;
  for (const KeyHelpEntry& entry : KeyHelpTable()) {
    for (const std::string& listed : entry.keys) {
      // This is an exact, case-sensitive comparison with the table's names, so "shift+f3" matches
      // nothing.
      if (listed != key) continue;
      // Example: for Shift+F3 in kReview, the kEverywhere entry is met first and remembered, and
      // then the kReview entry is returned. In kMainWindow there is no own entry, so the
      // remembered one is returned.
      if (entry.window == window) return &entry;
      if (entry.window == KeyWindow::kEverywhere && everywhere == nullptr) everywhere = &entry;
    }
  }
  return everywhere;
}

std::vector<std::string> KeyList(int language_base) {
  const auto text = [language_base](int number) {
    return settings::TResourceLocalizer::GetString(language_base, number);
  };
  const struct {
    KeyWindow window;
    int heading;
  } windows[] = {
      {KeyWindow::kEverywhere, settings::kKeysEverywhere},
      {KeyWindow::kMainWindow, settings::kKeysMainWindow},
      {KeyWindow::kInputDialog, settings::kKeysInputDialog},
      {KeyWindow::kReview, settings::kKeysReview},
  };
  std::vector<std::string> lines;
  for (const auto& window : windows) {
    // An empty line goes only between groups, never before the first heading.
    if (!lines.empty()) lines.emplace_back();
    lines.push_back(text(window.heading));
    for (const KeyHelpEntry& entry : KeyHelpTable()) {
      // Keyless entries such as kHelpOtherKeys still give a line here.
      if (entry.window == window.window) lines.push_back(text(entry.description));
    }
  }
  return lines;
}

}  // namespace input
