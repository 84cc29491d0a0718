// The text of the L key's scene file over any store of points and triangles:
// the program's fixed tables and veltrix-gen's growable ones, one text for both.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "mesh/dense_store.h"
#include "mesh/mesh_store.h"

namespace veltrix {

// The box of the corners written; a point no triangle uses does not count.
struct SceneBox {
  Real xMax, yMax, zMax, xMin, yMin, zMin;
};

inline std::size_t TriangleCount(const MeshStore& store) { return std::size_t{store.lastTriangle} + 1; }
inline std::size_t TriangleCount(const DenseStore& store) { return store.triangles.size(); }

template <typename Store>
SceneBox CornerBox(const Store& store) {
  const MeshPoint& first = store.points[store.triangles[0].a];
  SceneBox e{first.x, first.y, first.z, first.x, first.y, first.z};
  const std::size_t count = TriangleCount(store);
  for (std::size_t t = 0; t < count; ++t) {
    const auto& triangle = store.triangles[t];
    for (const auto corner : {triangle.a, triangle.b, triangle.c}) {
      const MeshPoint& q = store.points[corner];
      if (q.x > e.xMax) e.xMax = q.x;
      if (q.y > e.yMax) e.yMax = q.y;
      if (q.z > e.zMax) e.zMax = q.z;
      if (q.x < e.xMin) e.xMin = q.x;
      if (q.y < e.yMin) e.yMin = q.y;
      if (q.z < e.zMin) e.zMin = q.z;
    }
  }
  return e;
}

// Lines 1 to 22: the header, the box and its middle, the union's start.
std::string SceneOpening(const SceneBox& box);
inline constexpr std::string_view kSceneClosing = "}\r\n";

// One corner's line, "    <x, y, z>" and CR LF.
void AppendCorner(std::string& text, const MeshPoint& point);

// Each corner's line formatted when asked for: nothing kept between triangles.
template <typename Store>
class FormattedCorners {
 public:
  explicit FormattedCorners(const Store& store) : store_(store) {}
  std::string_view Line(std::size_t index) {
    line_.clear();
    AppendCorner(line_, store_.points[index]);
    return line_;
  }

 private:
  const Store& store_;
  std::string line_;
};

inline constexpr std::string_view kTriangleStart = "  triangle {\r\n";
inline constexpr std::string_view kTriangleEnd = "  }\r\n";

// Triangles first to last, each with its three corners' lines from `corners`
// (a Line(index) giving the text of point `index`).
template <typename Store, typename Corners>
void AppendTriangles(std::string& text, const Store& store, std::size_t first, std::size_t last, Corners& corners) {
  for (std::size_t t = first; t <= last; ++t) {
    const auto& triangle = store.triangles[t];
    text += kTriangleStart;
    for (const auto corner : {triangle.a, triangle.b, triangle.c}) text += corners.Line(corner);
    text += kTriangleEnd;
  }
}

}  // namespace veltrix
