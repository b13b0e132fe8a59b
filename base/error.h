// The system's errors: an exception carrying the message the user is shown.
#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

namespace base {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file that could not be read or written: which, what was done and why.
// Its message (cp1250) is the English report; the program words it in the
// interface's language where it shows it.
class FileError : public Error {
 public:
  enum class Operation { kRead, kWrite };

  // path: as the system names it (UTF-8). A read whose error is ENOENT is a
  // missing file ("File not found").
  FileError(Operation operation, std::string path, std::error_code error);

  Operation GetOperation() const { return operation_; }
  const std::string& Path() const { return path_; }
  const std::error_code& Code() const { return code_; }
  bool NotFound() const { return code_ == std::errc::no_such_file_or_directory; }

 private:
  Operation operation_;
  std::string path_;
  std::error_code code_;
};

// The system's text for an error, in the locale's language, as cp1250 (the C
// library answers in the locale's own encoding).
std::string SystemErrorText(const std::error_code& error);

}  // namespace base
