// Welding, the box, the size and the pose of a float mesh.
#include "meshfile/indexed_mesh.h"

#include <algorithm>
#include <map>

#include "meshfile/float_bits.h"

namespace veltrix::meshfile {

namespace {

using PositionBits = std::array<std::uint32_t, 3>;

// Comparing bits gives the map a strict order for every value, even NaN. It also keeps 0.0 and
// -0.0 apart as two vertices.
PositionBits BitsOfPosition(const Position& position) {
  return {BitsOf(position[0]), BitsOf(position[1]), BitsOf(position[2])};
}

}  // namespace

// Numbers vertices in the order the faces first use them, so a vertex in no face is dropped. Faces
// keep their order and corner order: if vertices 3 and 4 repeat 2 and 1, faces (0,1,2), (3,4,5)
// become (0,1,2), (2,1,3).
IndexedMesh WeldIdentical(const IndexedMesh& mesh) {
  IndexedMesh welded;
  std::map<PositionBits, std::uint32_t> vertexOf;
  welded.faces.reserve(mesh.faces.size());
  for (const Face& face : mesh.faces) {
    Face joined{};
    for (std::size_t corner = 0; corner < face.size(); ++corner) {
      const Position& position = mesh.vertices[face[corner]];
      // The index offered is the one push_back will fill next; it is stored only when the position
      // is new.
      const auto [entry, added] =
          vertexOf.try_emplace(BitsOfPosition(position), static_cast<std::uint32_t>(welded.vertices.size()));
      if (added) welded.vertices.push_back(position);
      joined[corner] = entry->second;
    }
    welded.faces.push_back(joined);
  }
  return welded;
}

// Needs at least one vertex; starting from a real one keeps the box right when all coordinates are
// negative.
MeshBox BoxOf(const IndexedMesh& mesh) {
  MeshBox box{mesh.vertices.front(), mesh.vertices.front()};
  for (const Position& vertex : mesh.vertices) {
    for (std::size_t axis = 0; axis < 3; ++axis) {
      box.least[axis] = std::min(box.least[axis], vertex[axis]);
      box.most[axis] = std::max(box.most[axis], vertex[axis]);
    }
  }
  return box;
}

// One factor for all axes keeps the proportions: extents 2, 4 and 1 with size 100 give factor 25
// and 50, 100, 25. An empty mesh, or one whose vertices coincide, returns false unchanged.
bool ScaleToSize(IndexedMesh& mesh, double size) {
  double extent = 0;
  for (std::size_t axis = 0; axis < 3; ++axis) {
    auto [least, most] =
        std::minmax_element(mesh.vertices.begin(), mesh.vertices.end(),
                            [axis](const Position& a, const Position& b) { return a[axis] < b[axis]; });
    if (least == mesh.vertices.end()) return false;
    extent = std::max(extent, static_cast<double>((*most)[axis]) - static_cast<double>((*least)[axis]));
  }
  if (!(extent > 0)) return false;
  const double factor = size / extent;
  for (Position& vertex : mesh.vertices) {
    for (Float32& coordinate : vertex) coordinate = static_cast<Float32>(coordinate * factor);
  }
  return true;
}

// Input has y down and z towards the eye: (1,2,3) becomes (1,-3,-2) with z up, otherwise (1,-2,3).
// Either way left-handed axes become right-handed, so the faces need no reordering.
void TurnUpright(IndexedMesh& mesh, UpAxis up) {
  for (Position& vertex : mesh.vertices) {
    const Float32 down = vertex[1];
    const Float32 towardsEye = vertex[2];
    if (up == UpAxis::kZ) {
      vertex = {vertex[0], -towardsEye, -down};
    } else {
      vertex = {vertex[0], -down, towardsEye};
    }
  }
}

// Moves the lowest point to height 0 and centres the other axes: x from 2 to 6 shifts by -4, to -2
// to 2. Run it after TurnUpright with the same axis.
void PlaceOnGround(IndexedMesh& mesh, UpAxis up) {
  if (mesh.vertices.empty()) return;
  const std::size_t upIndex = up == UpAxis::kZ ? 2 : 1;
  const auto [least, most] = BoxOf(mesh);
  double shift[3];
  for (std::size_t axis = 0; axis < 3; ++axis)
    shift[axis] = axis == upIndex ? -double{least[axis]} : -(double{least[axis]} + most[axis]) / 2;
  for (Position& vertex : mesh.vertices) {
    for (std::size_t axis = 0; axis < 3; ++axis) vertex[axis] = static_cast<Float32>(vertex[axis] + shift[axis]);
  }
}

// Divides by 1000 on each call, so 2500 becomes 2.5; apply it once.
void InMetres(IndexedMesh& mesh) {
  for (Position& vertex : mesh.vertices) {
    for (Float32& coordinate : vertex) coordinate = static_cast<Float32>(coordinate / 1000.0);
  }
}

}  // namespace veltrix::meshfile
