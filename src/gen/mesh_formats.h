// The surface in the formats of modelling tools and slicers: Wavefront OBJ,
// binary STL and binary little-endian PLY, each built as the file's bytes.
#pragma once

#include <string>

#include "gen/indexed_mesh.h"

namespace veltrix::gen {

// "v x y z" with nine significant digits, then "f a b c" numbered from 1, in
// the stored winding.
std::string ObjText(const IndexedMesh& mesh);
// The stored corners run clockwise seen from outside, so each facet is written
// a, c, b with the unit normal (c - a) x (b - a): a closed surface then has the
// outward normals and counter-clockwise facets that slicers expect.
std::string StlBytes(const IndexedMesh& mesh);
// Vertices as float x, y, z; faces as a uchar count and int indices, in the stored winding.
std::string PlyBytes(const IndexedMesh& mesh);

}  // namespace veltrix::gen
