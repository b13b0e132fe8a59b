// Whole-file reads and writes for the data files. A write never leaves a
// truncated or half-written file behind, even if the process dies during it:
// it writes a temporary file in the same directory and renames it over the old.
// Where the directory refuses new files but the file itself may be written (a
// shared or locked-down folder), it is rewritten in place, synced.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace base {

// The file's first max_bytes bytes (all of it when max_bytes is 0); nullopt
// when it does not exist. Other failures (a directory, no permission) set error.
std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t max_bytes,
                                         std::error_code& error);

// Replaces the file's content atomically (or in place, as above); returns the
// failure, if any.
std::error_code WriteFileAtomically(const std::string& path, std::string_view bytes);

// Removes the temporary files that writes of this file left behind when their
// process was killed before the rename ("<name>.tmp<pid>" of a process that is
// gone). The file itself is never touched.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace base
