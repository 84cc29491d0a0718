// The window's icon: the 64x64 PNG of the desktop icon, compiled in.
#include "window/window_icon.h"

#include <png.h>

#include <cstdint>
#include <vector>

#include "window/icon_png.h"

namespace veltrix::host {

// Decodes the compiled-in PNG to RGBA in memory and hands it to SDL as the window's icon; a
// failure at any step returns early and leaves the window as it was.
void SetWindowIcon(SDL_Window* window) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, kIconPng, sizeof kIconPng)) return;
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return;
  }
  // The surface borrows the vector's memory, so pixels must outlive it; 64 pixels make a row of
  // 256 bytes.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), static_cast<int>(image.width), static_cast<int>(image.height),
                                         32, static_cast<int>(image.width) * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace veltrix::host
