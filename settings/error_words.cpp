/*
 * Turns exceptions into localized cp1250 messages. WordedError recognizes an allocation failure
 * and base::FileError, and every other exception gets nullopt. A file error gets either a
 * not-found sentence or a cannot-read or cannot-write template with the path put in. Reason then
 * adds why, preferring the string table's own sentences to the system's text.
 */
#include "settings/error_words.h"

#include <cerrno>
#include <new>

#include "base/cp1250.h"
#include "base/error.h"
#include "base/file_io.h"
#include "settings/string_table.h"

namespace settings {
namespace {

// Why, as a sentence of the string table, or the system's own text.
std::string Reason(const std::error_code& error, int language_base) {
  const auto string = [&](int number) {
    return TResourceLocalizer::GetString(language_base, number);
  };
  // The program's own file problems are tested first. Errno values are mapped only for the generic
  // and system categories, and anything unmapped falls through to the system's text.
  if (error == base::MakeErrorCode(base::FileProblem::kNotRegular)) return string(kNotRegularFile);
  if (error == base::MakeErrorCode(base::FileProblem::kTooLarge)) return string(kFileTooLarge);
  if (error.category() == std::generic_category() || error.category() == std::system_category()) {
    switch (error.value()) {
      case EACCES:
      case EPERM:
        return string(kNoPermission);
      case EISDIR:
        return string(kIsFolder);
      case ENOSPC:
      case EDQUOT:
        return string(kDiskFull);
      case EROFS:
        return string(kReadOnlyDisk);
      case EFBIG:
        return string(kFileTooLarge);
      default:
        break;
    }
  }
  // As a sentence of its own.
  std::string text = base::SystemErrorText(error);
  // Example: "no such device" becomes "No such device.", so it reads as a sentence after the first
  // one.
  if (!text.empty()) text.front() = text::ToUpperCp1250(text.front());
  if (!text.empty() && text.back() != '.') text += '.';
  return text;
}

}  // namespace

std::optional<std::string> WordedError(const std::exception& error, int language_base) {
  const auto string = [&](int number) {
    return TResourceLocalizer::GetString(language_base, number);
  };
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return string(kOutOfMemory);
  const auto* file = dynamic_cast<const base::FileError*>(&error);
  if (file == nullptr) return std::nullopt;
  // A read of a missing file gets only the not-found sentence, with neither the path nor a reason.
  if (file->GetOperation() == base::FileError::Operation::kRead && file->NotFound()) {
    return string(kFileNotFound);
  }
  std::string report = string(file->GetOperation() == base::FileError::Operation::kRead
                                  ? kCannotRead
                                  : kCannotWrite);
  // Only the first "%s" is replaced, with the path converted from UTF-8 to cp1250. A template
  // without one is used as it is.
  if (const std::size_t at = report.find("%s"); at != std::string::npos) {
    report.replace(at, 2, text::Utf8ToCp1250(file->Path()));
  }
  if (!report.empty() && report.back() != '.') report += '.';
  // Example, a refused write with EACCES: the template with the path, a period added if it lacks
  // one, a blank, then the permission-denied sentence.
  return report + " " + Reason(file->Code(), language_base);
}

}  // namespace settings
