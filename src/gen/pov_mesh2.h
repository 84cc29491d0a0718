// The surface as a POV-Ray mesh2, which POV-Ray parses and renders faster than
// the L key's union of triangles, declared under the names of that scene file.
#pragma once

#include <string>

#include "gen/face_colours.h"
#include "gen/indexed_mesh.h"
#include "meshfile/byte_stream.h"

namespace veltrix::gen {

// The mesh in the program's stored axes, as the scene file holds its points:
// its box as XMax ... ZLoc and the mesh2 as `fractal`, in POV-Ray 3.7's
// language, so that scenes/render.pov renders it in place of that file. With
// colours, a texture_list of the colours used and each face's index into it.
// Written as it goes, the records formatted by the stream's jobs.
void WritePovMesh2(const IndexedMesh& mesh, meshfile::ByteStream& out, const MeshColours* colours = nullptr);
// The same text as one string.
std::string PovMesh2Text(const IndexedMesh& mesh, const MeshColours* colours = nullptr);

}  // namespace veltrix::gen
