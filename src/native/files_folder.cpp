// The files folder: user-dirs.dirs read as the desktop writes it, and the
// change into the folder with the options' paths kept.
#include "native/files_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace veltrix::host {
namespace {

constexpr std::string_view kPicturesKey = "XDG_PICTURES_DIR=";
constexpr std::string_view kHomePrefix = "$HOME";
constexpr std::size_t kLongestUserDirs = 64 * 1024;  // a few lines; anything larger is not the desktop's

// The quoted value of a line, its backslash escapes undone; nothing when it is not quoted.
std::optional<std::string> QuotedValue(std::string_view text) {
  if (text.size() < 2 || text.front() != '"') return std::nullopt;
  std::string value;
  for (std::size_t index = 1; index < text.size(); ++index) {
    if (text[index] == '"') return value;
    if (text[index] == '\\' && index + 1 < text.size()) ++index;
    value += text[index];
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> FolderOfValue(const std::string& value, const std::filesystem::path& home) {
  if (value.starts_with(kHomePrefix)) {
    std::string_view rest = std::string_view(value).substr(kHomePrefix.size());
    if (!rest.empty() && rest.front() != '/') return std::nullopt;
    while (rest.starts_with('/')) rest.remove_prefix(1);
    if (rest.empty()) return std::nullopt;
    return home / rest;
  }
  if (value.starts_with('/')) return std::filesystem::path(value);
  return std::nullopt;
}

// Empty when the file is missing or cannot be read.
std::string ReadSmallFile(const std::filesystem::path& file) {
  std::ifstream input(file, std::ios::binary);
  std::string text(kLongestUserDirs, '\0');
  input.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(input.gcount()));
  return text;
}

// With a relative path the option named it from the folder the program was started in.
void MakeAbsolute(std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) throw CommandLineError("cannot tell the full path of " + path.string() + ": " + error.message());
  // "." names the folder itself: the path reads better without it (and ".." is kept, links may stand before it).
  path = absolute.filename() == "." ? absolute.parent_path() : absolute;
}

}  // namespace

std::optional<std::filesystem::path> PicturesFolderOf(std::string_view userDirs, const std::filesystem::path& home) {
  std::optional<std::filesystem::path> folder;
  while (!userDirs.empty()) {
    const std::size_t end = userDirs.find('\n');
    std::string_view line = userDirs.substr(0, end);
    userDirs = end == std::string_view::npos ? std::string_view() : userDirs.substr(end + 1);
    while (line.starts_with(' ') || line.starts_with('\t')) line.remove_prefix(1);
    if (!line.starts_with(kPicturesKey)) continue;
    // The last line wins, as when the shell reads the file.
    std::optional<std::string> value = QuotedValue(line.substr(kPicturesKey.size()));
    folder = value ? FolderOfValue(*value, home) : std::nullopt;
  }
  return folder;
}

std::optional<std::string> ProcessEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

std::optional<std::filesystem::path> DesktopFilesFolder(const Environment& environment) {
  std::optional<std::string> home = environment("HOME");
  if (!home) return std::nullopt;
  std::optional<std::string> configHome = environment("XDG_CONFIG_HOME");
  std::filesystem::path config =
      configHome ? std::filesystem::path(*configHome) : std::filesystem::path(*home) / ".config";
  std::optional<std::filesystem::path> pictures = PicturesFolderOf(ReadSmallFile(config / "user-dirs.dirs"), *home);
  std::error_code error;
  if (pictures && std::filesystem::is_directory(*pictures, error)) return pictures;
  return std::filesystem::path(*home);
}

void EnterFilesFolder(HostOptions& options, const Environment& environment) {
  std::optional<std::filesystem::path> folder = options.filesDirectory;
  if (!folder && options.desktop) folder = DesktopFilesFolder(environment);
  std::filesystem::path captures = folder && options.captureDirectory == "." ? *folder : options.captureDirectory;
  MakeAbsolute(captures);
  options.captureDirectory = captures;
  if (!folder) return;
  if (options.snapDirectory != ".") MakeAbsolute(options.snapDirectory);
  if (options.recordFile) MakeAbsolute(*options.recordFile);
  if (options.saveKeysFile) MakeAbsolute(*options.saveKeysFile);
  if (::chdir(folder->c_str()) != 0) {
    throw CommandLineError("cannot write files into " + folder->string() + ": " + std::strerror(errno));
  }
}

}  // namespace veltrix::host
