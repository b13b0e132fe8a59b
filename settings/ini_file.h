// A settings file of sections and keys ("ini" format). Section and key names
// match without regard to case; a write changes one key and keeps every other
// line as it was. Each call opens, reads or replaces, and releases the file.
#pragma once

#include <functional>

#include "base/error.h"
#include <optional>
#include <string>

namespace settings {

class IniFile {
 public:
  explicit IniFile(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  bool Exists() const;

  // The text after "=" (blanks around it and one pair of enclosing quotes
  // removed), or the default when the key is missing.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& default_value) const;
  // Decimal, "$" hexadecimal or "0x" hexadecimal; the default when missing or not an integer.
  int ReadInteger(const std::string& section, const std::string& key, int default_value) const;
  bool ReadBool(const std::string& section, const std::string& key, bool default_value) const;

  // Throws base::Error "Unable to write to <path>" when the write is refused,
  // unless failures are reported (below).
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void WriteBool(const std::string& section, const std::string& key, bool value);

  // From now on a refused write is not thrown: the message goes to report
  // the first time in the session, and the caller goes on with the value it
  // holds (a folder the user cannot write, a full disk).
  void ReportWriteFailuresOnce(std::function<void(const base::FileError& failure)> report) {
    report_ = std::move(report);
  }

 private:
  std::optional<std::string> Read(const std::string& section, const std::string& key) const;

  std::string path_;
  std::function<void(const base::FileError&)> report_;
  bool reported_ = false;
};

// Parses an ini integer: optional sign, then decimal digits, "$" or "0x"/"0X" and hex digits.
std::optional<int> ParseIniInteger(const std::string& text);

}  // namespace settings
