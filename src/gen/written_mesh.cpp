// Turning, scaling and placing the mesh for the format it is written in.
#include "gen/written_mesh.h"

#include <utility>

namespace veltrix::gen {

namespace {

// Blender's PLY importer takes a file's axes as its own, like STL's readers, so PLY is z-up
// too: then every format stands in Blender as on the screen.
meshfile::UpAxis UpOf(MeshFormat format) {
  const bool zUp = format == MeshFormat::kStl || format == MeshFormat::kPly || format == MeshFormat::k3mf;
  return zUp ? meshfile::UpAxis::kZ : meshfile::UpAxis::kY;
}

}  // namespace

void TurnToAxes(IndexedMesh& mesh, MeshFormat format, Axes axes) {
  if (axes == Axes::kStored) {
    if (format == MeshFormat::kStl) {
      for (Face& face : mesh.faces) std::swap(face[1], face[2]);
    }
    return;
  }
  meshfile::TurnUpright(mesh, UpOf(format));
}

bool Welds(const GenOptions& options) { return options.weld || options.format == MeshFormat::k3mf; }

std::optional<std::string> PrepareMesh(IndexedMesh& mesh, const GenOptions& options) {
  TurnToAxes(mesh, options.format, options.axes);
  if (options.size && !ScaleToSize(mesh, *options.size)) return "the surface has no extent to scale to --size";
  if (options.format == MeshFormat::k3mf || options.restOnBase) meshfile::PlaceOnGround(mesh, UpOf(options.format));
  if (options.format == MeshFormat::kGlb) meshfile::InMetres(mesh);
  return std::nullopt;
}

}  // namespace veltrix::gen
