// Numbering the points of the surface as vertices, with or without welding.
#include "gen/indexed_mesh.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

namespace veltrix::gen {

namespace {

constexpr std::uint32_t kUnnumbered = UINT32_MAX;

// The three bit patterns of a position, so that -0 and +0 stay apart and no
// tolerance can join points the program keeps separate.
struct PositionKey {
  std::uint32_t x, y, z;
  bool operator==(const PositionKey&) const = default;
};

struct PositionKeyHash {
  std::size_t operator()(const PositionKey& key) const {
    std::uint64_t hash = key.x;
    hash = hash * 0x9E3779B97F4A7C15ULL ^ key.y;
    hash = hash * 0x9E3779B97F4A7C15ULL ^ key.z;
    return static_cast<std::size_t>(hash ^ (hash >> 29));
  }
};

Position PositionOf(const MeshPoint& point) {
  return {static_cast<Float32>(ToDouble(Widen(point.x))), static_cast<Float32>(ToDouble(Widen(point.y))),
          static_cast<Float32>(ToDouble(Widen(point.z)))};
}

PositionKey KeyOf(const Position& position) {
  return {std::bit_cast<std::uint32_t>(position[0]), std::bit_cast<std::uint32_t>(position[1]),
          std::bit_cast<std::uint32_t>(position[2])};
}

// Vertex numbers of the point records in use; kUnnumbered for records no triangle uses.
std::vector<std::uint32_t> NumberRecords(const DenseStore& store) {
  std::vector<bool> referenced(store.points.size(), false);
  for (const DenseTriangle& triangle : store.triangles) {
    for (std::uint32_t corner : {triangle.a, triangle.b, triangle.c}) referenced[corner] = true;
  }
  std::vector<std::uint32_t> numbers(referenced.size(), kUnnumbered);
  std::uint32_t next = 0;
  for (std::size_t record = 0; record < referenced.size(); ++record) {
    if (referenced[record]) numbers[record] = next++;
  }
  return numbers;
}

IndexedMesh Unwelded(const DenseStore& store) {
  const std::vector<std::uint32_t> numbers = NumberRecords(store);
  IndexedMesh mesh;
  mesh.vertices.reserve(numbers.size());
  for (std::size_t record = 0; record < numbers.size(); ++record) {
    if (numbers[record] != kUnnumbered) mesh.vertices.push_back(PositionOf(store.points[record]));
  }
  mesh.faces.reserve(store.triangles.size());
  for (const DenseTriangle& triangle : store.triangles) {
    mesh.faces.push_back({numbers[triangle.a], numbers[triangle.b], numbers[triangle.c]});
  }
  return mesh;
}

IndexedMesh Welded(const DenseStore& store) {
  IndexedMesh mesh;
  mesh.faces.reserve(store.triangles.size());
  std::unordered_map<PositionKey, std::uint32_t, PositionKeyHash> vertexAt;
  vertexAt.reserve(store.points.size());
  auto vertexOf = [&](std::uint32_t record) {
    const Position position = PositionOf(store.points[record]);
    const auto [entry, added] = vertexAt.try_emplace(KeyOf(position), static_cast<std::uint32_t>(mesh.vertices.size()));
    if (added) mesh.vertices.push_back(position);
    return entry->second;
  };
  for (const DenseTriangle& triangle : store.triangles) {
    const std::uint32_t a = vertexOf(triangle.a);
    const std::uint32_t b = vertexOf(triangle.b);
    const std::uint32_t c = vertexOf(triangle.c);
    mesh.faces.push_back({a, b, c});
  }
  return mesh;
}

}  // namespace

IndexedMesh MakeIndexedMesh(const DenseStore& store, bool weld) { return weld ? Welded(store) : Unwelded(store); }

IndexedMesh MakeIndexedMesh(const MeshStore& store, bool weld) { return MakeIndexedMesh(DenseCopyOf(store), weld); }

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

}  // namespace veltrix::gen
