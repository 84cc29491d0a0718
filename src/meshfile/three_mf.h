// The surface as a 3MF package (the 3MF Consortium's core format): one mesh object of
// type model, in millimetres, in a ZIP of stored entries.
#pragma once

#include <string>

#include "meshfile/indexed_mesh.h"
#include "meshfile/mesh_colours.h"

namespace veltrix::meshfile {

// The mesh's vertices and faces as they are (welded, z-up, on the plate: see
// PrepareMesh); a face with a repeated vertex encloses nothing and is left out,
// since the format forbids it. With colours, each face takes its colour from
// the core format's base materials, one for each colour used.
std::string ThreeMfBytes(const IndexedMesh& mesh, const MeshColours* colours = nullptr);

}  // namespace veltrix::meshfile
