// A picture drawn band by band has exactly the pixels of the whole page, for
// every paint, outline width and page size, with polygons that cross the
// bands' edges and reach beyond the page's.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "gen/picture_bands.h"

namespace veltrix::gen {
namespace {

// Triangles of every size around and beyond the page, in all four paints.
std::vector<PaintedPolygon> RandomList(int width, int height, int thickness, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> x(-width / 2, width + width / 2);
  std::uniform_int_distribution<int> y(-height / 2, height + height / 2);
  std::uniform_int_distribution<int> near(-40, 40);
  std::uniform_int_distribution<int> colour(1, 15);
  std::vector<PaintedPolygon> list;
  for (int index = 0; index < 300; ++index) {
    ScreenPolygon polygon{platform::PointType{x(random), y(random)}};
    // Most triangles small, as a surface's are; some span the page.
    for (int corner = 1; corner < 3; ++corner) {
      polygon[corner] = index % 5 == 0 ? platform::PointType{x(random), y(random)}
                                       : platform::PointType{polygon[0].x + near(random), polygon[0].y + near(random)};
    }
    const TrianglePaint paints[] = {{kOutlineColour, colour(random), false},
                                    {colour(random), colour(random), false},
                                    {kOutlineColour, kBlack, false},
                                    {kOutlineColour, kBlack, true}};
    list.push_back(PaintedOf(polygon, paints[index % 4], thickness));
  }
  return list;
}

std::vector<std::uint8_t> Drawn(const std::vector<PaintedPolygon>& list, int thickness, int width, int height,
                                int bandRows) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height, 0xAA);
  platform::PolygonFiller filler;
  for (int top = 0; top < height; top += bandRows) {
    const int rows = std::min(bandRows, height - top);
    DrawBand(list, thickness, top, {pixels.data() + static_cast<std::size_t>(top) * width, width, rows}, filler);
  }
  return pixels;
}

TEST(PictureBands, EveryBandHasTheWholePagesPixels) {
  const struct {
    int width, height, thickness;
  } pages[] = {{64, 48, 1}, {200, 120, 3}, {333, 97, 4}, {1100, 60, 2}, {40, 1100, 5}, {1500, 1030, 25}};
  for (const auto& page : pages) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
      const std::vector<PaintedPolygon> list = RandomList(page.width, page.height, page.thickness, seed);
      const std::vector<std::uint8_t> whole = Drawn(list, page.thickness, page.width, page.height, page.height);
      for (const int bandRows : {1, 7, 16, 64}) {
        EXPECT_EQ(Drawn(list, page.thickness, page.width, page.height, bandRows), whole)
            << page.width << "x" << page.height << " thickness " << page.thickness << " seed " << seed
            << " in bands of " << bandRows;
      }
    }
  }
}

}  // namespace
}  // namespace veltrix::gen
