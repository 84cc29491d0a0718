// Merging equal screens, timing frames by the clock, finding the changed
// rectangle and the frame's palette.
#include "host/gif_recording.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace veltrix::host {
namespace {

struct Rectangle {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

bool SameScreen(const platform::RgbImage& first, const platform::RgbImage& second) {
  return first.width == second.width && first.height == second.height && first.rgb == second.rgb;
}

// Centiseconds since the clock's zero, rounded, so that the delays of the
// frames add up to the recorded time without drifting.
std::uint64_t Centiseconds(std::uint64_t milliseconds) { return (milliseconds + 5) / 10; }

const std::uint8_t* PixelOf(const platform::RgbImage& image, int x, int y) {
  return image.rgb.data() + (static_cast<std::size_t>(y) * image.width + x) * 3;
}

bool RowsDiffer(const platform::RgbImage& first, const platform::RgbImage& second, int y) {
  return !std::equal(PixelOf(first, 0, y), PixelOf(first, 0, y) + first.width * 3, PixelOf(second, 0, y));
}

bool ColumnDiffers(const platform::RgbImage& first, const platform::RgbImage& second, int x, int top, int bottom) {
  for (int y = top; y <= bottom; ++y) {
    if (!std::equal(PixelOf(first, x, y), PixelOf(first, x, y) + 3, PixelOf(second, x, y))) return true;
  }
  return false;
}

// The bounding box of the pixels that differ between two screens of one size;
// empty when they are equal.
Rectangle ChangedRectangle(const platform::RgbImage& before, const platform::RgbImage& after) {
  int top = 0;
  while (top < after.height && !RowsDiffer(before, after, top)) ++top;
  if (top == after.height) return {};
  int bottom = after.height - 1;
  while (!RowsDiffer(before, after, bottom)) --bottom;
  int left = 0;
  while (!ColumnDiffers(before, after, left, top, bottom)) ++left;
  int right = after.width - 1;
  while (!ColumnDiffers(before, after, right, top, bottom)) --right;
  return {left, top, right - left + 1, bottom - top + 1};
}

// The pixels of a rectangle in `image`'s coordinates; black where it reaches
// beyond the image, on any side.
std::vector<std::uint8_t> RectanglePixels(const platform::RgbImage& image, const Rectangle& area) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(area.width) * area.height * 3, 0);
  const int left = std::max(area.left, 0);
  const int right = std::min(area.left + area.width, image.width);
  for (int y = std::max(area.top, 0); y < std::min(area.top + area.height, image.height); ++y) {
    if (right <= left) break;
    std::copy_n(PixelOf(image, left, y), (right - left) * 3,
                rgb.begin() + (static_cast<std::ptrdiff_t>(y - area.top) * area.width + (left - area.left)) * 3);
  }
  return rgb;
}

std::uint32_t ColourKey(const std::uint8_t* pixel) {
  return static_cast<std::uint32_t>(pixel[0]) << 16 | static_cast<std::uint32_t>(pixel[1]) << 8 | pixel[2];
}

gif::GifColour ColourOfKey(std::uint32_t key) {
  return {static_cast<std::uint8_t>(key >> 16), static_cast<std::uint8_t>(key >> 8), static_cast<std::uint8_t>(key)};
}

int SquaredDistance(std::uint32_t first, std::uint32_t second) {
  int distance = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    int difference = static_cast<int>((first >> shift) & 0xFF) - static_cast<int>((second >> shift) & 0xFF);
    distance += difference * difference;
  }
  return distance;
}

// The palette's colours: all of them in ascending order when at most 256,
// else the 256 most frequent (ties by colour), so the result is the same everywhere.
std::vector<std::uint32_t> PaletteKeys(const std::unordered_map<std::uint32_t, std::uint32_t>& counts) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> byCount(counts.begin(), counts.end());
  auto moreFrequent = [](const auto& first, const auto& second) {
    return first.second != second.second ? first.second > second.second : first.first < second.first;
  };
  if (byCount.size() > 256) {
    std::partial_sort(byCount.begin(), byCount.begin() + 256, byCount.end(), moreFrequent);
    byCount.resize(256);
  }
  std::vector<std::uint32_t> keys;
  keys.reserve(byCount.size());
  for (const auto& entry : byCount) keys.push_back(entry.first);
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::uint8_t NearestIndex(const std::vector<std::uint32_t>& keys, std::uint32_t key) {
  std::size_t best = 0;
  for (std::size_t index = 1; index < keys.size(); ++index) {
    if (SquaredDistance(keys[index], key) < SquaredDistance(keys[best], key)) best = index;
  }
  return static_cast<std::uint8_t>(best);
}

}  // namespace

IndexedPixels IndexColours(const std::vector<std::uint8_t>& rgb) {
  std::unordered_map<std::uint32_t, std::uint32_t> counts;
  for (std::size_t offset = 0; offset < rgb.size(); offset += 3) ++counts[ColourKey(&rgb[offset])];
  std::vector<std::uint32_t> keys = PaletteKeys(counts);
  std::unordered_map<std::uint32_t, std::uint8_t> indexOfKey;
  IndexedPixels result;
  for (std::size_t index = 0; index < keys.size(); ++index) {
    indexOfKey[keys[index]] = static_cast<std::uint8_t>(index);
    result.palette.push_back(ColourOfKey(keys[index]));
  }
  for (const auto& entry : counts) {
    if (!indexOfKey.contains(entry.first)) indexOfKey[entry.first] = NearestIndex(keys, entry.first);
  }
  result.indices.reserve(rgb.size() / 3);
  for (std::size_t offset = 0; offset < rgb.size(); offset += 3) {
    result.indices.push_back(indexOfKey.at(ColourKey(&rgb[offset])));
  }
  return result;
}

void GifRecording::Offer(const platform::RgbImage& screen, std::uint64_t milliseconds) {
  if (screenCount_ > 0 && SameScreen(screen, pending_)) return;
  if (screenCount_ > 0) WritePending(milliseconds, false);
  pending_ = screen;
  pendingSince_ = milliseconds;
  ++screenCount_;
}

void GifRecording::Finish(std::uint64_t milliseconds) {
  if (screenCount_ == 0) throw std::logic_error("a GIF recording needs a screen");
  bool held = WritePending(milliseconds, true);
  // Frames written before the canvas grew move to stay centred on it.
  for (const PlacedFrame& placed : placed_) {
    if (placed.canvasWidth == canvasWidth_ && placed.canvasHeight == canvasHeight_) continue;
    writer_.Place(placed.where, placed.left + (canvasWidth_ - placed.canvasWidth) / 2,
                  placed.top + (canvasHeight_ - placed.canvasHeight) / 2);
  }
  writer_.Finish(canvasWidth_, canvasHeight_, held ? gif::GifPlay::kOnce : gif::GifPlay::kLoop);
}

// Where the pending screen stands on the canvas: in its middle.
GifRecording::Offset GifRecording::PendingOffset() const {
  return {(canvasWidth_ - pending_.width) / 2, (canvasHeight_ - pending_.height) / 2};
}

// A screen of another size than the last covers the whole canvas, black
// beyond itself, so nothing of the old screen stays in view.
gif::GifFrame GifRecording::ChangedFrame() const {
  const Offset offset = PendingOffset();
  Rectangle area{-offset.left, -offset.top, canvasWidth_, canvasHeight_};
  if (written_.width == pending_.width && written_.height == pending_.height)
    area = ChangedRectangle(written_, pending_);
  IndexedPixels pixels = IndexColours(RectanglePixels(pending_, area));
  return gif::GifFrame{area.left + offset.left,   area.top + offset.top,     area.width, area.height,
                       std::move(pixels.palette), std::move(pixels.indices), 0};
}

void GifRecording::WriteFrame(const gif::GifFrame& frame) {
  const std::size_t where = writer_.Write(frame);
  placed_.push_back({where, frame.left, frame.top, canvasWidth_, canvasHeight_});
}

bool GifRecording::WritePending(std::uint64_t until, bool last) {
  canvasWidth_ = std::max(canvasWidth_, pending_.width);
  canvasHeight_ = std::max(canvasHeight_, pending_.height);
  gif::GifFrame frame = ChangedFrame();
  std::uint64_t delay = Centiseconds(std::max(until, pendingSince_)) - Centiseconds(pendingSince_);
  const bool held = last && delay > kLongestContinuedEnd;
  if (held) delay = kLongestGifDelay;
  const Offset offset = PendingOffset();
  while (true) {
    frame.delayCentiseconds = static_cast<std::uint16_t>(std::min<std::uint64_t>(delay, kLongestGifDelay));
    WriteFrame(frame);
    delay -= frame.delayCentiseconds;
    if (delay == 0) break;
    // The same screen goes on: one unchanged pixel carries the rest of the time.
    frame = gif::GifFrame{offset.left, offset.top, 1, 1, {ColourOfKey(ColourKey(pending_.rgb.data()))}, {0}, 0};
  }
  written_ = std::move(pending_);
  pending_ = {};
  return held;
}

}  // namespace veltrix::host
