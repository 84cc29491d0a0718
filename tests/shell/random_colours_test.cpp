// The random colours: the same numbers for a seed with every standard library,
// and each value of the range about equally often.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "state/program.h"

namespace veltrix {
namespace {

std::vector<int> Draws(std::uint32_t seed, int count, int draws) {
  RandomColours colours;
  colours.Seed(seed);
  std::vector<int> values;
  for (int index = 0; index < draws; ++index) values.push_back(colours.Next(count));
  return values;
}

// What libstdc++'s std::uniform_int_distribution<int> drew from std::mt19937
// with these seeds; the colours of every seed stay those of earlier versions.
TEST(RandomColours, NumbersOfEarlierVersions) {
  EXPECT_EQ(Draws(12345, 15, 16), (std::vector<int>{13, 13, 4, 1, 2, 0, 3, 12, 8, 7, 8, 14, 14, 6, 9, 13}));
  // A range of nearly half the generator's makes rejected draws common.
  EXPECT_EQ(Draws(7, 2147483647, 6),
            (std::vector<int>{163870807, 488206945, 1674862859, 684987642, 941476641, 2100717672}));
}

#ifdef __GLIBCXX__
TEST(RandomColours, SameAsLibstdcxxForManySeedsAndRanges) {
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    for (const int count : {1, 2, 3, 15, 16, 255, 1000003, 2147483647}) {
      std::mt19937 engine(seed);
      RandomColours colours;
      colours.Seed(seed);
      for (int draw = 0; draw < 50; ++draw) {
        ASSERT_EQ(colours.Next(count), std::uniform_int_distribution<int>(0, count - 1)(engine))
            << "seed " << seed << " count " << count << " draw " << draw;
      }
    }
  }
}
#endif

TEST(RandomColours, EveryValueOfTheRangeAboutEquallyOften) {
  const std::vector<int> values = Draws(99, 15, 150000);
  std::vector<int> counts(15, 0);
  for (const int value : values) {
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 15);
    ++counts[static_cast<std::size_t>(value)];
  }
  for (const int count : counts) EXPECT_NEAR(count, 10000, 500);
}

}  // namespace
}  // namespace veltrix
