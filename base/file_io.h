// Whole-file reads and writes for the data files.
//
// Reads take regular files only: a folder, a FIFO or a device is refused
// without being opened for long (a FIFO would block the start), and a file
// larger than the reader allows is refused before it is read.
//
// A write never leaves a truncated or half-written file behind, even if the
// process dies during it: it writes a temporary file of an unpredictable name
// in the same directory (created anew, never through a link) and renames it
// over the old. Where the directory refuses new files but the file itself may
// be written (a shared or locked-down folder), a regular file is rewritten in
// place, synced. A write never goes through a symbolic link: the link itself
// is replaced by a regular file where the folder allows, and otherwise the
// write fails and the link's target stays as it was.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace base {

// The files that are not what a reader or a writer takes.
enum class FileProblem { kNotRegular = 1, kTooLarge };
std::error_code MakeErrorCode(FileProblem problem);

// The largest data files taken: far beyond any real one.
constexpr std::size_t kLargestTextFile = 16u << 20;   // tables, key files, settings
constexpr std::size_t kLargestSoundFile = 64u << 20;  // the sound library

// A regular file's first `keep` bytes (all of it when keep is 0); nullopt when
// it does not exist. A file larger than `largest` bytes (when not 0) is
// refused (FileProblem::kTooLarge); other failures (a folder, a FIFO, no
// permission) set error too.
std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t keep,
                                         std::size_t largest, std::error_code& error);

// Replaces the file's content atomically (or in place, as above); returns the
// failure, if any.
std::error_code WriteFileAtomically(const std::string& path, std::string_view bytes);

// Removes the temporary files that writes of this file left behind when their
// process was killed before the rename ("<name>.tmp<pid>" and
// "<name>.tmp<pid>.<suffix>" of a process that is gone, regular files only).
// The file itself is never touched.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace base
