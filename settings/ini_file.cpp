/*
 * Reads and rewrites ini settings, reloading the whole file on every call. Split cuts it into
 * lines and notes its newline style, and Find locates the first matching section, its first
 * matching key and where a new key would go. Read and WriteString build on that. A write rebuilds
 * the whole text and replaces the file atomically; a refused write is thrown or sent once to the
 * report callback.
 */
#include "settings/ini_file.h"

#include <sys/stat.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/cp1250.h"
#include "base/error.h"
#include "base/file_io.h"

namespace settings {
namespace {

// Blanks are space, tab and carriage return, so the \r of a CRLF line never reaches a key or
// value.
std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only ASCII letters fold; cp1250 letters above 127 must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The file as lines (without their '\n'; a '\r' before it stays in the line).
struct Lines {
  std::vector<std::string> lines;
  std::string newline = "\n";
};

Lines Split(const std::string& content) {
  Lines result;
  // One CRLF anywhere makes every line CRLF when the file is rewritten.
  if (content.find("\r\n") != std::string::npos) result.newline = "\r\n";
  std::size_t start = 0;
  // Example: "a\nb\n" gives lines a and b, with no empty line after the final newline, while
  // "a\n\nb" keeps the empty middle line.
  while (start < content.size()) {
    const std::size_t end = content.find('\n', start);
    if (end == std::string::npos) {
      result.lines.push_back(content.substr(start));
      break;
    }
    result.lines.push_back(content.substr(start, end - start));
    start = end + 1;
  }
  return result;
}

// The section's name if the line is a header.
std::optional<std::string_view> SectionHeader(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  // Anything after the first ']' is ignored: "[ voice ] x" names voice.
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

// Where a key is, or where it would go: the first section of that name and the
// first line of that key in it.
struct Location {
  std::optional<std::size_t> section;  // header line
  std::optional<std::size_t> key;      // key line
  std::size_t insert_at = 0;           // after the section's last non-blank line
};

Location Find(const std::vector<std::string>& lines, const std::string& section,
              const std::string& key) {
  Location where;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto header = SectionHeader(lines[i]);
    // Before the matching header, lines are only tested as headers, so keys outside any section,
    // or in an earlier section of another name, are never found.
    if (where.section) {
      if (header) break;  // the section ended
      const std::string_view line = Trim(lines[i]);
      // Blank lines do not move insert_at, so a new key goes before the blank lines that close the
      // section.
      if (!line.empty()) where.insert_at = i + 1;
      const std::size_t equals = line.find('=');
      // Lines starting with ';' are comments. A later duplicate of the key in the same section is
      // ignored.
      if (!where.key && equals != std::string_view::npos && line.front() != ';' &&
          EqualNoCase(Trim(line.substr(0, equals)), key)) {
        where.key = i;
      }
    } else if (header && EqualNoCase(*header, section)) {
      where.section = i;
      where.insert_at = i + 1;
    }
  }
  return where;
}

// A settings file that cannot be read (or is no settings file: a folder, a
// FIFO, something huge) reads as empty: every key has its default.
std::string ReadWholeFile(const std::string& path) {
  std::error_code error;
  return base::ReadFileBytes(path, 0, base::kLargestTextFile, error).value_or(std::string());
}

}  // namespace

std::optional<int> ParseIniInteger(const std::string& text) {
  std::string_view digits = Trim(text);
  bool negative = false;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  int base = 10;
  if (!digits.empty() && digits.front() == '$') {
    base = 16;
    digits.remove_prefix(1);
  } else if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits.remove_prefix(2);
  }
  if (digits.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : digits) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * base + digit;
    // Hexadecimal may name the full 32 bits ($FFFFFFFF is -1); decimal must fit.
    if (value > (base == 16 ? 0xFFFFFFFFLL : 0x80000000LL)) return std::nullopt;
  }
  // The 32 bits are read as signed before the sign is applied: $80000000 becomes INT32_MIN, and
  // -$FFFFFFFF becomes 1.
  if (base == 16) value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  if (negative) value = -value;
  // Example: "-2147483648" passes the 0x80000000 limit and ends as INT32_MIN, while "2147483648"
  // passes that limit but fails here, as does "-$80000000".
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<int>(value);
}

bool IniFile::Exists() const {
  struct stat info {};
  // True for anything stat can see, a folder included.
  return ::stat(path_.c_str(), &info) == 0;
}

std::optional<std::string> IniFile::Read(const std::string& section, const std::string& key) const {
  const Lines file = Split(ReadWholeFile(path_));
  const Location where = Find(file.lines, section, key);
  if (!where.key) return std::nullopt;
  const std::string_view line = file.lines[*where.key];
  // The key line always holds '=', because Find accepts only such lines.
  std::string_view value = Trim(line.substr(line.find('=') + 1));
  // One pair of matching quotes is stripped: 'on' gives on, while a lone quote or a mismatched
  // pair stays as it is.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& default_value) const {
  return Read(section, key).value_or(default_value);
}

int IniFile::ReadInteger(const std::string& section, const std::string& key,
                         int default_value) const {
  const auto text = Read(section, key);
  if (!text) return default_value;
  // A value that is present but not an integer, such as "yes", also falls back to the default.
  return ParseIniInteger(*text).value_or(default_value);
}

bool IniFile::ReadBool(const std::string& section, const std::string& key,
                       bool default_value) const {
  // Any non-zero integer reads as true, "2" included.
  return ReadInteger(section, key, default_value ? 1 : 0) != 0;
}

void IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
  const std::string content = ReadWholeFile(path_);
  Lines file = Split(content);
  const Location where = Find(file.lines, section, key);
  const std::string entry = key + "=" + value;
  // An existing key line is replaced whole, losing its spacing and quotes. A known section gets
  // the key after its last non-blank line; otherwise a new section is appended at the end.
  if (where.key) {
    file.lines[*where.key] = entry;
  } else if (where.section) {
    file.lines.insert(file.lines.begin() + where.insert_at, entry);
  } else {
    file.lines.push_back("[" + section + "]");
    file.lines.push_back(entry);
  }
  std::string joined;
  for (const std::string& line : file.lines) {
    joined += line;
    // Every line, the last one too, ends with the file's chosen newline. A kept \r is dropped
    // first so that CRLF lines do not get a doubled \r.
    if (!line.empty() && line.back() == '\r') joined.pop_back();
    joined += file.newline;
  }
  const std::error_code error = base::WriteFileAtomically(path_, joined);
  if (!error) return;
  const base::FileError failure(base::FileError::Operation::kWrite, path_, error);
  // With no report callback the failure is thrown. With one, only the first failure in this
  // object's life reaches it, and later failures pass silently.
  if (!report_) throw failure;
  if (reported_) return;
  reported_ = true;
  report_(failure);
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

}  // namespace settings
