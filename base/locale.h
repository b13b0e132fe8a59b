// The user's locale, made usable whether or not it is installed on the machine.
// The decimal separator follows the locale the user names; when the C library
// cannot load that locale, this process (and the programs it starts, such as
// the speech service) use C.UTF-8 for everything else, so nothing complains
// and nothing refuses to start.
#pragma once

#include <string>

namespace base {

// Call first thing in main, before any thread exists. Returns the name of the
// locale the user chose for numbers (LC_ALL, else LC_NUMERIC, else LANG; empty
// when none is set).
std::string PrepareLocale();

}  // namespace base
