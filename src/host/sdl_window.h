// The SDL2 window, renderer and screen texture, and how a frame is shown: at
// 4:3 in the middle of the window, letterboxed, nearest-neighbour scaled.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/graphics.h"

namespace veltrix::host {

class SdlWindow {
 public:
  // Opens the window; Opened() is false when there is no display.
  explicit SdlWindow(std::optional<int> scale);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool Opened() const { return renderer_ != nullptr; }
  void Show(const platform::RgbImage& image);
  void ToggleFullScreen();

 private:
  void PrepareTexture(int width, int height);

  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
};

// The largest 4:3 rectangle in the middle of an area of the given size.
SDL_Rect FourByThreeArea(int width, int height);

}  // namespace veltrix::host
