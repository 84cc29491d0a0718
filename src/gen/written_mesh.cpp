// Turning, scaling and placing the mesh for the format it is written in.
#include "gen/written_mesh.h"

#include <utility>

namespace veltrix::gen {

namespace {

bool ZUp(MeshFormat format) { return format == MeshFormat::kStl; }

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

std::optional<std::string> PrepareMesh(IndexedMesh& mesh, const GenOptions& options) {
  TurnToAxes(mesh, options.format, options.axes);
  if (options.size && !ScaleToSize(mesh, *options.size)) return "the surface has no extent to scale to --size";
  return std::nullopt;
}

}  // namespace veltrix::gen
