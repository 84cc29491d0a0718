// The picture scaler of the window and the captures: whole multiples, even
// line widths at any size, no column lost when shrinking, plain areas kept.
#include "host/image_scaling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace veltrix::host {
namespace {

using platform::RgbImage;

RgbImage Blank(int width, int height, std::uint8_t value = 0) {
  return RgbImage{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 3, value)};
}

std::uint8_t* Pixel(RgbImage& image, int x, int y) { return image.rgb.data() + (std::size_t(y) * image.width + x) * 3; }
const std::uint8_t* Pixel(const RgbImage& image, int x, int y) {
  return image.rgb.data() + (std::size_t(y) * image.width + x) * 3;
}

// A pattern with no symmetry, so that shifted or mirrored samples show.
RgbImage Pattern(int width, int height) {
  RgbImage image = Blank(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* pixel = Pixel(image, x, y);
      pixel[0] = static_cast<std::uint8_t>(x * 37 + y * 11);
      pixel[1] = static_cast<std::uint8_t>((x * y) % 251);
      pixel[2] = static_cast<std::uint8_t>((x + 3 * y) % 2 == 0 ? 255 : 0);
    }
  }
  return image;
}

RgbImage Mirrored(const RgbImage& image) {
  RgbImage mirrored = image;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) std::copy_n(Pixel(image, image.width - 1 - x, y), 3, Pixel(mirrored, x, y));
  }
  return mirrored;
}

TEST(ScalingNames, AreTheThreeScalingsInAnyCase) {
  EXPECT_EQ(ScalingOfName("sharp"), Scaling::kSharp);
  EXPECT_EQ(ScalingOfName("Nearest"), Scaling::kNearest);
  EXPECT_EQ(ScalingOfName("LINEAR"), Scaling::kLinear);
  EXPECT_FALSE(ScalingOfName("bilinear"));
  EXPECT_FALSE(ScalingOfName(""));
}

struct SizeCase {
  int sourceWidth, sourceHeight, width, height;
};

const std::vector<SizeCase> kSizes{
    {640, 350, 1280, 960},  {640, 350, 640, 480}, {720, 400, 400, 300}, {320, 200, 1440, 1080},
    {720, 348, 1920, 1440}, {640, 480, 639, 479}, {3, 2, 1, 1},         {1, 1, 7, 5},
};

TEST(ScaleImage, KeepsAPlainColourExactlyAtEverySize) {
  for (Scaling scaling : {Scaling::kSharp, Scaling::kNearest, Scaling::kLinear}) {
    for (const SizeCase& size : kSizes) {
      RgbImage source = Blank(size.sourceWidth, size.sourceHeight, 0xAA);
      RgbImage result = ScaleImage(source, size.width, size.height, scaling);
      ASSERT_EQ(result.width, size.width);
      ASSERT_EQ(result.height, size.height);
      EXPECT_EQ(result.rgb, Blank(size.width, size.height, 0xAA).rgb)
          << static_cast<int>(scaling) << ": " << size.sourceWidth << "x" << size.sourceHeight << " to " << size.width
          << "x" << size.height;
    }
  }
}

TEST(ScaleImage, SharpAndNearestRepeatEveryPixelAtWholeMultiples) {
  const std::vector<SizeCase> multiples{{640, 350, 1280, 700}, {320, 200, 960, 800}, {80, 25, 80, 75}, {5, 3, 5, 3}};
  for (Scaling scaling : {Scaling::kSharp, Scaling::kNearest}) {
    for (const SizeCase& size : multiples) {
      RgbImage source = Pattern(size.sourceWidth, size.sourceHeight);
      RgbImage result = ScaleImage(source, size.width, size.height, scaling);
      int across = size.width / size.sourceWidth;
      int down = size.height / size.sourceHeight;
      int wrong = 0;
      for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
          if (!std::equal(Pixel(result, x, y), Pixel(result, x, y) + 3, Pixel(source, x / across, y / down))) ++wrong;
        }
      }
      EXPECT_EQ(wrong, 0) << static_cast<int>(scaling) << ": " << size.width << "x" << size.height;
    }
  }
}

TEST(ScaleImage, LinearBlendsNeighboursAtWholeMultiples) {
  RgbImage source = Blank(2, 1);
  std::fill_n(Pixel(source, 1, 0), 3, 255);
  RgbImage result = ScaleImage(source, 8, 1, Scaling::kLinear);
  std::vector<int> reds;
  for (int x = 0; x < 8; ++x) reds.push_back(Pixel(result, x, 0)[0]);
  EXPECT_TRUE(std::is_sorted(reds.begin(), reds.end()));
  EXPECT_GT(std::count_if(reds.begin(), reds.end(), [](int red) { return red > 0 && red < 255; }), 2);
}

// The weight of each one-pixel line of a source that has one on every fifth
// row, summed down one column of the result: the lines' widths as drawn.
std::vector<int> LineWeights(const RgbImage& result, int lines) {
  std::vector<int> weights(lines, 0);
  for (int y = 0; y < result.height; ++y) {
    double sourceRow = (y + 0.5) * lines * 5 / result.height;
    int line = std::clamp(static_cast<int>((sourceRow + 2) / 5), 0, lines - 1);
    weights[line] += Pixel(result, 10, y)[0];
  }
  return weights;
}

int Spread(const std::vector<int>& weights) {
  auto [least, most] = std::minmax_element(weights.begin() + 1, weights.end() - 1);
  return *most - *least;
}

RgbImage Transposed(const RgbImage& image) {
  RgbImage transposed = Blank(image.height, image.width);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) std::copy_n(Pixel(image, x, y), 3, Pixel(transposed, y, x));
  }
  return transposed;
}

// A 640x350 picture with a white line on every fifth row, the one-pixel mesh
// lines of a figure, at the 4:3 sizes of windows that are no whole multiple
// (enlarged, shrunk, both sides of the nearest factor). Sharp lines differ
// in width by less than a tenth of a window pixel and none is blurred away;
// nearest neighbour makes some a whole pixel wider than others.
TEST(ScaleImage, SharpGivesEveryLineOneWidthWhereNearestDoesNot) {
  RgbImage rows = Blank(640, 350);
  for (int y = 0; y < 350; y += 5) std::fill_n(Pixel(rows, 0, y), 640 * 3, 255);
  const std::vector<SizeCase> windows{
      {640, 350, 1280, 960}, {640, 350, 1024, 768}, {640, 350, 800, 600}, {640, 350, 1600, 1200}, {640, 350, 512, 384}};
  for (const SizeCase& size : windows) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    RgbImage sharp = ScaleImage(rows, size.width, size.height, Scaling::kSharp);
    EXPECT_LE(Spread(LineWeights(sharp, 70)), 25) << "sharp line widths differ";
    if (size.height > 350) {
      EXPECT_GE(Spread(LineWeights(ScaleImage(rows, size.width, size.height, Scaling::kNearest), 70)), 255)
          << "the fixture no longer shows uneven nearest-neighbour lines";
    }
    // A line w window pixels wide covers at least min(1, w / 2) of one pixel.
    double width = static_cast<double>(size.height) / 350;
    int least = static_cast<int>(0.9 * 255 * std::min(1.0, width / 2));
    int faint = 0;
    for (int line = 1; line < 69; ++line) {
      int brightest = 0;
      for (int y = 0; y < size.height; ++y) {
        if (std::abs((y + 0.5) * 350 / size.height - (line * 5 + 0.5)) < 1) {
          brightest = std::max<int>(brightest, Pixel(sharp, 0, y)[0]);
        }
      }
      if (brightest < least) ++faint;
    }
    EXPECT_EQ(faint, 0) << "lines are blurred";
  }
  // Columns go through the same filter as rows.
  RgbImage columns = Blank(640, 350);
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; x += 5) std::fill_n(Pixel(columns, x, y), 3, 255);
  }
  EXPECT_LE(Spread(LineWeights(Transposed(ScaleImage(columns, 1280, 960, Scaling::kSharp)), 128)), 25);
}

// Text below its own size: every one-pixel column of a 720-pixel row must
// still be visible at 400 pixels, where nearest neighbour drops columns.
TEST(ScaleImage, ShrinkingKeepsEveryColumn) {
  for (Scaling scaling : {Scaling::kSharp, Scaling::kLinear}) {
    int lost = 0;
    for (int column = 0; column < 720; ++column) {
      RgbImage source = Blank(720, 1);
      std::fill_n(Pixel(source, column, 0), 3, 255);
      RgbImage result = ScaleImage(source, 400, 1, scaling);
      int brightest = *std::max_element(result.rgb.begin(), result.rgb.end());
      if (brightest < 64) ++lost;
    }
    EXPECT_EQ(lost, 0) << static_cast<int>(scaling);
  }
}

TEST(ScaleImage, MirroredSourceGivesTheMirroredResult) {
  RgbImage source = Pattern(64, 35);
  for (Scaling scaling : {Scaling::kSharp, Scaling::kLinear}) {
    for (const SizeCase& size : std::vector<SizeCase>{{64, 35, 128, 96}, {64, 35, 41, 30}, {64, 35, 200, 150}}) {
      RgbImage direct = Mirrored(ScaleImage(source, size.width, size.height, scaling));
      RgbImage mirrored = ScaleImage(Mirrored(source), size.width, size.height, scaling);
      int worst = 0;
      for (std::size_t byte = 0; byte < direct.rgb.size(); ++byte) {
        worst = std::max(worst, std::abs(int{direct.rgb[byte]} - int{mirrored.rgb[byte]}));
      }
      EXPECT_LE(worst, 1) << static_cast<int>(scaling) << ": " << size.width << "x" << size.height;
    }
  }
}

TEST(ScaleImage, EmptySourceGivesBlackAndEmptyTargetNothing) {
  EXPECT_EQ(ScaleImage(RgbImage{}, 4, 3, Scaling::kSharp).rgb, Blank(4, 3).rgb);
  RgbImage none = ScaleImage(Pattern(4, 4), 0, 3, Scaling::kSharp);
  EXPECT_EQ(none.width, 0);
  EXPECT_TRUE(none.rgb.empty());
}

// The window scales one picture after another: redoing only the changed rows
// must give what scaling each picture afresh gives.
TEST(ImageScaler, GivesScaleImagesResultForEachPictureOfASequence) {
  RgbImage picture = Pattern(64, 35);
  ImageScaler scaler;
  struct Step {
    int x, y, width, height;  // a block changed before the step
    int targetWidth, targetHeight;
    Scaling scaling;
  };
  const std::vector<Step> steps{
      {0, 0, 0, 0, 128, 96, Scaling::kSharp},     {5, 3, 4, 2, 128, 96, Scaling::kSharp},
      {0, 34, 64, 1, 128, 96, Scaling::kSharp},   {0, 0, 0, 0, 200, 150, Scaling::kSharp},
      {10, 0, 1, 35, 200, 150, Scaling::kSharp},  {0, 0, 0, 0, 200, 150, Scaling::kLinear},
      {20, 20, 3, 3, 200, 150, Scaling::kLinear}, {20, 20, 3, 3, 41, 30, Scaling::kNearest},
      {0, 0, 64, 35, 41, 30, Scaling::kNearest},
  };
  int number = 0;
  for (const Step& step : steps) {
    for (int y = step.y; y < step.y + step.height; ++y) {
      for (int x = step.x; x < step.x + step.width; ++x) Pixel(picture, x, y)[1] ^= 0x5A;
    }
    const RgbImage& scaled = scaler.Scale(picture, step.targetWidth, step.targetHeight, step.scaling);
    RgbImage afresh = ScaleImage(picture, step.targetWidth, step.targetHeight, step.scaling);
    EXPECT_EQ(scaled.width, afresh.width);
    EXPECT_EQ(scaled.rgb, afresh.rgb) << "step " << number;
    ++number;
  }
}

}  // namespace
}  // namespace veltrix::host
