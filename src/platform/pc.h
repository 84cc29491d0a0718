// The emulated PC that the program runs on: one object owning every device.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/figure_report.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "platform/host_link.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/scene_report.h"
#include "platform/shown_figure.h"

namespace veltrix::platform {

struct PcConfig {
  Adapter adapter = Adapter::kVga;
  std::size_t heapBytes = kDefaultHeapBytes;
  std::vector<std::string> corruptedDrivers;  // driver images whose registration fails
};

// What the display shows: the text screen or the visual graphics page.
enum class DisplayKind { kText, kGraphics };

class Pc {
 public:
  Pc(const PcConfig& config, HostLink& host);
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  HostLink& host;
  Keyboard keyboard;
  Console console;
  Graphics graphics;
  Dos dos;
  Mouse mouse;
  Heap heap;
  const std::vector<std::string> corruptedDrivers;

  DisplayKind display = DisplayKind::kText;
  std::uint64_t milliseconds = 0;  // the PC's clock; Delay advances it
  // Raised by the devices at every change of what the display may show (text
  // cells, cursor, page contents, visual page, palette, DAC, mode), so that a
  // window presents a picture only when it is new.
  std::uint64_t displayChanges = 0;
  FigureReport figure;  // set by the program, read by the front ends
  SceneReport scenes;   // added to by the program, read by the front ends
  ShownFigure shown;    // set by the program after each frame, read by the front ends
};

}  // namespace veltrix::platform
