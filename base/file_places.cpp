/*
 * Chooses where the settings file, the memory image and the data files live. Each chooser first
 * tries the portable path and keeps it if the file exists or its folder can be written, so an
 * existing file wins even in a folder the user cannot write. Only after that does it build a
 * fallback: under an XDG base folder taken from the Environment, or under the installed share
 * folder. None of the choosers creates a folder; MakeFolderFor does that for a path already
 * chosen.
 */
#include "base/file_places.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace base {
namespace {

namespace fs = std::filesystem;

// An unset variable and an empty one both give an empty string, and BaseFolder treats that as
// unset.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// An error, such as no permission to look, counts as absent, so the caller falls back instead of
// failing.
bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

// A bare file name has an empty parent path, which stands for the current directory here.
bool Writable(const fs::path& folder) {
  return ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

// An XDG base folder: the variable when it is an absolute path, else the default under home.
fs::path BaseFolder(const std::string& variable, const std::string& home, const char* fallback) {
  // A relative value is ignored: with XDG_CONFIG_HOME=conf and home /home/u the result is
  // /home/u/.config.
  if (!variable.empty() && fs::path(variable).is_absolute()) return variable;
  return fs::path(home) / fallback;
}

}  // namespace

Environment Environment::FromProcess() {
  return {Variable("HOME"), Variable("XDG_CONFIG_HOME"), Variable("XDG_DATA_HOME")};
}

std::string SettingsPlace(const std::string& beside_program, const Environment& environment) {
  const fs::path beside(beside_program);
  // Only the file name carries over: an unusable bin/geometrie.ini becomes
  // <config>/geometrie/geometrie.ini.
  if (Exists(beside) || Writable(beside.parent_path())) return beside_program;
  return (BaseFolder(environment.xdg_config_home, environment.home, ".config") / "geometrie" /
          beside.filename())
      .string();
}

std::string MemoryImagePlace(const Environment& environment) {
  const std::string name = "ram.dat";
  if (Exists(name) || Writable(".")) return name;
  return (BaseFolder(environment.xdg_data_home, environment.home, ".local/share") / "geometrie" /
          name)
      .string();
}

std::string DataFilePlace(const std::string& name, const std::string& program_path) {
  if (Exists(name)) return name;
  // From /usr/bin/geometrie, two parent_path steps give /usr, so the candidate is
  // /usr/share/geometrie/<name>.
  const fs::path installed =
      fs::path(program_path).parent_path().parent_path() / "share" / "geometrie" / name;
  if (Exists(installed)) return installed.string();
  return name;
}

void MakeFolderFor(const std::string& path) {
  std::error_code error;
  const fs::path folder = fs::path(path).parent_path();
  // A folder that already exists is no error for create_directories.
  if (!folder.empty()) fs::create_directories(folder, error);
}

}  // namespace base
