// The files of screenshots and recordings, through the platform's safe
// writer: a failure loses no earlier file and leaves nothing behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/safe_file.h"

namespace veltrix::host {

inline std::string_view BytesOf(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// "cannot write PATH: REASON" for the errno value `error`.
std::runtime_error WriteError(const std::filesystem::path& path, int error);

// A directory held open so that every name is looked up inside it.
class OpenDirectory {
 public:
  explicit OpenDirectory(const std::filesystem::path& path);
  ~OpenDirectory();
  OpenDirectory(const OpenDirectory&) = delete;
  OpenDirectory& operator=(const OpenDirectory&) = delete;
  int Descriptor() const { return descriptor_; }
  int Error() const { return descriptor_ < 0 ? error_ : 0; }

 private:
  int descriptor_;
  int error_;
};

// Writes `path` (links followed, as for any file the user names). Throws
// std::runtime_error naming the file and the reason.
void WriteCaptureFile(const std::filesystem::path& path, std::string_view bytes);

// Writes `name` inside `directory`, never through a link out of it, as @snap does.
void WriteCaptureFileIn(const std::filesystem::path& directory, const std::string& name, std::string_view bytes);

// Numbered files veltrix-0001.EXTENSION, veltrix-0002.EXTENSION ... in a
// directory, counted for each extension apart.
class NumberedFiles {
 public:
  explicit NumberedFiles(std::filesystem::path directory) : directory_(std::move(directory)) {}
  // The next free number's file, never one that exists; returns its path.
  // Throws std::runtime_error.
  std::filesystem::path Write(std::string_view extension, std::string_view bytes);
  // The same with the content written by `content` in pieces; it returns 0 or an errno value.
  std::filesystem::path WriteWith(std::string_view extension, const std::function<int(platform::SafeFile&)>& content);

 private:
  std::filesystem::path directory_;
  std::map<std::string, int, std::less<>> next_;  // the number to try first, by extension
};

}  // namespace veltrix::host
