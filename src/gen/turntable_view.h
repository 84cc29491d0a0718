// The view of a turntable's frames: the program's screen fit, made smaller
// where some frame's pose would reach the picture's edge.
#pragma once

#include "gen/figure.h"
#include "gen/picture_request.h"

namespace veltrix::gen {

// The view fitted to a screen of `width` x `height` whose outlines are
// `thickness` wide, holding the figure in every pose the turntable's frames
// turn it to, with `step` between frames. The figure itself is not turned.
template <typename Store>
ViewState TurntableView(const ViewState& view, const Store& store, const ExtraTurn& step, int frames, int width,
                        int height, int thickness);

}  // namespace veltrix::gen
