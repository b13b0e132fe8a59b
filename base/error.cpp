/*
 * Builds FileError's English cp1250 report and turns the C library's locale-encoded error text
 * into cp1250, passing it through UTF-8 with iconv when the locale's codeset is not UTF-8.
 */
#include "base/error.h"

#include <iconv.h>
#include <langinfo.h>

#include <cstring>

#include "base/cp1250.h"

namespace base {
namespace {

std::string EnglishReport(FileError::Operation operation, const std::string& path,
                          const std::error_code& error) {
  const std::string where = text::Utf8ToCp1250(path);
  // Any write failure is reported by path alone, whatever its cause.
  if (operation == FileError::Operation::kWrite) return "Unable to write to " + where;
  if (error == std::errc::no_such_file_or_directory) return "File not found";
  // Other read failures give the raw errno, the system's wording and the path.
  return "I/O error " + std::to_string(error.value()) + " (" + SystemErrorText(error) +
         "): " + where;
}

// The locale's text (in its own encoding) as UTF-8.
std::string LocaleToUtf8(const std::string& text) {
  const char* codeset = nl_langinfo(CODESET);
  if (codeset == nullptr || std::strcmp(codeset, "UTF-8") == 0) return text;
  iconv_t convert = iconv_open("UTF-8", codeset);
  if (convert == reinterpret_cast<iconv_t>(-1)) return text;
  // Four output bytes per input byte plus slack, so any UTF-8 result fits in one iconv call.
  std::string out(text.size() * 4 + 4, '\0');
  char* in_at = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  char* out_at = out.data();
  std::size_t out_left = out.size();
  const std::size_t result = iconv(convert, &in_at, &in_left, &out_at, &out_left);
  iconv_close(convert);
  // On any conversion failure the unconverted text is returned.
  if (result == static_cast<std::size_t>(-1)) return text;
  out.resize(out.size() - out_left);
  return out;
}

}  // namespace

FileError::FileError(Operation operation, std::string path, std::error_code error)
    : Error(EnglishReport(operation, path, error)),
      operation_(operation),
      path_(std::move(path)),
      code_(error) {}

std::string SystemErrorText(const std::error_code& error) {
  return text::Utf8ToCp1250(LocaleToUtf8(error.message()));
}

}  // namespace base
