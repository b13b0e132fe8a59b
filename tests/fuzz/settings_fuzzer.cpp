// Feeds any bytes to the settings file: every key reads as a value or its
// default; writing one key keeps the file readable, reads back what was
// written, and leaves every other key's value as it was.
#include <strings.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "settings/ini_file.h"

namespace {

const std::string& FilePath() {
  static const std::string path = [] {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder != nullptr ? folder : "/tmp") + "/geometrie-fuzz-" +
           std::to_string(::getpid()) + ".ini";
  }();
  return path;
}

struct Key {
  const char* section;
  const char* key;
};
constexpr Key kKeys[] = {{"environment", "language"}, {"voice", "voiceallowed"},
                         {"sounds", "talvorsounds"},  {"sounds", "sndvolume"},
                         {"keyboard", "braillekeys"}, {"Voice", "SAPI5"},
                         {"Voice", "person"},         {"Voice", "speed"}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(FilePath(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  settings::IniFile ini(FilePath());
  std::string before[std::size(kKeys)];
  for (std::size_t i = 0; i < std::size(kKeys); ++i) {
    before[i] = ini.ReadString(kKeys[i].section, kKeys[i].key, "\x01");
    ini.ReadInteger(kKeys[i].section, kKeys[i].key, 7);
  }
  const std::size_t written = size % std::size(kKeys);
  ini.WriteInteger(kKeys[written].section, kKeys[written].key, 42);
  if (ini.ReadInteger(kKeys[written].section, kKeys[written].key, 0) != 42) std::abort();
  for (std::size_t i = 0; i < std::size(kKeys); ++i) {
    // Keys named alike without regard to case are one key.
    if (strcasecmp(kKeys[i].section, kKeys[written].section) == 0 &&
        strcasecmp(kKeys[i].key, kKeys[written].key) == 0) {
      continue;
    }
    if (ini.ReadString(kKeys[i].section, kKeys[i].key, "\x01") != before[i]) std::abort();
  }
  return 0;
}
