// The detection routine of the user driver "VGA256" on each emulated adapter.
#include <gtest/gtest.h>

#include "gfxsetup/graphics_setup.h"
#include "platform/pc.h"
#include "support/scripted_host_link.h"

namespace veltrix {
namespace {

struct DetectCase {
  platform::Adapter adapter;
  int result;
};

class DetectVga256Test : public testing::TestWithParam<DetectCase> {};

TEST_P(DetectVga256Test, SuggestsModeZeroOnVgaAndMcgaOnly) {
  platform::testing_support::ScriptedHostLink host;  // no keys: a wait ends the test
  platform::PcConfig config;
  config.adapter = GetParam().adapter;
  platform::Pc pc(config, host);
  EXPECT_EQ(DetectVGA256(pc.graphics), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, DetectVga256Test,
    testing::Values(DetectCase{platform::Adapter::kVga, 0}, DetectCase{platform::Adapter::kMcga, 0},
                    DetectCase{platform::Adapter::kEga, -11}, DetectCase{platform::Adapter::kCga, -11},
                    DetectCase{platform::Adapter::kHercules, -11}, DetectCase{platform::Adapter::kIbm8514, -11},
                    DetectCase{platform::Adapter::kNone, -11}));

}  // namespace
}  // namespace veltrix
