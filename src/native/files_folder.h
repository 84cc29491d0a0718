// The folder a run writes the files it names without a folder into (the L
// key's scenes, the capture keys' files, @snap): the one --files-dir gives,
// the user's pictures folder for a run from the desktop menu, else the current one.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/command_line.h"

namespace veltrix::host {

// The pictures folder that the user-dirs.dirs text `userDirs` names
// (XDG_PICTURES_DIR, "$HOME/..." or absolute), or nothing when it names none
// or names the home folder itself, which means the folder is turned off.
std::optional<std::filesystem::path> PicturesFolderOf(std::string_view userDirs, const std::filesystem::path& home);

// An environment variable's value, or nothing.
using Environment = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> ProcessEnvironment(const char* name);

// The desktop's pictures folder: XDG_PICTURES_DIR of
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config by default) when that folder
// exists, else the home folder; nothing without a home.
std::optional<std::filesystem::path> DesktopFilesFolder(const Environment& environment);

// The capture keys' folder made absolute, so that their notes name full
// paths; and when --files-dir or --desktop asks for a files folder, the paths
// of the options that write files made absolute too, so that they keep naming
// what the user meant, and the current folder changed to it (the key script
// is read before). Throws CommandLineError.
void EnterFilesFolder(HostOptions& options, const Environment& environment = ProcessEnvironment);

}  // namespace veltrix::host
