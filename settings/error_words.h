// Errors as the user is told them, in the interface's language: a file that
// cannot be read or written, with why (permission, a folder, a full disk…),
// and memory that ran out. Other errors keep their own text.
#pragma once

#include <exception>
#include <optional>
#include <string>

namespace settings {

// The cp1250 report of the error in the language whose strings start at
// language_base; nullopt for an error that has no wording of its own.
std::optional<std::string> WordedError(const std::exception& error, int language_base);

}  // namespace settings
