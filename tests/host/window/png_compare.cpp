// Window test tool: exit status 0 when two PNG files hold the same picture
// pixel for pixel (otherwise says how they differ); with --scaled when the
// first is the second scaled to its size by nearest neighbour; with --blank
// when one file is a single colour all over.
#include <iostream>
#include <string>

#include "../png_reader.h"

namespace {

using veltrix::host::testing_support::PngPicture;
using veltrix::host::testing_support::ReadPng;

bool IsBlank(const PngPicture& picture) {
  for (std::size_t index = 3; index < picture.rgb.size(); ++index) {
    if (picture.rgb[index] != picture.rgb[index % 3]) return false;
  }
  return true;
}

// Every pixel of the scaled picture is one of the 3x3 source pixels around
// where it maps to, so that rounding of the scaler does not matter.
bool NearestMatch(const PngPicture& scaled, const PngPicture& source, int x, int y) {
  int sourceX = x * source.width / scaled.width;
  int sourceY = y * source.height / scaled.height;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      int nearX = sourceX + dx;
      int nearY = sourceY + dy;
      if (nearX < 0 || nearY < 0 || nearX >= source.width || nearY >= source.height) continue;
      if (scaled.Pixel(x, y) == source.Pixel(nearX, nearY)) return true;
    }
  }
  return false;
}

std::size_t DifferingPixels(const PngPicture& first, const PngPicture& second, bool scaled) {
  std::size_t differing = 0;
  for (int y = 0; y < first.height; ++y) {
    for (int x = 0; x < first.width; ++x) {
      bool same = scaled ? NearestMatch(first, second, x, y) : first.Pixel(x, y) == second.Pixel(x, y);
      if (!same) ++differing;
    }
  }
  return differing;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--blank") {
    auto picture = ReadPng(argv[2]);
    return picture && IsBlank(*picture) ? 0 : 1;
  }
  bool scaled = argc == 4 && std::string(argv[1]) == "--scaled";
  if (argc != 3 && !scaled) {
    std::cerr << "usage: png_compare [--scaled] FIRST.png SECOND.png | png_compare --blank PICTURE.png\n";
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
  if (!scaled && (first->width != second->width || first->height != second->height)) {
    std::cerr << "png_compare: sizes differ: " << first->width << "x" << first->height << " and " << second->width
              << "x" << second->height << "\n";
    return 1;
  }
  std::size_t differing = DifferingPixels(*first, *second, scaled);
  if (differing == 0) return 0;
  std::cerr << "png_compare: " << differing << " pixels differ\n";
  return 1;
}
