// Writes the data files the program reads, in Windows-1250 with CR LF line
// ends, from their UTF-8 sources in data/:
//   make_data_files braille data/czech.tbt.in OUT        the Braille table
//   make_data_files keys data/spoken-names.tsv cs OUT    a key file (cs, sk or en)
// A key file line is the character's code in decimal, "=", and its spoken
// name. Fails on a character that Windows-1250 cannot hold.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp1250.h"

namespace {

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string ToCp1250(const std::string& utf8, const std::string& where) {
  const std::string converted = text::Utf8ToCp1250(utf8);
  if (text::Cp1250ToUtf8(converted) != utf8) {
    throw std::runtime_error(where + ": not Windows-1250: " + utf8);
  }
  return converted;
}

std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, separator)) fields.push_back(field);
  return fields;
}

std::string BrailleTable(const std::string& source) {
  std::string out;
  int number = 0;
  for (const std::string& line : Lines(source)) {
    out += ToCp1250(line, source + ":" + std::to_string(++number)) + "\r\n";
  }
  return out;
}

std::string KeyFile(const std::string& source, const std::string& language) {
  const int column = language == "cs" ? 2 : language == "sk" ? 3 : language == "en" ? 4 : -1;
  if (column < 0) throw std::runtime_error("no language " + language);
  std::string out;
  bool header_seen = false;
  int number = 0;
  for (const std::string& line : Lines(source)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    if (!header_seen) {  // the column names
      header_seen = true;
      continue;
    }
    const std::vector<std::string> fields = Split(line, '\t');
    if (fields.size() != 5) {
      throw std::runtime_error(source + ":" + std::to_string(number) + ": not five columns");
    }
    const int code = std::stoi(fields[0], nullptr, 16);
    out += std::to_string(code) + "=" +
           ToCp1250(fields[column], source + ":" + std::to_string(number)) + "\r\n";
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string kind = argc > 1 ? argv[1] : "";
    std::string bytes;
    std::string out_path;
    if (kind == "braille" && argc == 4) {
      bytes = BrailleTable(argv[2]);
      out_path = argv[3];
    } else if (kind == "keys" && argc == 5) {
      bytes = KeyFile(argv[2], argv[3]);
      out_path = argv[4];
    } else {
      std::fprintf(stderr, "usage: make_data_files braille IN OUT | keys IN.tsv cs|sk|en OUT\n");
      return 2;
    }
    std::ofstream(out_path, std::ios::binary) << bytes;
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_data_files: %s\n", error.what());
    return 1;
  }
}
