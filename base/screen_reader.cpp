/*
 * Reduces the registry's listener list to one yes-or-no and reads the screen-reader setting. Each
 * event name is normalised by Plain, each client's focus and caret interests are gathered, and the
 * answer is true when a single client has both.
 */
#include "base/screen_reader.h"

#include <map>

namespace base {
namespace {

// "Object:TextCaretMoved:" and "object:text-caret-moved" alike: lower case,
// without colons and dashes.
std::string Plain(const std::string& event) {
  std::string plain;
  for (char c : event) {
    if (c == ':' || c == '-') continue;
    plain += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return plain;
}

}  // namespace

bool IsScreenReaderAmong(const std::vector<RegisteredListener>& listeners) {
  struct Interest {
    bool focus = false, caret = false;
  };
  // Keyed by client, so focus events heard by one client and caret moves heard by another never
  // add up to a screen reader.
  std::map<std::string, Interest> clients;
  for (const auto& [client, event] : listeners) {
    const std::string plain = Plain(event);
    Interest& interest = clients[client];
    // A listener for a whole class of events hears its members too.
    if (plain == "focus" || plain == "objectstatechangedfocused" || plain == "objectstatechanged" ||
        plain == "object") {
      interest.focus = true;
    }
    // "object:" alone covers both, so one such listener makes its client count.
    if (plain == "objecttextcaretmoved" || plain == "object") interest.caret = true;
  }
  for (const auto& [client, interest] : clients) {
    if (interest.focus && interest.caret) return true;
  }
  return false;
}

ScreenReaderSetting ParseScreenReaderSetting(const std::string& value) {
  std::string lower;
  for (char c : value) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == "on" || lower == "1" || lower == "yes") return ScreenReaderSetting::kOn;
  if (lower == "off" || lower == "0" || lower == "no") return ScreenReaderSetting::kOff;
  // Matching ignores ASCII case, so "On" and "YES" count; anything else, empty and "true"
  // included, leaves the answer to the registry.
  return ScreenReaderSetting::kAuto;
}

}  // namespace base
