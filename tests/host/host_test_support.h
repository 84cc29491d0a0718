// Test helpers of the front ends: a fresh directory per test, small program
// entries, and the display modes entered as the program would.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "headless/headless.h"
#include "platform/pc.h"

namespace veltrix::host::testing_support {

class ScratchDirectory {
 public:
  ScratchDirectory() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    for (char& character : name) {
      if (character == '/') character = '-';
    }
    path_ = std::filesystem::temp_directory_path() / ("veltrix-host-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDirectory() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A row of the text screen as the console keeps it: 80 characters.
inline std::string Row(std::string text) {
  text.resize(platform::kTextColumns, ' ');
  return text;
}

// Registers the linked drivers and enters a mode, as the program's set-up does.
inline void EnterGraphicsMode(platform::Pc& pc, int driver, int mode) {
  for (const platform::DriverImage& image : platform::BuiltInDriverImages()) pc.graphics.RegisterBGIdriver(image);
  pc.graphics.InitGraph(driver, mode, "");
  ASSERT_EQ(pc.graphics.GraphResult(), platform::grOk);
}

inline HeadlessResult RunBody(std::string_view script, const std::function<void(platform::Pc&)>& body,
                              const HeadlessOptions& options = {}) {
  return RunHeadless([&body](platform::Pc& pc, const std::vector<std::string>&) { body(pc); }, script, options);
}

}  // namespace veltrix::host::testing_support
