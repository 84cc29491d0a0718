// Headless runs of the whole program on a fresh PC, with the snapshots in a
// temporary directory and a look at the program's state after the run.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "headless/headless.h"
#include "numeric/real.h"
#include "view/view_update.h"

namespace veltrix {

// What a run left behind, taken on every way out (normal end or halt).
struct Outcome {
  host::HeadlessResult result;
  ViewState view;
  std::uint16_t currentPage = 0;
  std::uint16_t displayMode = 0;
  std::uint16_t initialShape = 0;
  int mouseResets = 0;
  bool cursorDefined = false;
  bool graphicsInitialised = false;
  std::uint8_t flags17 = 0;
  platform::FigureReport figure;
  std::uint32_t triangles = 0;  // in the mesh store
};

class ScenarioTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // `prepare` runs on the fresh PC before the program starts.
  Outcome Run(std::string_view script, host::HeadlessOptions options = {},
              const std::function<void(platform::Pc&)>& prepare = {});
  // The 25 rows of a text snapshot.
  std::vector<std::string> SnapText(const std::string& name) const;
  // Width and height of a PNG snapshot.
  std::pair<int, int> SnapSize(const std::string& name) const;
  std::string SnapBytes(const std::string& name) const;
  std::filesystem::path Directory() const { return directory_; }

 private:
  std::filesystem::path directory_;
};

// An 80-column row: the text padded with blanks.
std::string Row(std::string_view text);
// Compares a stored real with a decimal value to the precision of the build.
void ExpectReal(Real actual, double expected, const std::string& what);

}  // namespace veltrix
