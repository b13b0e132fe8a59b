// Where the program's files live. The portable places come first, for the
// users and files that rely on them: the settings file beside the program,
// the data files and ram.dat in the current directory. Where those do not
// work (an installed program in a folder the user cannot write, started from
// the desktop menu), the user's XDG folders and the installed data folder.
#pragma once

#include <string>

namespace base {

struct Environment {
  std::string home;             // $HOME
  std::string xdg_config_home;  // $XDG_CONFIG_HOME, may be empty
  std::string xdg_data_home;    // $XDG_DATA_HOME, may be empty
  static Environment FromProcess();
};

// The settings file: the one beside the program when it exists or the
// program's folder can be written; else geometrie.ini in the user's
// configuration folder ($XDG_CONFIG_HOME/geometrie, by default
// ~/.config/geometrie).
std::string SettingsPlace(const std::string& beside_program, const Environment& environment);

// The memory image: ram.dat in the current directory when it is there or the
// directory can be written; else in the user's data folder
// ($XDG_DATA_HOME/geometrie, by default ~/.local/share/geometrie).
std::string MemoryImagePlace(const Environment& environment);

// A data file: in the current directory when it is there; else in the
// installed data folder (share/geometrie beside the program's bin folder)
// when it is there; else its bare name (so that its absence is reported).
std::string DataFilePlace(const std::string& name, const std::string& program_path);

// Creates the folder that holds the file, with its parents, if it is missing
// (the user's folders). Failing is left to the first write, which reports it.
void MakeFolderFor(const std::string& path);

}  // namespace base
