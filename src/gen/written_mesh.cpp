// Turning, scaling and placing the mesh for the format it is written in.
#include "gen/written_mesh.h"

#include <utility>

namespace veltrix::gen {

namespace {

// The mesh file format of a mesh format (OBJ's for the report without a mesh file).
meshfile::FileFormat FileFormatOf(MeshFormat format) {
  switch (format) {
    case MeshFormat::k3mf: return meshfile::FileFormat::k3mf;
    case MeshFormat::kGlb: return meshfile::FileFormat::kGlb;
    case MeshFormat::kStl: return meshfile::FileFormat::kStl;
    case MeshFormat::kPly: return meshfile::FileFormat::kPly;
    default: return meshfile::FileFormat::kObj;
  }
}

meshfile::UpAxis UpOf(MeshFormat format) { return meshfile::UpAxisOf(FileFormatOf(format)); }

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
