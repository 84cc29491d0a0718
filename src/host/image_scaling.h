// Scaling of a screen picture to any size: nearest neighbour, linear, or sharp
// (the nearest whole multiple by nearest neighbour, then filtered linearly by
// area to the size asked, so that every source pixel keeps one width).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/graphics.h"

namespace veltrix::host {

enum class Scaling {
  kSharp,    // every source pixel keeps one width; only its edges are blended
  kNearest,  // blocky; at sizes that are not whole multiples lines get uneven widths
  kLinear,   // smooth and soft
};

// "sharp", "nearest" or "linear", in any case.
std::optional<Scaling> ScalingOfName(std::string_view name);

// The source picture (at the screen's own resolution) stretched or shrunk to
// width x height. Every pixel of the source counts, also when shrinking. The
// result depends only on the arguments, with the same bytes on every machine.
platform::RgbImage ScaleImage(const platform::RgbImage& source, int width, int height, Scaling scaling);

// The source pixels that make one target pixel along one axis: first,
// first + 1, ... with weights in units of 1 << 16 that sum to exactly that.
struct ScalingSpan {
  int first = 0;
  std::vector<std::int32_t> weights;
};

// ScaleImage for a picture shown again and again at one size: the weights are
// worked out once per size, and only the rows that changed since the last
// picture are scaled again (a blinking cursor redoes a few rows, not all).
// The result is the same as ScaleImage's.
class ImageScaler {
 public:
  ImageScaler();
  ~ImageScaler();
  const platform::RgbImage& Scale(const platform::RgbImage& source, int width, int height, Scaling scaling);
  // The rows of the result that the last Scale changed: [first, end).
  int FirstChangedRow() const { return firstChanged_; }
  int EndOfChangedRows() const { return endChanged_; }

 private:
  struct Geometry {
    int sourceWidth = -1, sourceHeight = -1, width = -1, height = -1;
    Scaling scaling = Scaling::kSharp;
    bool operator==(const Geometry&) const = default;
  };
  Geometry geometry_;
  std::vector<ScalingSpan> across_, down_;
  platform::RgbImage last_;  // the source last scaled
  platform::RgbImage rows_;  // last_ scaled across
  platform::RgbImage result_;
  std::vector<std::int32_t> sums_;
  int firstChanged_ = 0;
  int endChanged_ = 0;
};

}  // namespace veltrix::host
