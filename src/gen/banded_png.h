// A sampled picture's PNG made band by band on threads: each band drawn,
// averaged to its pixels and deflated as its own piece of the file's stream.
#pragma once

#include <string>
#include <vector>

#include "gen/picture_bands.h"

namespace veltrix::gen {

// The picture's rows in a band: fixed, so the file is the same whatever the threads.
inline constexpr int kBandRows = 16;

// What is drawn: the painter's list on a page `factor` times the picture's size.
struct SampledPicture {
  const std::vector<PaintedPolygon>* list;
  int width;  // of the picture, in pixels
  int height;
  int factor;  // samples per pixel along each axis
  int thickness;
};

// The PNG file's bytes, each pixel the mean of its samples' shade colours,
// drawn on `jobs` threads.
std::string BandedPngBytes(const SampledPicture& picture, int jobs);

}  // namespace veltrix::gen
