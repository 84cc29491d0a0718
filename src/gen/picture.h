// veltrix-gen's pictures: the figure drawn as the program's screen draws it,
// at any size, as a supersampled PNG or a GIF turntable.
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

// The GIF file's bytes: the turntable's frames, each a turn of 360 / N
// degrees about the vertical axis after the one before, at one sample a
// pixel in the screen's 16 colours; it leaves the figure turned.
std::string TurntableBytes(Figure& figure, const PictureRequest& request);

}  // namespace veltrix::gen
