// The figure the last frame drew as a mesh file, for the window's mesh key
// and the page's downloads: welded, upright, in the frame's colours.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "meshfile/indexed_mesh.h"
#include "platform/pc.h"
#include "platform/shown_figure.h"

namespace veltrix::host {

using MeshFileFormat = meshfile::FileFormat;

// The format of --mesh-format's name (3mf, glb, stl, obj, ply); none for another.
std::optional<MeshFileFormat> MeshFileFormatNamed(std::string_view name);
// Its file name extension, which is also its name.
std::string_view ExtensionOf(MeshFileFormat format);

// Whether the screen shows the figure of the last frame drawn (not a text screen, nor the start).
bool ShowsFigure(const platform::Pc& pc);

// The file's bytes, as veltrix-gen writes the same figure with --weld and
// --colours: the format's up axis, 3MF on the build plate, glb in metres,
// every format but STL in the frame's colours. An OBJ file names the material
// file `materialFile` (see ShownMaterials).
std::string ShownMeshBytes(const platform::ShownFigure& figure, MeshFileFormat format,
                           const std::string& materialFile = {});
// OBJ's material file: one material for each colour the frame's triangles show.
std::string ShownMaterials(const platform::ShownFigure& figure);

}  // namespace veltrix::host
