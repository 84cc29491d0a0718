// Opening the window and presenting frames of the emulated screen.
#include "window/sdl_window.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xproto.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "window/window_icon.h"

namespace veltrix::host {
namespace {

constexpr int kBaseWidth = 640;
constexpr int kBaseHeight = 480;
// How long the pointer stays visible over the picture after it stopped.
constexpr Uint64 kPointerShownMilliseconds = 1000;

bool DisplayNamed() { return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr; }

// Whether a window manager answers full-screen requests. On a bare X server
// nobody does, and the window is placed over the whole screen by hand.
bool WindowManaged(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) {
    Display* display = info.info.x11.display;
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                                    &items, &after, &data);
    bool found = status == Success && data != nullptr && items == 1;
    if (data != nullptr) XFree(data);
    return found;
  }
#endif
  return true;
}

#if defined(SDL_VIDEO_DRIVER_X11)
int IgnoreWakeupToClosedWindow(Display* display, XErrorEvent* error);

// Xlib has one error handler for the whole process: ours is installed on the
// first call, which keeps the one it replaces for every other error.
XErrorHandler PreviousErrorHandler() {
  static const XErrorHandler previous = XSetErrorHandler(IgnoreWakeupToClosedWindow);
  return previous;
}

// SDL wakes its own event wait with a message to the window, sent on a second
// connection to the X server. When the window is closed just then, the server
// may take the closing first and answer the message with BadWindow, which
// Xlib's default handler turns into exit(1). That message is harmless to lose.
int IgnoreWakeupToClosedWindow(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  const XErrorHandler previous = PreviousErrorHandler();
  return previous != nullptr ? previous(display, error) : 0;
}

// Before SDL starts: SDL keeps the handler it finds and puts it back when it
// closes its connections, which is when such an error is read.
void InstallXErrorHandler() { PreviousErrorHandler(); }
#else
void InstallXErrorHandler() {}
#endif

}  // namespace

SDL_Rect FourByThreeArea(int width, int height) {
  int areaWidth = std::min(width, height * 4 / 3);
  int areaHeight = std::min(height, width * 3 / 4);
  return SDL_Rect{(width - areaWidth) / 2, (height - areaHeight) / 2, areaWidth, areaHeight};
}

int FittingScale(std::optional<int> asked, int desktopWidth, int desktopHeight) {
  int fits = std::max(1, std::min(desktopWidth / kBaseWidth, desktopHeight / kBaseHeight));
  return asked ? std::min(*asked, fits) : fits;
}

SdlWindow::SdlWindow(const WindowSettings& settings) : scaling_(settings.scaling) {
  if (!DisplayNamed()) return;
  InstallXErrorHandler();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
  videoStarted_ = true;
  int factor = settings.scale.value_or(1);
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    factor = FittingScale(settings.scale, usable.w, usable.h);
    if (settings.scale && factor < *settings.scale) {
      note_ = "--scale " + std::to_string(*settings.scale) + " does not fit the desktop of " +
              std::to_string(usable.w) + "x" + std::to_string(usable.h) + "; using --scale " + std::to_string(factor);
    }
  }
  window_ = SDL_CreateWindow("Veltrix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kBaseWidth * factor,
                             kBaseHeight * factor, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (window_ == nullptr) return;
  SetWindowIcon(window_);
  // X11 takes the picture straight through shared memory; going through
  // OpenGL would redraw the whole window, in software on many machines.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::string_view(driver) == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Shown only now, so that the window never appears without its icon.
  SDL_ShowWindow(window_);
  opened_ = SDL_GetWindowSurface(window_) != nullptr;
  SDL_ShowCursor(SDL_DISABLE);
  if (opened_ && settings.fullScreen) ToggleFullScreen();
}

SdlWindow::~SdlWindow() {
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_Quit();
}

// The picture is scaled here to the pixels it covers and copied one to one:
// it looks the same everywhere, and a blinking cursor costs a few rows, not a
// frame of the whole window.
void SdlWindow::Show(const platform::RgbImage& image, bool repaint) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  if (surface != shownOn_ || surface->w != shownWidth_ || surface->h != shownHeight_) repaint = true;
  shownOn_ = surface;
  shownWidth_ = surface->w;
  shownHeight_ = surface->h;
  SDL_Rect area = FourByThreeArea(surface->w, surface->h);
  if (area.w <= 0 || area.h <= 0) return;
  const platform::RgbImage& scaled = scaler_.Scale(image, area.w, area.h, scaling_);
  int first = repaint ? 0 : scaler_.FirstChangedRow();
  int end = repaint ? area.h : scaler_.EndOfChangedRows();
  if (first >= end) return;
  if (repaint) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels) + std::size_t(area.y + first) * surface->pitch +
                 std::size_t(area.x) * surface->format->BytesPerPixel;
  SDL_ConvertPixels(area.w, end - first, SDL_PIXELFORMAT_RGB24, scaled.rgb.data() + std::size_t(first) * area.w * 3,
                    area.w * 3, surface->format->format, pixels, surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (repaint) {
    SDL_UpdateWindowSurface(window_);
    return;
  }
  SDL_Rect rows{area.x, area.y + first, area.w, end - first};
  SDL_UpdateWindowSurfaceRects(window_, &rows, 1);
}

void SdlWindow::ToggleFullScreen() {
  if (WindowManaged(window_)) {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  if (windowed_.w != 0) {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    windowed_ = SDL_Rect{};
    return;
  }
  SDL_Rect screen;
  if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &screen) != 0) return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  SDL_SetWindowPosition(window_, screen.x, screen.y);
  SDL_SetWindowSize(window_, screen.w, screen.h);
}

void SdlWindow::SetTitle(const char* title) { SDL_SetWindowTitle(window_, title); }

SDL_Rect SdlWindow::PictureArea() const {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return {};
  return FourByThreeArea(surface->w, surface->h);
}

platform::RgbImage SdlWindow::PictureOf(const platform::RgbImage& screen) const {
  const SDL_Rect area = PictureArea();
  if (area.w <= 0 || area.h <= 0) return {};
  return ScaleImage(screen, area.w, area.h, scaling_);
}

int SdlWindow::PictureWidth() const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  return FourByThreeArea(width, height).w;
}

void SdlWindow::PointerMoved() {
  pointerMovedAt_ = SDL_GetTicks64();
  if (pointerShown_) return;
  SDL_ShowCursor(SDL_ENABLE);
  pointerShown_ = true;
}

void SdlWindow::HideStillPointer() {
  if (!pointerShown_ || SDL_GetTicks64() - pointerMovedAt_ < kPointerShownMilliseconds) return;
  SDL_ShowCursor(SDL_DISABLE);
  pointerShown_ = false;
}

}  // namespace veltrix::host
