// Builds the benchmark surfaces the way the start-up, the first display and
// the Return key build them.
#include "workload.h"

#include <algorithm>

#include "gfxsetup/graphics_setup.h"
#include "shell/shared_steps.h"
#include "view/projection.h"

namespace veltrix::bench {

namespace {

constexpr int kVgaMedium = 1;  // 640x350, two pages

// Returns a finished config so that the constructor can pass it to pc in its initializer list; all
// but the adapter keeps its default.
platform::PcConfig VgaConfig() {
  platform::PcConfig config;
  config.adapter = platform::Adapter::kVga;
  return config;
}

}  // namespace

// Copies the full capacity, not just the entries in use, so saving and restoring cost the same for
// a small mesh as for a large one.
MeshCopy SaveMesh(const Surface& surface) {
  const MeshStore& store = surface.store;
  MeshCopy copy;
  copy.points.assign(store.points, store.points + kPointCapacity);
  copy.triangles.assign(store.triangles, store.triangles + kTriangleCapacity);
  copy.lastPoint = store.lastPoint;
  copy.lastTriangle = store.lastTriangle;
  copy.alternationCount = surface.alternationCount;
  copy.inOutCount = surface.inOutCount;
  return copy;
}

// Touches only the points and their counter. The copy must come from SaveMesh: a default MeshCopy
// has empty tables and would reset the counter without writing a point.
void RestorePoints(const MeshCopy& copy, Surface& surface) {
  std::copy(copy.points.begin(), copy.points.end(), surface.store.points);
  surface.store.lastPoint = copy.lastPoint;
}

void RestoreTriangles(const MeshCopy& copy, Surface& surface) {
  std::copy(copy.triangles.begin(), copy.triangles.end(), surface.store.triangles);
  surface.store.lastTriangle = copy.lastTriangle;
}

// Puts back the mesh and its two counters but not the view, whose turn angles stay as last set.
void RestoreMesh(const MeshCopy& copy, Surface& surface) {
  RestorePoints(copy, surface);
  RestoreTriangles(copy, surface);
  surface.alternationCount = copy.alternationCount;
  surface.inOutCount = copy.inOutCount;
}

// 0.0628 radians is 3.6 degrees, so a hundred turns make a full circle. ComputeTurn comes last,
// once all three angles are in place.
void SetRightArrowTurn(ViewState& view) {
  view.turnY = StoreReal(Constant(0.06283185307179587));  // 2 pi / 100
  view.turnX = StoreReal(Constant(0.0));
  view.turnZ = StoreReal(Constant(0.0));
  ComputeTurn(view);
}

// host, pc and program are built in their order of declaration in the class, each needing the one
// before, so those members must not be reordered.
Workload::Workload(std::string workloadName, std::uint16_t fractalType)
    : name(std::move(workloadName)), pc(VgaConfig(), host), program(pc) {
  StartUp(fractalType);
  IterateToLimit();
  finished = SaveMesh(program.surface);
}

// The body runs before the members are destroyed, so program.memory still exists when the tables
// go back to it.
Workload::~Workload() { FreeHeap(program.surface.store, program.memory); }

// The order matters: the heap exists before the shape fills it, and the sort follows the turn so
// that it fits the start orientation. The fixed seed makes each run draw the same random sequence.
void Workload::StartUp(std::uint16_t fractalType) {
  InitHeap(program.surface.store, program.memory);
  program.random.Seed(1);
  // BGI drivers have to be registered before InitGraph can use them.
  for (const platform::DriverImage& image : platform::BuiltInDriverImages()) pc.graphics.RegisterBGIdriver(image);
  int driver = platform::kVga;
  int mode = kVgaMedium;
  pc.graphics.InitGraph(driver, mode, "");
  program.paletteMap = SelectPaletteMap(driver, mode);
  SetShadePalette(program);
  InitView(program);
  SetDefaultFractalType(program.fractal);
  SetDefaultShape(program.shape);
  SetDefaultDisplayMode(program.display);
  program.zRangePolicy = TruncateZ;
  // Overrides the type set by SetDefaultFractalType above; type and step function are changed
  // together so that they agree.
  program.fractal.fractalType = fractalType;
  program.fractal.currentStep = IterationStepOf(fractalType);
  BuildCurrentShape(program);
  program.zRangePolicy(program.surface, program.view.zLimit);
  TurnToStartOrientation(program.view, program.surface.store);
  SortIfNeeded(program.surface.store, program.display);
}

// Stops at the first step that leaves lastPoint unchanged; that step is neither sorted nor
// counted. If the very first one adds nothing, beforeLastStep stays empty and returns stays 0.
void Workload::IterateToLimit() {
  MeshStore& store = program.surface.store;
  while (true) {
    MeshCopy before = SaveMesh(program.surface);
    program.fractal.currentStep(program.surface);
    if (store.lastPoint == before.lastPoint) return;  // the point table is full
    SortIfNeeded(program.surface.store, program.display);
    // Moved, since before is not used again and copying would duplicate both tables.
    beforeLastStep = std::move(before);
    ++returns;
  }
}

void ProjectShownPolygons(const Program& program, Polygons& polygons) {
  const MeshStore& store = program.surface.store;
  const ProjectionTable corners(program.view, store);
  polygons.clear();
  // lastTriangle is an index, not a count: 5 means six triangles. The 32-bit counter lets the loop
  // end even at 65535, where a 16-bit one would wrap to 0.
  for (std::uint32_t t = 0; t <= store.lastTriangle; ++t) {
    const auto polygon = corners.Place(store.triangles[t]);
    if (polygon) polygons.push_back(*polygon);
  }
}

// Allocates a new vector on each call; timed loops use ProjectShownPolygons with a vector they
// keep.
Polygons ShownPolygons(const Program& program) {
  Polygons polygons;
  ProjectShownPolygons(program, polygons);
  return polygons;
}

}  // namespace veltrix::bench
