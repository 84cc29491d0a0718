// A surface as a vertex list and faces of 32-bit floats, as the modelling
// formats hold it; shared by veltrix-gen and the front ends.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace veltrix::meshfile {

// The 32-bit IEEE single that OBJ, STL and PLY files carry.
using Float32 = float;
using Position = std::array<Float32, 3>;
using Face = std::array<std::uint32_t, 3>;  // a, b, c as the triangle stores them

struct IndexedMesh {
  std::vector<Position> vertices;
  std::vector<Face> faces;  // in triangle table order
};

// Vertices whose three coordinates have identical bit patterns become one, in
// order of first reference by the faces; vertices no face uses go.
IndexedMesh WeldIdentical(const IndexedMesh& mesh);

// The least and the most of each coordinate over the vertices; the mesh must have one.
struct MeshBox {
  Position least;
  Position most;
};
MeshBox BoxOf(const IndexedMesh& mesh);

// Scales every vertex about the origin by one factor, so that the largest of
// the mesh's extents along x, y and z becomes `size`. False, with the mesh
// unchanged, when the mesh has no extent at all (no vertices, or one point).
bool ScaleToSize(IndexedMesh& mesh, double size);

// Which axis of a format's file points up.
enum class UpAxis { kY, kZ };

// The mesh file formats.
enum class FileFormat { k3mf, kGlb, kStl, kObj, kPly };

// Blender's PLY and STL importers take a file's axes as their own, and slicers
// stand STL and 3MF on z: those are z-up; OBJ's and glTF's readers turn y-up.
constexpr UpAxis UpAxisOf(FileFormat format) {
  return format == FileFormat::kStl || format == FileFormat::kPly || format == FileFormat::k3mf ? UpAxis::kZ
                                                                                                : UpAxis::kY;
}

// The stored coordinates (screen y grows downwards, z towards the eye) turned
// upright: (x, -y, z) with y up, or its z-up turn (x, -z, -y). Both keep the
// corner order, which then runs counter-clockwise seen from outside.
void TurnUpright(IndexedMesh& mesh, UpAxis up);

// Centred across the two axes other than `up`, its lowest point at up = 0.
void PlaceOnGround(IndexedMesh& mesh, UpAxis up);

// Millimetres into metres, glTF's unit.
void InMetres(IndexedMesh& mesh);

}  // namespace veltrix::meshfile
