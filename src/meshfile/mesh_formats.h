// The surface in the formats of modelling tools and slicers: Wavefront OBJ,
// binary STL and binary little-endian PLY, each built as the file's bytes.
#pragma once

#include <string>

#include "meshfile/byte_stream.h"
#include "meshfile/indexed_mesh.h"
#include "meshfile/mesh_colours.h"

namespace veltrix::meshfile {

// Each writes the mesh's vertices and faces as they are: the axes and the
// winding are the mesh's (see TurnToAxes).
// They write as they go, so that only a block of the file is ever in memory.
// "v x y z" with nine significant digits, then "f a b c" numbered from 1.
// With colours: "mtllib" naming the material file, and "usemtl" before each
// run of faces of one colour.
void WriteObj(const IndexedMesh& mesh, ByteStream& out, const MeshColours* colours = nullptr,
              const std::string& materialFile = {});
// Each facet a, b, c with the unit normal (b - a) x (c - a).
void WriteStl(const IndexedMesh& mesh, ByteStream& out);
// Vertices as float x, y, z; faces as a uchar count and int indices. With
// colours (of a mesh split by SplitByColour): uchar red, green, blue after
// each vertex and each face.
void WritePly(const IndexedMesh& mesh, ByteStream& out, const MeshColours* colours = nullptr);

// The same bytes as one string.
std::string ObjText(const IndexedMesh& mesh, const MeshColours* colours = nullptr,
                    const std::string& materialFile = {});
std::string StlBytes(const IndexedMesh& mesh);
std::string PlyBytes(const IndexedMesh& mesh, const MeshColours* colours = nullptr);

}  // namespace veltrix::meshfile
