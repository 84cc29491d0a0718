// Shared fixtures of the mesh tests: a surface on plain tables, conversions
// between host doubles and the build's reals, and tolerant comparisons.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

#include "mesh/surface.h"
#include "mesh/vector_ops.h"

namespace veltrix::testing_support {

// Reference geometry of the start figures, computed in double.
inline const double kHalfRootThree = std::sqrt(3.0) / 2.0;

// About 1e-6 relative for the 4-byte real, tighter for the 6-byte one.
inline constexpr double kRelativeTolerance = kSoftwareReal ? 1e-10 : 1e-6;

// For values quoted to seven decimals, plus the rounding of the 4-byte real.
inline constexpr double kSevenDecimals = 5e-7;

inline Real ToReal(double value) { return StoreReal(WideFromDouble(value)); }
inline double ToHost(Real value) { return ToDouble(Widen(value)); }

inline MeshPoint Point(double x, double y, double z, std::uint8_t visible = 1) {
  return MeshPoint{ToReal(x), ToReal(y), ToReal(z), visible};
}

inline bool SameBits(Real first, Real second) {
  using Bytes = std::array<std::uint8_t, sizeof(Real)>;
  return std::bit_cast<Bytes>(first) == std::bit_cast<Bytes>(second);
}

inline ::testing::AssertionResult Near(double actual, double expected) {
  const double tolerance = kRelativeTolerance * std::max(1.0, std::fabs(expected));
  if (std::isfinite(actual) && std::fabs(actual - expected) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

inline ::testing::AssertionResult PointNear(const MeshPoint& point, double x, double y, double z) {
  const Real actual[] = {point.x, point.y, point.z};
  const double expected[] = {x, y, z};
  for (int axis = 0; axis < 3; ++axis) {
    ::testing::AssertionResult result = Near(ToHost(actual[axis]), expected[axis]);
    if (!result)
      return result << " (coordinate "
                    << "xyz"[axis] << ")";
  }
  return ::testing::AssertionSuccess();
}

struct Expected {
  std::uint16_t a;
  std::uint16_t b;
  std::uint16_t c;
  friend bool operator==(const Expected&, const Expected&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Expected& t) {
    return out << "(" << t.a << ", " << t.b << ", " << t.c << ")";
  }
};

inline Expected CornersOf(const MeshTriangle& triangle) { return {triangle.a, triangle.b, triangle.c}; }

// A surface on tables owned by the test, every point visible as after start-up.
class TestSurface {
 public:
  TestSurface() : points_(kPointCapacity, MeshPoint{Real{}, Real{}, Real{}, 1}), triangles_(kTriangleCapacity) {
    surface.store.points = points_.data();
    surface.store.triangles = triangles_.data();
    surface.triangleFactor = ToReal(1.0);
  }
  TestSurface(const TestSurface&) = delete;
  TestSurface& operator=(const TestSurface&) = delete;

  MeshStore& store() { return surface.store; }
  MeshPoint& point(int index) { return points_.at(index); }
  MeshTriangle& triangle(int index) { return triangles_.at(index); }
  std::vector<Expected> TrianglesInUse() const {
    std::vector<Expected> corners;
    for (int t = 0; t <= surface.store.lastTriangle; ++t) corners.push_back(CornersOf(triangles_[t]));
    return corners;
  }
  // The raw bytes of both tables, to show that a step changed nothing.
  std::vector<unsigned char> Snapshot() const {
    std::vector<unsigned char> bytes(kPointTableBytes + kTriangleTableBytes);
    std::memcpy(bytes.data(), points_.data(), kPointTableBytes);
    std::memcpy(bytes.data() + kPointTableBytes, triangles_.data(), kTriangleTableBytes);
    return bytes;
  }

  Surface surface;

 private:
  std::vector<MeshPoint> points_;
  std::vector<MeshTriangle> triangles_;
};

}  // namespace veltrix::testing_support
