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

// Each function takes the figure as its view and its store: the program's
// tables (MeshStore) or the growable ones of --capacity (DenseStore).

// The PNG file's bytes.
template <typename Store>
std::string PictureBytes(const ViewState& view, const Store& store, const PictureRequest& request);
inline std::string PictureBytes(const Figure& figure, const PictureRequest& request) {
  return PictureBytes(figure.view, figure.surface.store, request);
}

// One step of the turntable: 360 / N degrees about its axis.
ExtraTurn TurntableStep(const PictureRequest& request);

// The GIF file's bytes: the turntable's frames, each turned by one step after
// the one before, at one sample a pixel in the screen's 16 colours, on a view
// that holds the figure in every frame; it leaves the figure turned.
template <typename Store>
std::string TurntableBytes(ViewState& view, Store& store, const PictureRequest& request);
inline std::string TurntableBytes(Figure& figure, const PictureRequest& request) {
  return TurntableBytes(figure.view, figure.surface.store, request);
}

// Takes frame after frame (numbered from 0); false stops the turntable.
using PictureTaker = std::function<bool(int frame, const std::string& pngBytes)>;

// The same frames as PNG files' bytes, drawn as the PNG picture is (frame 0
// is that picture where every frame fits its view), each handed to `take` as soon as it is drawn, so that
// only one is held; it leaves the figure turned.
template <typename Store>
void TurntablePictures(ViewState& view, Store& store, const PictureRequest& request, const PictureTaker& take);
inline void TurntablePictures(Figure& figure, const PictureRequest& request, const PictureTaker& take) {
  TurntablePictures(figure.view, figure.surface.store, request, take);
}

}  // namespace veltrix::gen
