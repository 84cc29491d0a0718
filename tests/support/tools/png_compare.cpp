// Window test tool: exit status 0 when two PNG files hold the same picture
// pixel for pixel (otherwise says how they differ); with --scaled[=MODE] when
// the first is the second scaled to its size as the window scales (sharp by
// default; MODE sharp, nearest or linear); with --blank when one file is a
// single colour all over.
#include <iostream>
#include <optional>
#include <string>

#include "host/image_scaling.h"
#include "support/png_reader.h"

namespace {

using veltrix::host::testing_support::PngPicture;
using veltrix::host::testing_support::ReadPng;

bool IsBlank(const PngPicture& picture) {
  for (std::size_t index = 3; index < picture.rgb.size(); ++index) {
    if (picture.rgb[index] != picture.rgb[index % 3]) return false;
  }
  return true;
}

std::size_t DifferingPixels(const PngPicture& first, const PngPicture& second) {
  std::size_t differing = 0;
  for (int y = 0; y < first.height; ++y) {
    for (int x = 0; x < first.width; ++x) {
      if (first.Pixel(x, y) != second.Pixel(x, y)) ++differing;
    }
  }
  return differing;
}

PngPicture Scaled(const PngPicture& source, int width, int height, veltrix::host::Scaling scaling) {
  veltrix::platform::RgbImage image{source.width, source.height, source.rgb};
  veltrix::platform::RgbImage scaled = veltrix::host::ScaleImage(image, width, height, scaling);
  return PngPicture{scaled.width, scaled.height, scaled.rgb};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--blank") {
    auto picture = ReadPng(argv[2]);
    return picture && IsBlank(*picture) ? 0 : 1;
  }
  std::optional<veltrix::host::Scaling> scaling;
  if (argc == 4) {
    std::string option = argv[1];
    if (option == "--scaled") scaling = veltrix::host::Scaling::kSharp;
    if (option.starts_with("--scaled=")) scaling = veltrix::host::ScalingOfName(option.substr(9));
  }
  if (argc != 3 && !scaling) {
    std::cerr << "usage: png_compare [--scaled[=sharp|nearest|linear]] FIRST.png SECOND.png | png_compare --blank "
                 "PICTURE.png\n";
    return 2;
  }
  const char* firstName = argv[argc - 2];
  const char* secondName = argv[argc - 1];
  auto first = ReadPng(firstName);
  auto second = ReadPng(secondName);
  if (!first || !second) {
    std::cerr << "png_compare: cannot read " << (first ? secondName : firstName) << "\n";
    return 2;
  }
  if (scaling) second = Scaled(*second, first->width, first->height, *scaling);
  if (first->width != second->width || first->height != second->height) {
    std::cerr << "png_compare: sizes differ: " << first->width << "x" << first->height << " and " << second->width
              << "x" << second->height << "\n";
    return 1;
  }
  std::size_t differing = DifferingPixels(*first, *second);
  if (differing == 0) return 0;
  std::cerr << "png_compare: " << differing << " pixels differ\n";
  return 1;
}
