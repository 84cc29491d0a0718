// Helpers of the hardening tests: a scratch directory with a working directory
// and a snapshot directory in it, and reading back what a run left there.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace veltrix::hardening {

class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "veltrix-hardening-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    std::filesystem::create_directory(Work());
    std::filesystem::create_directory(Snaps());
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  std::filesystem::path Root() const { return root_; }
  std::filesystem::path Work() const { return root_ / "work"; }    // the program's current directory
  std::filesystem::path Snaps() const { return root_ / "snaps"; }  // where @snap writes

 private:
  std::filesystem::path root_;
};

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline std::set<std::string> FileNamesIn(const std::filesystem::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.insert(entry.path().filename().string());
  return names;
}

// The 25 rows of a text snapshot, trailing blanks removed, numbered from 1.
inline std::vector<std::string> SnapRows(const std::filesystem::path& snaps, const std::string& name) {
  std::ifstream file(snaps / (name + ".txt"));
  std::vector<std::string> rows(1);
  for (std::string row; std::getline(file, row);) rows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
  rows.resize(26);
  return rows;
}

// A snapshot taken while the graphics view was on the screen has no text file.
inline bool SnappedInGraphics(const std::filesystem::path& snaps, const std::string& name) {
  return std::filesystem::exists(snaps / (name + ".png")) && !std::filesystem::exists(snaps / (name + ".txt"));
}

}  // namespace veltrix::hardening
