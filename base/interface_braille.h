// What the program's own interface shows on a Braille display, as its twin
// of the spoken interface: a message box's text, a dialog's title and the
// control with the focus, the menu item under the cursor. Windows that know
// nothing of the display call these; the program connects them to it (and
// when a screen reader has the display, nothing of it is seen).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace base {

struct InterfaceBraille {
  // owner shows rows (cp1250), the display at the last of them.
  std::function<void(const void* owner, const std::vector<std::string>& rows)> show;
  // owner shows nothing any more: what was shown before it comes back.
  std::function<void(const void* owner)> release;
};
// Returns the previous connection.
InterfaceBraille SetInterfaceBraille(InterfaceBraille braille);

void ShowOnBraille(const void* owner, const std::vector<std::string>& rows);
void ReleaseBraille(const void* owner);
// Text of several lines as display rows.
std::vector<std::string> BrailleRows(const std::string& text);

}  // namespace base
