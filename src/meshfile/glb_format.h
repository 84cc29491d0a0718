// The surface as binary glTF 2.0 (GLB): one mesh of indexed triangles with
// one material, its positions in metres.
#pragma once

#include <cstdint>
#include <string>

#include "meshfile/byte_stream.h"
#include "meshfile/indexed_mesh.h"
#include "meshfile/mesh_colours.h"

namespace veltrix::meshfile {

// The mesh's vertices and faces as they are (y-up, in metres: see
// PrepareMesh): a JSON chunk and a BIN chunk of the positions, then the
// indices, each padded to four bytes. With colours (of a mesh split by
// SplitByColour), each vertex's colour in linear COLOR_0 after the indices,
// under a white material. Written as it goes.
void WriteGlb(const IndexedMesh& mesh, ByteStream& out, const MeshColours* colours = nullptr);
std::string GlbBytes(const IndexedMesh& mesh, const MeshColours* colours = nullptr);
// The length of the file, which its header holds in 32 bits.
std::uint64_t GlbLength(const IndexedMesh& mesh, const MeshColours* colours = nullptr);

}  // namespace veltrix::meshfile
