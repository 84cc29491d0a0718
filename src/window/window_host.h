// The window front end: the emulated screen in an SDL2 window titled by the
// figure it shows, the PC keyboard and mouse, a key script played first.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "host/capture_shape.h"
#include "host/key_script.h"
#include "host/program_entry.h"
#include "host/program_run.h"
#include "host/shown_mesh.h"
#include "window/window_settings.h"

namespace veltrix::host {

inline constexpr const char* kNoDisplayMessage = "no display; use --headless to run without a window";
// A build without SDL2 (-DVELTRIX_WINDOW=OFF) has no window to open.
inline constexpr const char* kNoWindowMessage = "this build has no window; use --headless";

struct WindowOptions {
  HeadlessOptions run;                               // PC, parameters, snap directory and seed, as headless
  WindowSettings window;                             // size, full screen, scaling
  std::string programName;                           // for the notes on standard error
  std::filesystem::path captureDirectory = ".";      // of the capture keys' numbered files
  CaptureAspect keyAspect{true};                     // of the capture keys' pictures
  MeshFileFormat meshFormat = MeshFileFormat::k3mf;  // of the mesh key's file
};

// Exit code 2 with kNoDisplayMessage when no window can be opened (with
// kNoWindowMessage in a build without the window).
HeadlessResult RunWindow(const ProgramEntry& entry, KeyScript script, const WindowOptions& options);

}  // namespace veltrix::host
