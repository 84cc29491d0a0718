// The SDL2 window and how a frame is shown: at 4:3 in the middle of the
// window, letterboxed, scaled to the window's size on the CPU and copied to
// the window's surface, the changed rows only.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "host/image_scaling.h"
#include "platform/graphics.h"
#include "window/window_settings.h"

namespace veltrix::host {

class SdlWindow {
 public:
  // Opens the window; Opened() is false when there is no display. A scale
  // that does not fit the desktop is reduced, with a note in Note().
  explicit SdlWindow(const WindowSettings& settings);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool Opened() const { return opened_; }
  const std::string& Note() const { return note_; }
  // Puts the picture on the window; only the rows that changed since the last
  // picture are copied and updated, unless `repaint` asks for all of it (after
  // the window was exposed or resized).
  void Show(const platform::RgbImage& image, bool repaint);
  void ToggleFullScreen();
  void SetTitle(const char* title);
  // The width of the picture's 4:3 area in the window, in the pointer's pixels.
  int PictureWidth() const;
  // The 4:3 area that Show puts the picture in now, in the window's pixels;
  // empty when the window has no surface.
  SDL_Rect PictureArea() const;
  // The screen as Show puts it on the window now: scaled to that area with
  // the window's scaling. Empty when the area is.
  platform::RgbImage PictureOf(const platform::RgbImage& screen) const;
  // The pointer shows while it moves and hides again once it has been still a while.
  void PointerMoved();
  void HideStillPointer();

 private:
  Scaling scaling_;
  ImageScaler scaler_;
  std::string note_;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  bool opened_ = false;
  SDL_Surface* shownOn_ = nullptr;  // the window surface last drawn on
  int shownWidth_ = 0;
  int shownHeight_ = 0;
  SDL_Rect windowed_{};  // the window's place before full screen
  bool pointerShown_ = false;
  Uint64 pointerMovedAt_ = 0;
};

// The largest 4:3 rectangle in the middle of an area of the given size.
SDL_Rect FourByThreeArea(int width, int height);

// The scale asked for, or the largest that fits a desktop of the given size
// (at least 1) when none was asked or the one asked does not fit.
int FittingScale(std::optional<int> asked, int desktopWidth, int desktopHeight);

}  // namespace veltrix::host
