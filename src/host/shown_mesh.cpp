// The frame's figure through the mesh writers veltrix-gen uses.
#include "host/shown_mesh.h"

#include <array>

#include "meshfile/glb_format.h"
#include "meshfile/mesh_colours.h"
#include "meshfile/mesh_formats.h"
#include "meshfile/three_mf.h"

namespace veltrix::host {

namespace {

// Builds the bytes of a mesh file from the figure of the last frame. ShownMeshBytes prepares one
// welded, oriented mesh, takes the colours separately and hands both to the writer of the chosen
// format. ShownMaterials gets its colours through the same ColoursOf, so an OBJ file and its
// material file start from the same data.
struct FormatName {
  MeshFileFormat format;
  std::string_view name;
};
constexpr std::array<FormatName, 5> kFormatNames = {{{MeshFileFormat::k3mf, "3mf"},
                                                     {MeshFileFormat::kGlb, "glb"},
                                                     {MeshFileFormat::kStl, "stl"},
                                                     {MeshFileFormat::kObj, "obj"},
                                                     {MeshFileFormat::kPly, "ply"}}};

meshfile::MeshColours ColoursOf(const platform::ShownFigure& figure) {
  return meshfile::MeshColours{figure.colours, {}, figure.palette};
}

// Welded and turned upright, then placed as the format expects.
meshfile::IndexedMesh PreparedMesh(const platform::ShownFigure& figure, MeshFileFormat format) {
  // The figure's corners and triangles go into a separate mesh, so the steps below change that one
  // and leave the shown figure as it was.
  meshfile::IndexedMesh mesh = meshfile::WeldIdentical(meshfile::IndexedMesh{
      {figure.corners.begin(), figure.corners.end()}, {figure.triangles.begin(), figure.triangles.end()}});
  meshfile::TurnUpright(mesh, meshfile::UpAxisOf(format));
  // Comes after the turn, because the ground is sought along Z and the mesh must already stand on
  // that axis.
  if (format == MeshFileFormat::k3mf) meshfile::PlaceOnGround(mesh, meshfile::UpAxis::kZ);
  if (format == MeshFileFormat::kGlb) meshfile::InMetres(mesh);
  return mesh;
}

}  // namespace

std::optional<MeshFileFormat> MeshFileFormatNamed(std::string_view name) {
  for (const FormatName& entry : kFormatNames) {
    if (entry.name == name) return entry.format;
  }
  return std::nullopt;
}

std::string_view ExtensionOf(MeshFileFormat format) {
  for (const FormatName& entry : kFormatNames) {
    if (entry.format == format) return entry.name;
  }
  // Reached only for a value that the table doesn't hold.
  return "";
}

bool ShowsFigure(const platform::Pc& pc) {
  // Both tests are needed: the first rules out a text screen, the second the time before any
  // figure was drawn.
  return pc.display == platform::DisplayKind::kGraphics && !pc.shown.triangles.empty();
}

std::string ShownMeshBytes(const platform::ShownFigure& figure, MeshFileFormat format,
                           const std::string& materialFile) {
  const meshfile::IndexedMesh mesh = PreparedMesh(figure, format);
  const meshfile::MeshColours colours = ColoursOf(figure);
  switch (format) {
    case MeshFileFormat::k3mf: return meshfile::ThreeMfBytes(mesh, &colours);
    case MeshFileFormat::kStl: return meshfile::StlBytes(mesh);
    case MeshFileFormat::kObj: return meshfile::ObjText(mesh, &colours, materialFile);
    case MeshFileFormat::kPly: {
      // The split yields a new mesh with colours of its own, so the writer must get both from the
      // split and not the colours made above.
      const meshfile::ColouredMesh split = meshfile::SplitByColour(mesh, colours);
      return meshfile::PlyBytes(split.mesh, &split.colours);
    }
    case MeshFileFormat::kGlb: {
      const meshfile::ColouredMesh split = meshfile::SplitByColour(mesh, colours);
      return meshfile::GlbBytes(split.mesh, &split.colours);
    }
  }
  // Each listed format returns from its case, so only a value outside them ends here, with empty
  // bytes.
  return {};
}

std::string ShownMaterials(const platform::ShownFigure& figure) { return meshfile::MtlText(ColoursOf(figure)); }

}  // namespace veltrix::host
