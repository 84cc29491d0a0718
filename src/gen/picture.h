// veltrix-gen's PNG pictures: the figure drawn as the program's screen draws
// it, at any size, supersampled.
#pragma once

#include <string>

#include "gen/figure.h"
#include "gen/picture_request.h"

namespace veltrix::gen {

// The samples per axis actually drawn: fewer where the sampled picture would
// pass the largest side the projection's 16-bit screen coordinates serve.
int SamplesDrawn(const PictureRequest& request);

// The PNG file's bytes.
std::string PictureBytes(const Figure& figure, const PictureRequest& request);

}  // namespace veltrix::gen
