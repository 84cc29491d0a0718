// The surface in the formats of modelling tools and slicers: Wavefront OBJ,
// binary STL and binary little-endian PLY, each built as the file's bytes.
#pragma once

#include <string>

#include "gen/byte_stream.h"
#include "gen/indexed_mesh.h"

namespace veltrix::gen {

// Each writes the mesh's vertices and faces as they are: the axes and the
// winding are the mesh's (see TurnToAxes).
// They write as they go, so that only a block of the file is ever in memory.
// "v x y z" with nine significant digits, then "f a b c" numbered from 1.
void WriteObj(const IndexedMesh& mesh, ByteStream& out);
// Each facet a, b, c with the unit normal (b - a) x (c - a).
void WriteStl(const IndexedMesh& mesh, ByteStream& out);
// Vertices as float x, y, z; faces as a uchar count and int indices.
void WritePly(const IndexedMesh& mesh, ByteStream& out);

// The same bytes as one string.
std::string ObjText(const IndexedMesh& mesh);
std::string StlBytes(const IndexedMesh& mesh);
std::string PlyBytes(const IndexedMesh& mesh);

}  // namespace veltrix::gen
