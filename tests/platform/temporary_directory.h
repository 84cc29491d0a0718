// A fresh directory for one test, removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace veltrix::platform::testing {

// Gives each test its own directory under the system's temporary path and deletes the whole tree
// when the test ends. SetUp must run before the helpers, because they resolve names against the
// path it stores, so a derived SetUp calls this one first. MakeFile and Content work in binary,
// which keeps CR LF pairs byte for byte.
class TemporaryDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "veltrix-platform-XXXXXX").string();
    // mkdtemp overwrites the six X characters in the buffer, so pattern holds the real name
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  std::string PathOf(const std::string& name) const { return (directory_ / name).string(); }
  const std::filesystem::path& Directory() const { return directory_; }

  void MakeFile(const std::string& name, const std::string& content) const {
    std::ofstream(directory_ / name, std::ios::binary) << content;
  }
  std::string Content(const std::string& name) const {
    // A missing file reads as an empty string.
    std::ifstream file(directory_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  // The names in a directory, hidden ones included.
  static std::set<std::string> Entries(const std::filesystem::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) names.insert(entry.path().filename());
    return names;
  }
  std::set<std::string> Entries() const { return Entries(directory_); }

 private:
  std::filesystem::path directory_;
};

}  // namespace veltrix::platform::testing
