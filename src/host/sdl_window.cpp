// Opening the window and presenting frames of the emulated screen.
#include "host/sdl_window.h"

#include <algorithm>
#include <cstdlib>

namespace veltrix::host {
namespace {

// Opens an SDL window and draws each frame into the largest centred 4:3 area of it. The
// constructor gives up at the first step that fails, and the destructor frees only what was made.
// Show renews the texture through PrepareTexture when the frame's size changes, then scales it to
// the window. Show and ToggleFullScreen need a window that opened.
constexpr int kBaseWidth = 640;
constexpr int kBaseHeight = 480;

bool DisplayNamed() { return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr; }

int DefaultScale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  // The largest whole multiple that fits: 1920 by 1040 usable gives 3 across and 2 down, so 2. A
  // smaller screen still gets 1.
  return std::max(1, std::min(usable.w / kBaseWidth, usable.h / kBaseHeight));
}

}  // namespace

SDL_Rect FourByThreeArea(int width, int height) {
  // At 1920 by 1080 the area is 1440 by 1080, starting at x 240; a window taller than 4:3 gets its
  // bars above and below instead.
  int areaWidth = std::min(width, height * 4 / 3);
  int areaHeight = std::min(height, width * 3 / 4);
  return SDL_Rect{(width - areaWidth) / 2, (height - areaHeight) / 2, areaWidth, areaHeight};
}

SdlWindow::SdlWindow(std::optional<int> scale) {
  if (!DisplayNamed() || SDL_Init(SDL_INIT_VIDEO) != 0) return;
  videoStarted_ = true;
  // DefaultScale is worked out even when a scale is given, and it asks SDL for the display, so
  // video must be started first.
  int factor = scale.value_or(DefaultScale());
  window_ = SDL_CreateWindow("Veltrix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kBaseWidth * factor,
                             kBaseHeight * factor, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) return;
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  SDL_ShowCursor(SDL_DISABLE);
}

SdlWindow::~SdlWindow() {
  // Freed in reverse order of making: a renderer takes its textures with it, so the texture has to
  // go first.
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_Quit();
}

void SdlWindow::PrepareTexture(int width, int height) {
  if (texture_ != nullptr && width == textureWidth_ && height == textureHeight_) return;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, width, height);
  // Nearest scaling keeps the emulated pixels as sharp blocks.
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  textureWidth_ = width;
  textureHeight_ = height;
}

void SdlWindow::Show(const platform::RgbImage& image) {
  PrepareTexture(image.width, image.height);
  SDL_UpdateTexture(texture_, nullptr, image.rgb.data(), image.width * 3);
  int width = 0;
  int height = 0;
  // Asked anew for each frame, so a resize or a switch to full screen shows in the next one.
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  SDL_Rect area = FourByThreeArea(width, height);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Paints the bars beside the picture black, as the copy covers only the 4:3 area.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &area);
  SDL_RenderPresent(renderer_);
}

void SdlWindow::ToggleFullScreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace veltrix::host
