// veltrix-gen's pictures: the figure drawn as the program's screen draws it,
// at any size, as a supersampled PNG or a GIF turntable.
#pragma once

#include <functional>
#include <string>

#include "gen/figure.h"
#include "gen/picture_request.h"

namespace veltrix::gen {

// The samples per axis actually drawn: fewer where the sampled picture would
// pass the largest side the projection's 16-bit screen coordinates serve.
int SamplesDrawn(const PictureRequest& request);

// The PNG file's bytes.
std::string PictureBytes(const Figure& figure, const PictureRequest& request);

// One step of the turntable: 360 / N degrees about its axis.
ExtraTurn TurntableStep(const PictureRequest& request);

// The GIF file's bytes: the turntable's frames, each turned by one step after
// the one before, at one sample a pixel in the screen's 16 colours; it leaves
// the figure turned.
std::string TurntableBytes(Figure& figure, const PictureRequest& request);

// Takes frame after frame (numbered from 0); false stops the turntable.
using PictureTaker = std::function<bool(int frame, const std::string& pngBytes)>;

// The same frames as PNG files' bytes, drawn as the PNG picture is (frame 0
// is that picture), each handed to `take` as soon as it is drawn, so that
// only one is held; it leaves the figure turned.
void TurntablePictures(Figure& figure, const PictureRequest& request, const PictureTaker& take);

}  // namespace veltrix::gen
