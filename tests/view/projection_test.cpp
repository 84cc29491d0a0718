// The perspective projection and the hiding rule: the guard at the eye's
// depth, points behind the eye, the clip window bounds and the 16-bit range.
#include <cmath>
#include <random>

#include "view_bench.h"

namespace veltrix::testing {
namespace {

MeshPoint Point(double x, double y, double z) { return {ToReal(x), ToReal(y), ToReal(z), 1}; }

TEST(ProjectVertex, FixedScaleNearTheEyesDepth) {
  ViewBench bench(kVga640x480);  // scale 119.75, eye 4, origin (319, 239)
  const double aspect = AsDouble(bench.program.view.aspectFactor);
  struct Case {
    double x, y, z;
    bool fallback;  // |eye - z| < 0.001: the scale is 100
  };
  for (const Case& c :
       {Case{1, 2, 4.0, true}, Case{1, 2, 3.9991, true}, Case{-1, 0.5, 4.0009, true},
        Case{0.0005, 0.0002, 3.9989, false}, Case{0.0005, -0.0002, 4.0011, false}, Case{0.25, -0.5, 1.0, false}}) {
    SCOPED_TRACE(c.z);
    const MeshPoint point = Point(c.x, c.y, c.z);
    const double depth = 4.0 - AsDouble(point.z);
    const double scale = c.fallback ? 100.0 : 119.75 * 4.0 / depth;
    const ScreenPoint screen = ProjectVertex(bench.program.view, point);
    EXPECT_EQ(screen.x, std::lround(AsDouble(point.x) * scale * aspect + 319));
    EXPECT_EQ(screen.y, std::lround(AsDouble(point.y) * scale + 239));
    EXPECT_TRUE(screen.inside);
  }
}

TEST(ProjectVertex, JustBehindTheEyeOnlyTheAxisIsDrawn) {
  ViewBench bench(kVga640x480);
  struct Case {
    double x, y;
    bool inside;
  };
  for (const Case& c : {Case{0.5, 0, false}, Case{0, -0.5, false}, Case{0.01, 0.01, false}, Case{0, 0, true}}) {
    SCOPED_TRACE(c.x + 10 * c.y);
    const ScreenPoint screen = ProjectVertex(bench.program.view, Point(c.x, c.y, 4.0011));
    EXPECT_EQ(screen.inside, c.inside);
    if (c.inside) {
      EXPECT_EQ(screen.x, 319);
      EXPECT_EQ(screen.y, 239);
    }
  }
}

TEST(ProjectVertex, ClipBoundsAreInsideAfterRounding) {
  ViewBench bench(kVga640x480);
  bench.UsePixelView();
  ViewState& view = bench.program.view;
  view.clipMinX = ToReal(-100);
  view.clipMaxX = ToReal(700);
  view.clipMinY = ToReal(-50);
  view.clipMaxY = ToReal(500);
  // Exact halves round to even in the coprocessor build, away from zero in the other.
  const int upHalf = kSoftwareReal ? 701 : 700;
  const int downHalf = kSoftwareReal ? -101 : -100;
  struct Case {
    double x, y;
    int sx, sy;
    bool inside;
  };
  for (const Case& c :
       {Case{700, 0, 700, 0, true}, Case{701, 0, 701, 0, false}, Case{-100, 0, -100, 0, true},
        Case{-101, 0, -101, 0, false}, Case{0, 500, 0, 500, true}, Case{0, 501, 0, 501, false},
        Case{0, -50, 0, -50, true}, Case{0, -51, 0, -51, false}, Case{699.5, 0, 700, 0, true},
        Case{700.4, 0, 700, 0, true}, Case{700.6, 0, 701, 0, false}, Case{700.5, 0, upHalf, 0, !kSoftwareReal},
        Case{-100.5, 0, downHalf, 0, !kSoftwareReal}, Case{0, 499.5, 0, 500, true}}) {
    SCOPED_TRACE(c.x + 1000 * c.y);
    const ScreenPoint screen = ProjectVertex(bench.program.view, Point(c.x, c.y, 0));
    EXPECT_EQ(screen.x, c.sx);
    EXPECT_EQ(screen.y, c.sy);
    EXPECT_EQ(screen.inside, c.inside);
  }
}

TEST(ProjectVertex, CoordinatesBeyond16BitsAreNeverInside) {
  ViewBench bench(kVga640x480);
  bench.UsePixelView();
  // 65636 would wrap to 100, well inside the window.
  for (double x : {65636.0, -65436.0}) EXPECT_FALSE(ProjectVertex(bench.program.view, Point(x, 100, 0)).inside) << x;
  EXPECT_FALSE(ProjectVertex(bench.program.view, Point(100, 65636, 0)).inside);

  ViewState& view = bench.program.view;
  view.clipMinX = view.clipMinY = ToReal(-1e6);
  view.clipMaxX = view.clipMaxY = ToReal(1e6);
  struct Case {
    double x, y;
    bool inside;
  };
  for (const Case& c : {Case{32767, 0, true}, Case{32768, 0, false}, Case{-32768, 0, true}, Case{-32769, 0, false},
                        Case{0, 32767, true}, Case{0, -32769, false}, Case{1e30, 0, false}}) {
    SCOPED_TRACE(c.x + c.y);
    const ScreenPoint screen = ProjectVertex(bench.program.view, Point(c.x, c.y, 0));
    EXPECT_EQ(screen.inside, c.inside);
    if (c.inside) {
      EXPECT_EQ(screen.x, c.x);
      EXPECT_EQ(screen.y, c.y);
    }
  }
}

// The renderers: a triangle with a corner outside the window or a point
// flagged invisible leaves the page untouched and draws no random number.
class HidingBench : public ViewBench {
 public:
  HidingBench() : ViewBench(kVga640x480) {
    SetPoint(0, -0.5, -0.5, 0);
    SetPoint(1, 0.5, -0.5, 0);
    SetPoint(2, 0, 0.5, 0);
    SetTriangle(0, 0, 1, 2);
    program.surface.store.lastPoint = 2;
  }

  int LitPixels() const {
    int lit = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) lit += Pixel(x, y) != 0;
    }
    return lit;
  }
};

// The projection of a point, whatever path the build takes through it, is
// the evaluation type's formula: random points about the eye's depth and
// behind it, exact halves (ties to even or away from zero by build), points
// near the fixed-scale guard and far off the screen.
ScreenPoint ReferenceProjection(const ViewState& view, const MeshPoint& point) {
  const Wide depth = Widen(view.eyeDistance) - Widen(point.z);
  const Wide scale =
      Abs(depth) < Constant(0.001) ? Constant(100.0) : (Widen(view.screenScale) * Widen(view.eyeDistance)) / depth;
  const Wide x = Widen(point.x) * scale * Widen(view.aspectFactor) + WideFromInt(view.originX);
  const Wide y = Widen(point.y) * scale + WideFromInt(view.originY);
  if (!(x == x) || !(y == y)) return {0, 0, false};
  const std::int64_t rx = RoundToInteger(x), ry = RoundToInteger(y);
  if (rx < -32768 || rx > 32767 || ry < -32768 || ry > 32767) return {0, 0, false};
  const Wide wx = WideFromInt(rx), wy = WideFromInt(ry);
  const bool inside = Widen(view.clipMinX) <= wx && wx <= Widen(view.clipMaxX) && Widen(view.clipMinY) <= wy &&
                      wy <= Widen(view.clipMaxY);
  return {static_cast<std::int16_t>(rx), static_cast<std::int16_t>(ry), inside};
}

TEST(ProjectVertex, IsTheEvaluationTypesFormula) {
  ViewBench bench(kVga640x480);
  ViewState& view = bench.program.view;
  auto expectSame = [&view](const MeshPoint& point) {
    const ScreenPoint expected = ReferenceProjection(view, point);
    const ScreenPoint screen = ProjectVertex(view, point);
    ASSERT_TRUE(screen.x == expected.x && screen.y == expected.y && screen.inside == expected.inside)
        << AsDouble(point.x) << ' ' << AsDouble(point.y) << ' ' << AsDouble(point.z) << ": " << screen.x << ','
        << screen.y << " against " << expected.x << ',' << expected.y;
  };
  std::mt19937_64 random(99);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int round = 0; round < 200000; ++round) {
    const double size = std::ldexp(1.0, static_cast<int>(random() % 24) - 12);
    const double z = round % 8 == 0 ? 4.0 + unit(random) * 0.002 : unit(random) * 8.0;
    ASSERT_NO_FATAL_FAILURE(expectSame(Point(unit(random) * size, unit(random) * size, z)));
  }
  // With the fixed scale of 100 and an aspect of 1, x = 0.125 lands on 331.5 and y = -0.125 on 226.5.
  view.aspectFactor = ToReal(1.0);
  for (const double z : {4.0, 3.9995, 4.0005}) {
    for (const double x : {0.125, -0.125, 0.375, 0.125 + std::ldexp(1.0, -26)}) {
      ASSERT_NO_FATAL_FAILURE(expectSame(Point(x, -x, z)));
    }
  }
  for (const double far : {300.0, 1e4, 1e9, 1e30}) ASSERT_NO_FATAL_FAILURE(expectSame(Point(far, -far, 1.0)));
}

// Points whose exact coordinate is a half, seen from depths that no double
// divides into exactly: the double chain and the extended one round the scale
// apart and can end on opposite sides of the half, within the margin that
// sends the coprocessor build to the extended path. Every such point is one
// that a narrower margin would have drawn one pixel off.
TEST(ProjectVertex, DecidesNearHalvesAsTheEvaluationType) {
  ViewBench bench(kVga640x480);
  ViewState& view = bench.program.view;
  constexpr double kEye = 64.0;
  view.eyeDistance = ToReal(kEye);
  view.screenScale = ToReal(1.0);
  view.aspectFactor = ToReal(1.0);
  int apart = 0;  // points the double chain alone would round the other way
  for (int depth = 3; depth < 64; depth += 2) {
    for (int k = 0; k < 2048; ++k) {
      const double x = depth * (2.0 * k + 1) / (2 * kEye);  // x * kEye / depth is k + 0.5
      const MeshPoint point = Point(x, 0, kEye - depth);
      const ScreenPoint expected = ReferenceProjection(view, point);
      const double doubles = x * (kEye / depth) + view.originX;
      if (!kSoftwareReal && std::nearbyint(doubles) != expected.x) ++apart;
      const ScreenPoint screen = ProjectVertex(view, point);
      ASSERT_TRUE(screen.x == expected.x && screen.y == expected.y && screen.inside == expected.inside)
          << x << " at depth " << depth << ": " << screen.x << " against " << expected.x;
    }
  }
  if (!kSoftwareReal) {
    EXPECT_GT(apart, 0) << "no point reached the margin";
  }
}

TEST(HidingRule, EveryRendererSkipsAHiddenTriangle) {
  struct Case {
    const char* what;
    double x, y, z;
    std::uint8_t visible;
    bool drawn;
  };
  const TriangleRenderer renderers[] = {DrawFilled, DrawFilledBordered, DrawSolidMesh, DrawTransparentMesh};
  for (const Case& c :
       {Case{"all inside", 0, 0.5, 0, 1, true}, Case{"flagged invisible", 0, 0.5, 0, 0, false},
        Case{"behind the eye, off axis", 0, 0.5, 4.0011, 1, false},
        Case{"behind the eye, on axis", 0, 0, 4.0011, 1, true}, Case{"beyond the clip window", 0, 6, 0, 1, false}}) {
    for (int mode = 1; mode <= 4; ++mode) {
      SCOPED_TRACE(std::string(c.what) + " in mode " + std::to_string(mode));
      HidingBench bench;
      bench.SetPoint(2, c.x, c.y, c.z);
      bench.points[2].visible = c.visible;
      RandomColours untouched = bench.program.random;
      renderers[mode - 1](bench.program, bench.triangles[0]);
      EXPECT_EQ(bench.LitPixels() > 0, c.drawn);
      if (!c.drawn) {
        for (int k = 0; k < 8; ++k) ASSERT_EQ(bench.program.random.Next(15), untouched.Next(15));
      }
    }
  }
}

}  // namespace
}  // namespace veltrix::testing
