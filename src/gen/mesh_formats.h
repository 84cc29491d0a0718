// The surface in the formats of modelling tools and slicers: Wavefront OBJ,
// binary STL and binary little-endian PLY, each built as the file's bytes.
#pragma once

#include <string>

#include "gen/indexed_mesh.h"

namespace veltrix::gen {

// Each writes the mesh's vertices and faces as they are: the axes and the
// winding are the mesh's (see TurnToAxes).
// "v x y z" with nine significant digits, then "f a b c" numbered from 1.
std::string ObjText(const IndexedMesh& mesh);
// Each facet a, b, c with the unit normal (b - a) x (c - a).
std::string StlBytes(const IndexedMesh& mesh);
// Vertices as float x, y, z; faces as a uchar count and int indices.
std::string PlyBytes(const IndexedMesh& mesh);

}  // namespace veltrix::gen
