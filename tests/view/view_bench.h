// A fresh program on a fresh emulated PC for the view tests: the scripted host
// link, mesh tables of full capacity, and helpers that turn doubles into the
// build's reals and back.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "state/program.h"
#include "support/scripted_host_link.h"
#include "view/render.h"
#include "view/view_update.h"

namespace veltrix::testing {

// The hardware palette numbers of colours 0-15 in 350/480-line and in 200-line modes.
inline constexpr PaletteMap kPaletteMapHigh = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
inline constexpr PaletteMap kPaletteMapLow = {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23};

// One unit in the last place of the build's format, relative to the value.
inline constexpr double kRelativeUnit = kSoftwareReal ? 0x1p-39 : 0x1p-23;

inline double Tolerance(double expected, double units = 2) { return std::fabs(expected) * kRelativeUnit * units; }
inline Real ToReal(double value) { return StoreReal(WideFromDouble(value)); }
inline double AsDouble(Real value) { return ToDouble(Widen(value)); }

struct GraphicsSetting {
  platform::Adapter adapter;
  int driver;
  int mode;
  PaletteMap paletteMap;
};

inline constexpr GraphicsSetting kVga640x480{platform::Adapter::kVga, platform::kVga, 2, kPaletteMapHigh};
inline constexpr GraphicsSetting kVga640x350{platform::Adapter::kVga, platform::kVga, 1, kPaletteMapHigh};
inline constexpr GraphicsSetting kVga640x200{platform::Adapter::kVga, platform::kVga, 0, kPaletteMapLow};
inline constexpr GraphicsSetting kEga640x350{platform::Adapter::kEga, platform::kEga, 1, kPaletteMapHigh};

inline platform::PcConfig ConfigFor(platform::Adapter adapter) {
  platform::PcConfig config;
  config.adapter = adapter;
  return config;
}

// The program in the given graphics mode with its tables in place; the view
// is set by InitView unless the test wants to watch InitView itself.
class ViewBench {
 public:
  explicit ViewBench(const GraphicsSetting& setting, bool initView = true)
      : pc(ConfigFor(setting.adapter), host), program(pc), points(kPointCapacity + 1), triangles(kTriangleCapacity) {
    // No view operation waits for a key: one that does fails the test, and the host's halt ends it.
    host.atWait = [](platform::Pc&) { ADD_FAILURE() << "the program waited for a key"; };
    // The drivers are linked into the program and registered before any mode is set.
    for (const platform::DriverImage& image : platform::BuiltInDriverImages()) pc.graphics.RegisterBGIdriver(image);
    int driver = setting.driver;
    int mode = setting.mode;
    pc.graphics.InitGraph(driver, mode, "");
    EXPECT_EQ(pc.graphics.GraphResult(), platform::grOk);
    program.paletteMap = setting.paletteMap;
    program.surface.store.points = points.data();
    program.surface.store.triangles = triangles.data();
    SetDefaultDisplayMode(program.display);
    if (initView) InitView(program);
  }

  void SetPoint(std::uint16_t index, double x, double y, double z) {
    points[index].x = ToReal(x);
    points[index].y = ToReal(y);
    points[index].z = ToReal(z);
    points[index].visible = 1;
  }

  // The two trailing bytes carry the record's number, so a test sees whole records move.
  void SetTriangle(std::uint16_t index, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    triangles[index] = {a, b, c, static_cast<std::uint8_t>(index & 0xFF), static_cast<std::uint8_t>(index >> 8)};
  }

  // Model units become pixels: z = 0 projects x and y unchanged onto the screen.
  void UsePixelView() {
    program.view.screenScale = ToReal(1.0);
    program.view.aspectFactor = ToReal(1.0);
    program.view.eyeDistance = ToReal(4.0);
    program.view.originX = 0;
    program.view.originY = 0;
  }

  // A triangle given by screen pixels, at depth 0 of the pixel view.
  void SetScreenTriangle(std::uint16_t index, platform::PointType p, platform::PointType q, platform::PointType r) {
    const auto first = static_cast<std::uint16_t>(3 * index);
    SetPoint(first, p.x, p.y, 0);
    SetPoint(first + 1, q.x, q.y, 0);
    SetPoint(first + 2, r.x, r.y, 0);
    SetTriangle(index, first, first + 1, first + 2);
  }

  int Pixel(int x, int y) const { return pc.graphics.PixelIndex(pc.graphics.ActivePage(), x, y); }

  platform::testing_support::ScriptedHostLink host;
  platform::Pc pc;
  Program program;
  std::vector<MeshPoint> points;  // one record beyond the capacity, to see that nothing writes there
  std::vector<MeshTriangle> triangles;
};

inline bool SameRecord(const MeshTriangle& left, const MeshTriangle& right) {
  return left.a == right.a && left.b == right.b && left.c == right.c && left.reserved == right.reserved &&
         left.colour == right.colour;
}

}  // namespace veltrix::testing
