// Separable resampling in fixed point: per axis, each target pixel is a
// weighted sum of a few neighbouring source pixels.
#include "host/image_scaling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/text_case.h"

namespace veltrix::host {
namespace {

constexpr int kWeightBits = 16;
constexpr std::int32_t kWeightOne = 1 << kWeightBits;

// The source pixels that make one target pixel: indices first, first + 1, ...
struct Span {
  int first = 0;
  std::vector<std::int32_t> weights;  // in units of kWeightOne, summing to it exactly
};

Span NearestSpan(int target, int sourceSize, int targetSize) {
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
    int low = std::clamp(static_cast<int>(std::floor(centre - 0.5)), 0, magnified - 1);
    int high = std::min(low + 1, magnified - 1);
    double toHigh = std::clamp(centre - 0.5 - low, 0.0, 1.0);
    span.first = low / prescale;
    weights.assign(high / prescale - span.first + 1, 0.0);
    weights[low / prescale - span.first] += 1.0 - toHigh;
    weights[high / prescale - span.first] += toHigh;
  } else {
    double begin = target * step;
    double end = begin + step;
    int low = static_cast<int>(begin);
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
  return static_cast<std::uint8_t>(std::clamp<std::int32_t>((sum + kWeightOne / 2) >> kWeightBits, 0, 255));
}

platform::RgbImage ScaleRows(const platform::RgbImage& source, const std::vector<Span>& spans) {
  int width = static_cast<int>(spans.size());
  platform::RgbImage result{width, source.height, std::vector<std::uint8_t>(std::size_t(width) * source.height * 3)};
  for (int row = 0; row < source.height; ++row) {
    const std::uint8_t* in = source.rgb.data() + std::size_t(row) * source.width * 3;
    std::uint8_t* out = result.rgb.data() + std::size_t(row) * width * 3;
    for (const Span& span : spans) {
      for (int channel = 0; channel < 3; ++channel) {
        std::int32_t sum = 0;
        for (std::size_t tap = 0; tap < span.weights.size(); ++tap) {
          sum += span.weights[tap] * in[(span.first + tap) * 3 + channel];
        }
        *out++ = RoundedChannel(sum);
      }
    }
  }
  return result;
}

platform::RgbImage ScaleColumns(const platform::RgbImage& source, const std::vector<Span>& spans) {
  int height = static_cast<int>(spans.size());
  std::size_t rowBytes = std::size_t(source.width) * 3;
  platform::RgbImage result{source.width, height, std::vector<std::uint8_t>(rowBytes * height)};
  std::vector<std::int32_t> sums(rowBytes);
  for (int row = 0; row < height; ++row) {
    const Span& span = spans[row];
    std::fill(sums.begin(), sums.end(), 0);
    for (std::size_t tap = 0; tap < span.weights.size(); ++tap) {
      const std::uint8_t* in = source.rgb.data() + (span.first + tap) * rowBytes;
      for (std::size_t byte = 0; byte < rowBytes; ++byte) sums[byte] += span.weights[tap] * in[byte];
    }
    std::uint8_t* out = result.rgb.data() + row * rowBytes;
    for (std::size_t byte = 0; byte < rowBytes; ++byte) out[byte] = RoundedChannel(sums[byte]);
  }
  return result;
}

}  // namespace

std::optional<Scaling> ScalingOfName(std::string_view name) {
  std::string lower = platform::LowerCase(name);
  if (lower == "sharp") return Scaling::kSharp;
  if (lower == "nearest") return Scaling::kNearest;
  if (lower == "linear") return Scaling::kLinear;
  return std::nullopt;
}

platform::RgbImage ScaleImage(const platform::RgbImage& source, int width, int height, Scaling scaling) {
  if (width <= 0 || height <= 0) return platform::RgbImage{};
  if (source.width <= 0 || source.height <= 0) {
    return platform::RgbImage{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 3)};
  }
  platform::RgbImage rows = ScaleRows(source, AxisSpans(source.width, width, scaling));
  return ScaleColumns(rows, AxisSpans(source.height, height, scaling));
}

}  // namespace veltrix::host
