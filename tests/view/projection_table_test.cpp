// The frame drawn from the table of corners projected once per point equals
// the frame of projecting every triangle's corners anew with the plain
// per-corner formula, written out here: near the eye's depth, behind the eye,
// beyond 16 bits, hidden points and fractional or empty clip windows, in every
// display mode.
#include <optional>
#include <random>

#include "view_bench.h"

namespace veltrix::testing {
namespace {

constexpr std::uint16_t kLastPoint = 299;
constexpr std::uint16_t kLastTriangle = 699;

class TableBench : public ViewBench {
 public:
  // Scale 100 at depth 0, so that a point there lands on the pixel it names.
  TableBench() : ViewBench(kVga640x480) {
    SetShadePalette(program);
    program.view.screenScale = ToReal(100.0);
    program.view.aspectFactor = ToReal(1.0);
    program.view.eyeDistance = ToReal(4.0);
    program.view.originX = 319;
    program.view.originY = 239;
  }

  // Points of every kind the projection treats apart, and triangles over them.
  void MixedMesh(unsigned seed) {
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> kind(0, 9);
    // Pixels on and next to every clip bound of the cases below.
    const int edges[] = {-1001, -1000, 10, 11, 200, 300, 600, 601, -21, -20, 0, 400, 401, 479, 480, 1640, 1641};
    std::uniform_int_distribution<std::size_t> edge(0, std::size(edges) - 1);
    for (std::uint16_t i = 0; i <= kLastPoint; ++i) {
      double x = 2.5 * unit(engine), y = 2.0 * unit(engine), z = 3.0 * unit(engine);
      switch (kind(engine)) {
        case 0: z = 4.0 + 0.0009 * unit(engine); break;          // at the eye's depth: fixed scale
        case 1: z = 4.0011 + 2.0 * (unit(engine) + 1.0); break;  // behind the eye
        case 2: x *= 2000.0; break;                              // beyond 16 bits after scaling
        case 3: y = 300.0 + 30.0 * unit(engine); break;          // near the 16-bit edge
        case 4:                                                  // on a clip bound
          x = (edges[edge(engine)] - 319) / 100.0;
          y = (edges[edge(engine)] - 239) / 100.0;
          z = 0;
          break;
        default: break;
      }
      SetPoint(i, x, y, z);
      if (kind(engine) == 0) points[i].visible = 0;
    }
    std::uniform_int_distribution<int> corner(0, kLastPoint);
    for (std::uint16_t t = 0; t <= kLastTriangle; ++t) {
      SetTriangle(t, static_cast<std::uint16_t>(corner(engine)), static_cast<std::uint16_t>(corner(engine)),
                  static_cast<std::uint16_t>(corner(engine)));
    }
    program.surface.store.lastPoint = kLastPoint;
    program.surface.store.lastTriangle = kLastTriangle;
  }

  void UseMode(std::uint16_t mode) {
    while (program.display.displayMode != mode) ChangeDisplayMode(program.display);
  }

  // The frame as the program draws it.
  std::vector<int> ProgramFrame(unsigned seed) {
    pc.graphics.ClearDevice();
    program.random.Seed(seed);
    DrawEveryTriangle(program);
    return Frame();
  }

  // The frame with every corner projected for its triangle, by the formula.
  std::vector<int> ReferenceFrame(unsigned seed, int& drawn) {
    pc.graphics.ClearDevice();
    program.random.Seed(seed);
    drawn = 0;
    for (std::uint16_t t = 0; t <= kLastTriangle; ++t) {
      const MeshTriangle& triangle = triangles[t];
      platform::PointType polygon[3];
      bool shown = true;
      const std::uint16_t corners[3] = {triangle.a, triangle.b, triangle.c};
      for (int k = 0; k < 3; ++k) {
        const auto screen = ReferenceCorner(points[corners[k]]);
        shown = shown && screen.has_value();
        if (screen) polygon[k] = *screen;
      }
      if (!shown) continue;
      ++drawn;
      Paint(polygon);
    }
    return Frame();
  }

 private:
  std::optional<platform::PointType> ReferenceCorner(const MeshPoint& point) const {
    const ViewState& view = program.view;
    if (point.visible == 0) return std::nullopt;
    const Wide depth = Widen(view.eyeDistance) - Widen(point.z);
    const Wide scale =
        Abs(depth) < Constant(0.001) ? Constant(100.0) : (Widen(view.screenScale) * Widen(view.eyeDistance)) / depth;
    const auto x = Coordinate(Widen(point.x) * scale * Widen(view.aspectFactor) + WideFromInt(view.originX));
    const auto y = Coordinate(Widen(point.y) * scale + WideFromInt(view.originY));
    if (!x || !y) return std::nullopt;
    const Wide wideX = WideFromInt(*x), wideY = WideFromInt(*y);
    if (!(Widen(view.clipMinX) <= wideX && wideX <= Widen(view.clipMaxX))) return std::nullopt;
    if (!(Widen(view.clipMinY) <= wideY && wideY <= Widen(view.clipMaxY))) return std::nullopt;
    return platform::PointType{static_cast<std::int16_t>(*x), static_cast<std::int16_t>(*y)};
  }

  static std::optional<std::int64_t> Coordinate(Wide value) {
    if (!(value == value)) return std::nullopt;
    const std::int64_t rounded = RoundToInteger(value);
    if (rounded < -32768 || rounded > 32767) return std::nullopt;
    return rounded;
  }

  void Paint(const platform::PointType* polygon) {
    platform::Graphics& graphics = pc.graphics;
    switch (program.display.displayMode) {
      case 1: {
        const int colour = 1 + program.random.Next(15);
        graphics.SetColor(colour);
        graphics.SetFillStyle(1, colour);
        graphics.FillPoly(3, polygon);
        break;
      }
      case 2:
        graphics.SetColor(15);
        graphics.SetFillStyle(1, 1 + program.random.Next(15));
        graphics.FillPoly(3, polygon);
        break;
      case 3:
        graphics.SetColor(15);
        graphics.SetFillStyle(1, 0);
        graphics.FillPoly(3, polygon);
        break;
      default:
        graphics.SetColor(15);
        graphics.DrawPoly(3, polygon);
        break;
    }
  }

  std::vector<int> Frame() const {
    std::vector<int> frame;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) frame.push_back(Pixel(x, y));
    }
    return frame;
  }
};

TEST(ProjectionTable, FrameEqualsProjectingEveryCorner) {
  struct Clip {
    double minX, maxX, minY, maxY;
  };
  const Clip clips[] = {
      {-1000, 1640, -1000, 1480},  // wide: corners off the screen are drawn clipped
      {10.5, 600.5, -20.5, 400.25},
      {300, 200, 0, 479},  // empty
  };
  for (unsigned seed : {1u, 2u}) {
    for (const Clip& clip : clips) {
      for (std::uint16_t mode = 1; mode <= kDisplayModeCount; ++mode) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed << " clip " << clip.minX << " mode " << mode);
        TableBench bench;
        bench.MixedMesh(seed);
        bench.program.view.clipMinX = ToReal(clip.minX);
        bench.program.view.clipMaxX = ToReal(clip.maxX);
        bench.program.view.clipMinY = ToReal(clip.minY);
        bench.program.view.clipMaxY = ToReal(clip.maxY);
        bench.UseMode(mode);
        int drawn = 0;
        const std::vector<int> expected = bench.ReferenceFrame(seed, drawn);
        if (clip.minX < clip.maxX) {
          EXPECT_GT(drawn, 20);  // the fixture draws many triangles and hides many
          EXPECT_LT(drawn, kLastTriangle - 100);
        } else {
          EXPECT_EQ(drawn, 0);
        }
        EXPECT_TRUE(bench.ProgramFrame(seed) == expected);
      }
    }
  }
}

}  // namespace
}  // namespace veltrix::testing
