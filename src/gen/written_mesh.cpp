// Turning, scaling and placing the mesh for the format it is written in.
#include "gen/written_mesh.h"

#include <utility>

namespace veltrix::gen {

namespace {

// Blender's PLY importer takes a file's axes as its own, like STL's readers, so PLY is z-up
// too: then every format stands in Blender as on the screen.
bool ZUp(MeshFormat format) {
  return format == MeshFormat::kStl || format == MeshFormat::kPly || format == MeshFormat::k3mf;
}

// Centred across the two axes other than `up`, its lowest point at up = 0.
void PlaceOnGround(IndexedMesh& mesh, std::size_t up) {
  if (mesh.vertices.empty()) return;
  const auto [least, most] = BoxOf(mesh);
  double shift[3];
  for (std::size_t axis = 0; axis < 3; ++axis)
    shift[axis] = axis == up ? -double{least[axis]} : -(double{least[axis]} + most[axis]) / 2;
  for (Position& vertex : mesh.vertices) {
    for (std::size_t axis = 0; axis < 3; ++axis) vertex[axis] = static_cast<Float32>(vertex[axis] + shift[axis]);
  }
}

// glTF's unit is the metre; every other size here is in millimetres.
void InMetres(IndexedMesh& mesh) {
  for (Position& vertex : mesh.vertices) {
    for (Float32& coordinate : vertex) coordinate = static_cast<Float32>(coordinate / 1000.0);
  }
}

}  // namespace

void TurnToAxes(IndexedMesh& mesh, MeshFormat format, Axes axes) {
  if (axes == Axes::kStored) {
    if (format == MeshFormat::kStl) {
      for (Face& face : mesh.faces) std::swap(face[1], face[2]);
    }
    return;
  }
  for (Position& vertex : mesh.vertices) {
    const Float32 down = vertex[1];
    const Float32 towardsEye = vertex[2];
    if (ZUp(format)) {
      vertex = {vertex[0], -towardsEye, -down};
    } else {
      vertex = {vertex[0], -down, towardsEye};
    }
  }
}

bool Welds(const GenOptions& options) { return options.weld || options.format == MeshFormat::k3mf; }

std::optional<std::string> PrepareMesh(IndexedMesh& mesh, const GenOptions& options) {
  TurnToAxes(mesh, options.format, options.axes);
  if (options.size && !ScaleToSize(mesh, *options.size)) return "the surface has no extent to scale to --size";
  if (options.format == MeshFormat::k3mf || options.restOnBase) PlaceOnGround(mesh, ZUp(options.format) ? 2 : 1);
  if (options.format == MeshFormat::kGlb) InMetres(mesh);
  return std::nullopt;
}

}  // namespace veltrix::gen
