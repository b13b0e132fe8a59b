// The list of keys, from the program's own table, into the README and the
// manual pages: between the lines "<!-- keys -->" and "<!-- /keys -->" of
// README.md (English, Markdown), and ".\\\" keys" and ".\\\" /keys" of a
// manual page (its language, roff).
//   key_list --check FILE...   fails when a file's list differs from the table
//   key_list --update FILE...  writes the table's list into each file
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp1250.h"
#include "input/key_help.h"

namespace {

struct Format {
  std::string begin, end;
  int language_base;
  bool man;
};

Format FormatOf(const std::string& path) {
  if (path.size() >= 3 && path.compare(path.size() - 3, 3, ".md") == 0) {
    return {"<!-- keys -->", "<!-- /keys -->", 2000, false};
  }
  const bool czech = path.find(".cs.") != std::string::npos;
  return {".\\\" keys", ".\\\" /keys", czech ? 1000 : 2000, true};
}

// The list as the file writes it, between its marker lines.
std::string Listing(const Format& format) {
  std::string out;
  bool heading = true;
  for (const std::string& cp1250 : input::KeyList(format.language_base)) {
    const std::string line = text::Cp1250ToUtf8(cp1250);
    if (line.empty()) {
      heading = true;
      continue;
    }
    if (format.man) {
      if (heading) {
        out += ".TP\n.B " + line + "\n";
      } else {
        std::string escaped;
        for (const char c : line) escaped += c == '\\' ? std::string("\\e") : std::string(1, c);
        out += (escaped.rfind('.', 0) == 0 ? "\\&" : "") + escaped + "\n.br\n";
      }
    } else {
      out += heading ? "\n" + line + ":\n\n" : "- " + line + "\n";
    }
    heading = false;
  }
  if (!format.man) out += "\n";
  return out;
}

bool Process(const std::string& path, bool update) {
  std::ifstream in(path);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  const Format format = FormatOf(path);
  const std::size_t begin = text.find(format.begin + "\n");
  const std::size_t end = text.find(format.end + "\n");
  if (!in || begin == std::string::npos || end == std::string::npos || end < begin) {
    std::fprintf(stderr, "%s: no list of keys between \"%s\" and \"%s\"\n", path.c_str(),
                 format.begin.c_str(), format.end.c_str());
    return false;
  }
  const std::size_t from = begin + format.begin.size() + 1;
  const std::string listing = Listing(format);
  if (text.compare(from, end - from, listing) == 0) return true;
  if (!update) {
    std::fprintf(stderr, "%s: the list of keys differs from the program's (tools/key_list --update)\n",
                 path.c_str());
    return false;
  }
  std::ofstream(path) << text.substr(0, from) + listing + text.substr(end);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || (std::string(argv[1]) != "--check" && std::string(argv[1]) != "--update")) {
    std::fprintf(stderr, "usage: key_list --check|--update FILE...\n");
    return 2;
  }
  const bool update = std::string(argv[1]) == "--update";
  bool ok = true;
  for (int i = 2; i < argc; ++i) ok = Process(argv[i], update) && ok;
  return ok ? 0 : 1;
}
