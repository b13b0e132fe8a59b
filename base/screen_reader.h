// Whether a screen reader listens to the desktop's accessibility registry: a
// client that has asked for both focus changes and caret moves (a screen
// reader follows both; a program that only reads the accessibility tree asks
// for neither). The registry lists (client, event) pairs; names come in the
// registry's own spelling ("Focus:", "Object:TextCaretMoved:") or in the
// clients' ("focus:", "object:text-caret-moved").
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace base {

using RegisteredListener = std::pair<std::string, std::string>;  // client's bus name, event

bool IsScreenReaderAmong(const std::vector<RegisteredListener>& listeners);

// How the program knows: from the registry (auto), or as the settings say.
enum class ScreenReaderSetting { kAuto, kOn, kOff };
ScreenReaderSetting ParseScreenReaderSetting(const std::string& value);

}  // namespace base
