/*
 * Loads the Braille table and the key file and parses their text into entries. ReadBytes fetches a
 * file's bytes, TextLines cuts them into lines, and each parser walks those lines, splitting an
 * entry at its first "=". The table parser jumps from header to header and keeps only the prefix
 * and character sections. The key file parser gives each non-empty line the next spoken-name slot.
 */
#include "input/braille_files.h"

#include <cstdint>
#include <system_error>

#include "base/cp1250.h"
#include "base/error.h"
#include "base/file_io.h"
#include "settings/ini_file.h"

namespace input {
namespace {

constexpr char kEndOfFile = 26;  // Ctrl-Z

std::string ReadBytes(const std::string& path) {
  std::error_code error;
  auto bytes = base::ReadFileBytes(path, 0, base::kLargestTextFile, error);
  // An empty result without an error code is reported as a missing file, so the throw always
  // carries an error code.
  if (!bytes && !error) error = std::make_error_code(std::errc::no_such_file_or_directory);
  if (error) throw base::FileError(base::FileError::Operation::kRead, path, error);
  return std::move(*bytes);
}

// An entry line: the text before the first "=" and the text after it; a line
// without "=" is both.
struct Sides {
  std::string left, right;
};
Sides Split(const std::string& line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) return {line, line};
  return {line.substr(0, equals), line.substr(equals + 1)};
}

bool IsHeader(const std::string& line) { return !line.empty() && line[0] == '['; }

}  // namespace

std::vector<std::string> TextLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;  // a line has begun
  // Bytes after a Ctrl-Z are never looked at.
  for (std::size_t i = 0; i < bytes.size() && bytes[i] != kEndOfFile; ++i) {
    const char c = bytes[i];
    if (c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      open = false;
    } else if (c == '\r') {
      // Bytes "a\n\r" give "a" and then an empty line, because a trailing CR still opens a line.
      open = true;  // CR LF ends the line at the LF; a lone CR is dropped
    } else {
      line += c;
      open = true;
    }
  }
  // "a\nb" gives "a" and "b", while "a\n" gives only "a".
  if (open) lines.push_back(std::move(line));
  return lines;
}

bool LoadBrailleTable(const std::string& path, BrailleTable& table) {
  // Clearing before the read means a failed read leaves no characters behind; the prefixes stay as
  // they were.
  table.characters.clear();
  return ParseBrailleTable(ReadBytes(path), table);
}

bool ParseBrailleTable(std::string_view bytes, BrailleTable& table) {
  table.characters.clear();
  const std::vector<std::string> lines = TextLines(bytes);
  bool surplus = false;
  std::size_t i = 0;
  while (true) {
    while (i < lines.size() && !IsHeader(lines[i])) ++i;
    if (i == lines.size()) break;
    const std::string& header = lines[i++];
    // The first and last characters are dropped whatever they are, so "[#num]" gives "#num" and
    // "[" gives an empty name.
    const std::string name = header.size() >= 2 ? header.substr(1, header.size() - 2) : "";
    const bool prefixes = name == "prefixes";
    // A "#..." section holds the characters reached under that prefix sign; its name becomes each
    // entry's section.
    const bool characters = name == "characters" || (!name.empty() && name[0] == '#');
    if (!prefixes && !characters) continue;  // its lines are skipped like any others
    // A later [prefixes] section replaces the earlier one's entries, while character sections add
    // up.
    if (prefixes) table.prefixes.clear();
    for (; i < lines.size() && !IsHeader(lines[i]); ++i) {
      const std::string& line = lines[i];
      if (prefixes) {
        if (line.empty() || line[0] != '#') continue;
        // The scan goes on after the table is full, so surplus entries in later sections are still
        // reported.
        if (table.prefixes.size() == BrailleTable::kMaxPrefixes) {
          surplus = true;
          continue;
        }
        const Sides sides = Split(line);
        table.prefixes.push_back({sides.left, sides.right});
      } else {
        if (line.empty()) continue;
        if (table.characters.size() == BrailleTable::kMaxCharacters) {
          surplus = true;
          continue;
        }
        const Sides sides = Split(line);
        table.characters.push_back({name == "characters" ? "" : name, sides.left, sides.right});
      }
    }
  }
  return surplus;
}

void LoadKeyFile(const std::string& path, speech::SpokenNames& names) {
  ParseKeyFile(ReadBytes(path), names);
}

void ParseKeyFile(std::string_view bytes, speech::SpokenNames& names) {
  // The slot number wraps: 256 lines fill slots 0 to 255, and the 257th writes slot 0 again.
  std::uint8_t slot = 0;  // one byte: the 257th entry is slot 0 again
  for (const std::string& line : TextLines(bytes)) {
    if (line.empty()) continue;
    const Sides sides = Split(line);
    // The number ends at the "=": a blank before it is not part of a number.
    const bool trailing_blank =
        !sides.left.empty() && (sides.left.back() == ' ' || sides.left.back() == '\t');
    const auto code = trailing_blank ? std::nullopt : settings::ParseIniInteger(sides.left);
    if (!code) throw base::Error("'" + sides.left + "' is not a valid integer value");
    // Only the code's low byte is kept: 321 becomes 65.
    names.Set(slot++, static_cast<std::uint8_t>(*code & 0xFF), sides.right);
  }
}

}  // namespace input
