// Separable resampling in fixed point: per axis, each target pixel is a
// weighted sum of a few neighbouring source pixels.
#include "host/image_scaling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/text_case.h"

namespace veltrix::host {
namespace {

// Scales RGB pictures in two passes: each source row is first scaled across to the target width,
// then each target row is mixed from those scaled rows. AxisSpans works out beforehand which
// source pixels feed each target pixel and with what fixed-point weights. ImageScaler keeps the
// spans, the last source and the rows scaled across, so a further picture of the same geometry
// costs only the rows that differ. ScaleImage is a single pass through a new scaler.
constexpr int kWeightBits = 16;
constexpr std::int32_t kWeightOne = 1 << kWeightBits;

using Span = ScalingSpan;

Span NearestSpan(int target, int sourceSize, int targetSize) {
  // The source pixel under the centre of the target pixel, in whole numbers: from 4 pixels to 6,
  // target 2 gives 5 * 4 / 12 = 1. The 64-bit type keeps the product from overflowing.
  std::int64_t centre = (2 * std::int64_t{target} + 1) * sourceSize / (2 * std::int64_t{targetSize});
  return Span{static_cast<int>(centre), {kWeightOne}};
}

// Weights that sum to exactly kWeightOne, so that a plain area keeps its colour.
std::vector<std::int32_t> FixedWeights(const std::vector<double>& weights) {
  double total = 0;
  for (double weight : weights) total += weight;
  std::vector<std::int32_t> fixed;
  double sum = 0;
  std::int64_t given = 0;
  for (double weight : weights) {
    sum += weight;
    // Rounds the running sum and not each weight, so rounding errors cannot add up. Three equal
    // weights become 21845, 21846 and 21845, exactly 65536 together.
    std::int64_t upTo = std::llround(sum / total * kWeightOne);
    fixed.push_back(static_cast<std::int32_t>(upTo - given));
    given = upTo;
  }
  return fixed;
}

// The source, magnified `prescale` times by repeating pixels, then resampled
// linearly; the repeated pixels' weights are added together. With `area`, or
// when shrinking, each target pixel averages the magnified pixels under it, so
// every source pixel gives the same total weight wherever it falls and a
// one-pixel line keeps one width; otherwise it interpolates between the two
// nearest magnified pixels (a tent of one magnified pixel), which is softer.
Span LinearSpan(int target, int sourceSize, int targetSize, int prescale, bool area) {
  int magnified = sourceSize * prescale;
  double step = static_cast<double>(magnified) / targetSize;
  std::vector<double> weights;
  Span span;
  if (!area && step <= 1.0) {
    double centre = (target + 0.5) * step;
    // From 2 pixels to 4, target 1 has its centre at 0.75, so low is 0 and toHigh 0.25: weights
    // 0.75 and 0.25. At the picture's edges the clamps put the full weight on the outermost pixel.
    int low = std::clamp(static_cast<int>(std::floor(centre - 0.5)), 0, magnified - 1);
    int high = std::min(low + 1, magnified - 1);
    double toHigh = std::clamp(centre - 0.5 - low, 0.0, 1.0);
    span.first = low / prescale;
    weights.assign(high / prescale - span.first + 1, 0.0);
    weights[low / prescale - span.first] += 1.0 - toHigh;
    weights[high / prescale - span.first] += toHigh;
  } else {
    // From 2 pixels to 5 with a prescale of 3, step is 1.2. Target 1 covers 1.2 to 2.4, all inside
    // source pixel 0; target 2 covers 2.4 to 3.6 and takes 0.6 from each source pixel, half and
    // half after FixedWeights.
    double begin = target * step;
    double end = begin + step;
    int low = static_cast<int>(begin);
    // Floating-point rounding may put the end just past the last magnified pixel; the limit keeps
    // the span inside the source.
    int high = std::min(static_cast<int>(std::ceil(end)), magnified);
    span.first = low / prescale;
    weights.assign((high - 1) / prescale - span.first + 1, 0.0);
    for (int pixel = low; pixel < high; ++pixel) {
      double covered = std::min(end, pixel + 1.0) - std::max(begin, double(pixel));
      weights[pixel / prescale - span.first] += std::max(covered, 0.0);
    }
  }
  span.weights = FixedWeights(weights);
  return span;
}

int SharpPrescale(int sourceSize, int targetSize) {
  // 320 to 1000 is 3.125 times and gives 3. Strong shrinking would round to 0, so 1 is the least.
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(targetSize) / sourceSize)));
}

std::vector<Span> AxisSpans(int sourceSize, int targetSize, Scaling scaling) {
  int prescale = scaling == Scaling::kSharp ? SharpPrescale(sourceSize, targetSize) : 1;
  std::vector<Span> spans;
  spans.reserve(targetSize);
  for (int target = 0; target < targetSize; ++target) {
    spans.push_back(scaling == Scaling::kNearest
                        ? NearestSpan(target, sourceSize, targetSize)
                        : LinearSpan(target, sourceSize, targetSize, prescale, scaling == Scaling::kSharp));
  }
  return spans;
}

// Weights sum to kWeightOne and channels are at most 255, so sums fit in 32 bits.
std::uint8_t RoundedChannel(std::int32_t sum) {
  // Adding half a unit before the shift rounds to the nearest value instead of down.
  return static_cast<std::uint8_t>(std::clamp<std::int32_t>((sum + kWeightOne / 2) >> kWeightBits, 0, 255));
}

void ScaleRow(const std::uint8_t* in, std::uint8_t* out, const std::vector<Span>& spans) {
  for (const Span& span : spans) {
    const std::uint8_t* first = in + std::size_t(span.first) * 3;
    // A single weight is always kWeightOne, so copying gives the same bytes as the sum would.
    if (span.weights.size() == 1) {
      out = std::copy_n(first, 3, out);
      continue;
    }
    for (int channel = 0; channel < 3; ++channel) {
      std::int32_t sum = 0;
      for (std::size_t tap = 0; tap < span.weights.size(); ++tap) sum += span.weights[tap] * first[tap * 3 + channel];
      *out++ = RoundedChannel(sum);
    }
  }
}

}  // namespace

std::optional<Scaling> ScalingOfName(std::string_view name) {
  std::string lower = platform::LowerCase(name);
  if (lower == "sharp") return Scaling::kSharp;
  if (lower == "nearest") return Scaling::kNearest;
  if (lower == "linear") return Scaling::kLinear;
  return std::nullopt;
}

ImageScaler::ImageScaler() = default;
ImageScaler::~ImageScaler() = default;

// The reference returned is to the scaler's own picture, which the next call changes.
const platform::RgbImage& ImageScaler::Scale(const platform::RgbImage& source, int width, int height, Scaling scaling) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  firstChanged_ = 0;
  endChanged_ = 0;
  Geometry geometry{source.width, source.height, width, height, scaling};
  if (!(geometry == geometry_)) {
    geometry_ = geometry;
    // An empty last_ makes the code below treat every source row as changed, which fills the new
    // rows_ and result_.
    last_ = platform::RgbImage{};
    result_ = platform::RgbImage{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 3)};
    // Covers the early return for an empty source too: the result is then all zero bytes and
    // counts as changed throughout.
    endChanged_ = height;
    if (source.width <= 0 || source.height <= 0 || width == 0 || height == 0) return result_;
    across_ = AxisSpans(source.width, width, scaling);
    down_ = AxisSpans(source.height, height, scaling);
    rows_ = platform::RgbImage{width, source.height, std::vector<std::uint8_t>(std::size_t(width) * source.height * 3)};
  }
  if (source.width <= 0 || source.height <= 0 || width == 0 || height == 0) return result_;
  std::size_t sourceRow = std::size_t(source.width) * 3;
  std::size_t targetRow = std::size_t(width) * 3;
  std::vector<bool> changed(source.height, last_.rgb.empty());
  for (int row = 0; row < source.height; ++row) {
    const std::uint8_t* in = source.rgb.data() + row * sourceRow;
    // An unchanged row keeps what rows_ holds for it from an earlier call.
    if (!changed[row] && std::equal(in, in + sourceRow, last_.rgb.data() + row * sourceRow)) continue;
    changed[row] = true;
    ScaleRow(in, rows_.rgb.data() + row * targetRow, across_);
  }
  sums_.resize(targetRow);
  for (int row = 0; row < height; ++row) {
    const Span& span = down_[row];
    bool touched = false;
    // A target row is worked out again when at least one of the source rows it is mixed from has
    // changed.
    for (std::size_t tap = 0; tap < span.weights.size(); ++tap) touched = touched || changed[span.first + tap];
    if (!touched) continue;
    // endChanged_ is at least 1 once a row is redone, so 0 means that this is the first. After a
    // change of geometry it is already the height, and firstChanged_ rightly stays 0.
    if (endChanged_ == 0) firstChanged_ = row;
    endChanged_ = row + 1;
    std::uint8_t* out = result_.rgb.data() + row * targetRow;
    if (span.weights.size() == 1) {
      std::copy_n(rows_.rgb.data() + span.first * targetRow, targetRow, out);
      continue;
    }
    std::fill(sums_.begin(), sums_.end(), 0);
    for (std::size_t tap = 0; tap < span.weights.size(); ++tap) {
      const std::uint8_t* in = rows_.rgb.data() + (span.first + tap) * targetRow;
      std::int32_t weight = span.weights[tap];
      // The sum reaches at most 255 * 65536 = 16711680, well inside 32 bits.
      for (std::size_t byte = 0; byte < targetRow; ++byte) sums_[byte] += weight * in[byte];
    }
    for (std::size_t byte = 0; byte < targetRow; ++byte) out[byte] = RoundedChannel(sums_[byte]);
  }
  // Stored after the comparison above; from here on rows_ and result_ match last_, which the next
  // call relies on.
  last_ = source;
  return result_;
}

platform::RgbImage ScaleImage(const platform::RgbImage& source, int width, int height, Scaling scaling) {
  // A size without pixels gives an empty picture here, while Scale raises negative sizes to 0.
  if (width <= 0 || height <= 0) return platform::RgbImage{};
  ImageScaler scaler;
  return scaler.Scale(source, width, height, scaling);
}

}  // namespace veltrix::host
