// Video pages of colour indexes, the active and visual page, clearing, and
// the drawing and fill colours.
#include <algorithm>

#include "platform/graphics_modes.h"
#include "platform/pc.h"
#include "platform/raster.h"

namespace veltrix::platform {

// Pages the mode does not have are ignored, as the real drivers did.
void Graphics::SetActivePage(int page) {
  if (!Ready()) return;
  if (page >= 0 && page < mode_->pages) activePage_ = page;
}

void Graphics::SetVisualPage(int page) {
  if (!Ready()) return;
  if (page < 0 || page >= mode_->pages) return;
  visualPage_ = page;
  ++pc_.displayChanges;
}

void Graphics::ClearDevice() {
  if (!Ready()) return;
  std::uint8_t* page = ActiveRow(0);
  std::fill(page, page + static_cast<std::size_t>(mode_->width) * mode_->height, 0);
}

std::uint8_t Graphics::PixelIndex(int page, int x, int y) const {
  if (!initialised_ || page < 0 || page >= mode_->pages) return 0;
  if (x < 0 || x >= mode_->width || y < 0 || y >= mode_->height) return 0;
  const std::size_t pageSize = static_cast<std::size_t>(mode_->width) * mode_->height;
  return video_[pageSize * page + static_cast<std::size_t>(y) * mode_->width + x];
}

// The active page for the rasteriser; its caller counts the change when it draws.
RasterPage Graphics::ActiveRaster() {
  const std::size_t pageSize = static_cast<std::size_t>(mode_->width) * mode_->height;
  return {video_.data() + pageSize * activePage_, mode_->width, mode_->height};
}

// Every other drawing operation writes through here.
std::uint8_t* Graphics::ActiveRow(int y) {
  ++pc_.displayChanges;
  const std::size_t pageSize = static_cast<std::size_t>(mode_->width) * mode_->height;
  return video_.data() + pageSize * activePage_ + static_cast<std::size_t>(y) * mode_->width;
}

}  // namespace veltrix::platform
