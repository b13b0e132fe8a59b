/*
 * Keeps one process-wide connection to the Braille display and forwards show and release calls to
 * it. Either half may be empty, and then the call does nothing. BrailleRows splits text into the
 * rows that show expects.
 */
#include "base/interface_braille.h"

#include <utility>

namespace base {
namespace {

// Being a function-local static, it exists before its first use, whatever the order of static
// initialisation.
InterfaceBraille& Connection() {
  static InterfaceBraille braille;
  return braille;
}

}  // namespace

InterfaceBraille SetInterfaceBraille(InterfaceBraille braille) {
  return std::exchange(Connection(), std::move(braille));
}

void ShowOnBraille(const void* owner, const std::vector<std::string>& rows) {
  if (Connection().show) Connection().show(owner, rows);
}

void ReleaseBraille(const void* owner) {
  if (Connection().release) Connection().release(owner);
}

std::vector<std::string> BrailleRows(const std::string& text) {
  std::vector<std::string> rows;
  std::size_t begin = 0;
  // The <= makes a trailing newline, or empty text, give a last empty row. "a\r\n" gives {"a",
  // ""}, and "" gives {""}.
  while (begin <= text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    std::string row = text.substr(begin, end - begin);
    if (!row.empty() && row.back() == '\r') row.pop_back();
    rows.push_back(std::move(row));
    begin = end + 1;
  }
  return rows;
}

}  // namespace base
