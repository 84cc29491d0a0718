// The largest surfaces the program reaches, built in-process on an emulated PC
// in the order the program itself builds them, for the benchmarks of both builds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "state/program.h"
#include "support/scripted_host_link.h"
#include "view/render.h"
#include "view/view_update.h"

namespace veltrix::bench {

// Both tables over their whole capacity, with the counters and the surface's state.
struct MeshCopy {
  std::vector<MeshPoint> points;
  std::vector<MeshTriangle> triangles;
  std::uint16_t lastPoint = 0;
  std::uint16_t lastTriangle = 0;
  std::uint16_t alternationCount = 0;
  std::uint16_t inOutCount = 0;
};

MeshCopy SaveMesh(const Surface& surface);
void RestoreMesh(const MeshCopy& copy, Surface& surface);
void RestorePoints(const MeshCopy& copy, Surface& surface);
void RestoreTriangles(const MeshCopy& copy, Surface& surface);

// One arrow-key turn to the right, as the rotation group sets it.
void SetRightArrowTurn(ViewState& view);

// A figure from "Triangle" under one fractal type, iterated with Return (each
// step followed by its sort) until a Return adds nothing, in the start
// orientation on VGA 640x350.
class Workload {
 public:
  Workload(std::string name, std::uint16_t fractalType);
  Workload(const Workload&) = delete;
  Workload& operator=(const Workload&) = delete;
  ~Workload();

  const std::string name;
  platform::testing_support::ScriptedHostLink host;  // no keys: the program never waits for one
  platform::Pc pc;
  Program program;
  MeshCopy beforeLastStep;  // the mesh just before the last Return that added to it
  MeshCopy finished;        // the largest mesh, sorted
  int returns = 0;          // Returns that added to the mesh

 private:
  void StartUp(std::uint16_t fractalType);
  void IterateToLimit();
};

using Polygons = std::vector<std::array<platform::PointType, 3>>;

// The screen polygons of every triangle the renderers draw, in table order,
// placed as a redraw places them (every point projected once, the hiding
// rule); the vector is refilled, so that a loop over frames allocates nothing.
void ProjectShownPolygons(const Program& program, Polygons& polygons);
Polygons ShownPolygons(const Program& program);

}  // namespace veltrix::bench
