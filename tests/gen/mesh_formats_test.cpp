// OBJ, STL and PLY read back by readers of the test's own: with --axes stored
// every face carries the stored corners and welding joins identical points
// only; upright, each format has its tool's up axis and outward facets.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <vector>

#include "gen/gen_program.h"
#include "gen/written_mesh.h"
#include "gen_test_support.h"
#include "meshfile/mesh_formats.h"

namespace veltrix::gen {
namespace {

using testing_support::Float32At;
using testing_support::ReadBytes;
using testing_support::Request;
using testing_support::ScratchDirectory;
using testing_support::Uint16At;
using testing_support::Uint32At;

using Triple = std::array<double, 3>;

// The common form that the OBJ, PLY and GLB readers return and AsMesh gives to STL facets, so that
// one set of checks serves them all. A double holds every single exactly, so coordinates can be
// compared with ==.
struct DecodedMesh {
  std::vector<Triple> vertices;
  std::vector<std::array<std::size_t, 3>> faces;  // 0-based
};

Triple StoredPoint(const MeshStore& store, std::uint16_t record) {
  const MeshPoint& p = store.points[record];
  return {ToDouble(Widen(p.x)), ToDouble(Widen(p.y)), ToDouble(Widen(p.z))};
}

// Face t must carry exactly the coordinates of the stored corners, in the given order.
void ExpectStoredCorners(const MeshStore& store, const DecodedMesh& mesh) {
  // lastTriangle is the index of the last triangle, not a count, hence the 1 added. A mismatch
  // ends the helper here, before the loop could index past the stored triangles.
  ASSERT_EQ(mesh.faces.size(), store.lastTriangle + 1u);
  for (std::size_t t = 0; t < mesh.faces.size(); ++t) {
    const MeshTriangle& triangle = store.triangles[t];
    const std::array<std::uint16_t, 3> corners = {triangle.a, triangle.b, triangle.c};
    for (int k = 0; k < 3; ++k) {
      // Guards the lookup on the next line. An OBJ index of 0 also ends up here: less 1 it wraps
      // to the largest size_t.
      ASSERT_LT(mesh.faces[t][k], mesh.vertices.size());
      // Compares positions and not vertex numbers, since welding renumbers the vertices but must
      // leave each corner where it was.
      EXPECT_EQ(mesh.vertices[mesh.faces[t][k]], StoredPoint(store, corners[k])) << "face " << t << " corner " << k;
    }
  }
}

DecodedMesh ReadObj(const std::string& text) {
  DecodedMesh mesh;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "v") {
      // Rounding the text to a single and then widening it gives the stored value back only if the
      // file wrote enough digits, which is what the exact comparison demands.
      float x, y, z;  // a single read back from its text
      fields >> x >> y >> z;
      EXPECT_TRUE(fields) << line;
      mesh.vertices.push_back({x, y, z});
    } else if (kind == "f") {
      std::size_t a, b, c;
      fields >> a >> b >> c;
      EXPECT_TRUE(fields) << line;
      mesh.faces.push_back({a - 1, b - 1, c - 1});
    } else {
      // Only comments may stand beside v and f lines; an empty line has an empty kind and fails
      // too.
      EXPECT_EQ(kind.substr(0, 1), "#") << line;
    }
  }
  return mesh;
}

DecodedMesh ReadPly(const std::string& bytes) {
  const std::string end = "end_header\n";
  const std::size_t body = bytes.find(end) + end.size();
  std::istringstream header(bytes.substr(0, body));
  std::vector<std::string> lines;
  for (std::string line; std::getline(header, line);) lines.push_back(line);
  const std::vector<std::string> fixedLines = {"ply", "format binary_little_endian 1.0"};
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 2), fixedLines);
  std::size_t vertexCount = 0, faceCount = 0;
  for (const std::string& line : lines) {
    // Only the line that matches the pattern assigns its count; the other header lines leave both
    // counts as they are.
    std::sscanf(line.c_str(), "element vertex %zu", &vertexCount);
    std::sscanf(line.c_str(), "element face %zu", &faceCount);
  }
  EXPECT_NE(std::find(lines.begin(), lines.end(), "property list uchar int vertex_indices"), lines.end());
  // A vertex takes three 4-byte singles, 12 bytes; a face takes a count byte and three 4-byte
  // indices, 13 bytes. Four vertices and four faces thus need 48 + 52 = 100 bytes after the
  // header.
  EXPECT_EQ(bytes.size(), body + 12 * vertexCount + 13 * faceCount);
  DecodedMesh mesh;
  std::size_t at = body;
  for (std::size_t v = 0; v < vertexCount; ++v, at += 12) {
    mesh.vertices.push_back({Float32At(bytes, at), Float32At(bytes, at + 4), Float32At(bytes, at + 8)});
  }
  for (std::size_t f = 0; f < faceCount; ++f, at += 13) {
    EXPECT_EQ(bytes.at(at), 3);
    mesh.faces.push_back({Uint32At(bytes, at + 1), Uint32At(bytes, at + 5), Uint32At(bytes, at + 9)});
  }
  return mesh;
}

struct StlFacet {
  Triple normal;
  std::array<Triple, 3> corners;
};

std::vector<StlFacet> ReadStl(const std::string& bytes) {
  EXPECT_NE(bytes.substr(0, 5), "solid");  // readers take such a file for ASCII STL
  const std::uint32_t count = Uint32At(bytes, 80);
  // An 80-byte header and a 4-byte count come first. Each facet then takes 12 bytes of normal, 36
  // of corners and 2 of attributes, so a file of one facet has 134 bytes.
  EXPECT_EQ(bytes.size(), 84 + 50 * std::size_t{count});
  std::vector<StlFacet> facets;
  for (std::size_t at = 84; at + 50 <= bytes.size(); at += 50) {
    StlFacet facet;
    for (int axis = 0; axis < 3; ++axis) facet.normal[axis] = Float32At(bytes, at + 4 * axis);
    for (int k = 0; k < 3; ++k) {
      // The corners follow the 12 bytes of the normal: corner 1's z lies at 12 + 12 + 8 = 32 bytes
      // into the record.
      for (int axis = 0; axis < 3; ++axis) facet.corners[k][axis] = Float32At(bytes, at + 12 + 12 * k + 4 * axis);
    }
    EXPECT_EQ(Uint16At(bytes, at + 48), 0);
    facets.push_back(facet);
  }
  return facets;
}

Triple Minus(const Triple& p, const Triple& q) { return {p[0] - q[0], p[1] - q[1], p[2] - q[2]}; }
Triple Cross(const Triple& u, const Triple& w) {
  return {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
}
double Dot(const Triple& u, const Triple& w) { return u[0] * w[0] + u[1] * w[1] + u[2] * w[2]; }

// Positive when a closed surface's facets run counter-clockwise seen from outside.
double SignedVolume(const std::vector<StlFacet>& facets) {
  double volume = 0;
  // Each facet adds the signed volume of its tetrahedron with the origin. Over a closed surface
  // the parts outside cancel, so the origin may lie anywhere.
  for (const StlFacet& f : facets) volume += Dot(f.corners[0], Cross(f.corners[1], f.corners[2])) / 6.0;
  return volume;
}

// The mesh as --axes stored writes it in the format.
IndexedMesh StoredMesh(const MeshStore& store, MeshFormat format, bool weld) {
  IndexedMesh mesh = MakeIndexedMesh(store, weld);
  TurnToAxes(mesh, format, Axes::kStored);
  return mesh;
}

// Owns the figure whose store the tests read; Store() returns a reference into it, so the Built
// must outlive every use of the store.
struct Built {
  Figure figure;
  const MeshStore& Store() const { return figure.surface.store; }
};

void Build(Built& built, int shape, int type, int iterations) {
  BuildFigure(built.figure, Request(static_cast<std::uint16_t>(shape), static_cast<std::uint16_t>(type), iterations));
}

TEST(ObjFile, CarriesEveryStoredCornerInTheStoredWinding) {
  for (bool weld : {false, true}) {
    Built built;
    Build(built, 1, 1, 2);
    ExpectStoredCorners(built.Store(), ReadObj(ObjText(StoredMesh(built.Store(), MeshFormat::kObj, weld))));
  }
}

TEST(ObjFile, WritesOneVertexPerRecordOrOnePerPositionWhenWelded) {
  Built built;
  Build(built, 1, 1, 2);
  // The 31 records hold 25 different positions, so welding drops the six that repeat one.
  EXPECT_EQ(ReadObj(ObjText(StoredMesh(built.Store(), MeshFormat::kObj, false))).vertices.size(), 31u);
  EXPECT_EQ(ReadObj(ObjText(StoredMesh(built.Store(), MeshFormat::kObj, true))).vertices.size(), 25u);
}

TEST(ObjFile, NumbersThePyramidFromOne) {
  Built built;
  BuildFigure(built.figure, Request(2, 1, 0, Orientation::kNone));
  const std::string text = ObjText(StoredMesh(built.Store(), MeshFormat::kObj, false));
  // Takes everything from the first face line to the end of the text, so the comparison also fails
  // if anything follows the faces.
  const std::string faces = text.substr(text.find("\nf ") + 1);
  EXPECT_EQ(faces, "f 1 3 2\nf 2 4 1\nf 3 4 2\nf 4 3 1\n");
}

TEST(PlyFile, CarriesEveryStoredCornerInTheStoredWinding) {
  for (bool weld : {false, true}) {
    Built built;
    Build(built, 2, 2, 1);
    const DecodedMesh mesh = ReadPly(PlyBytes(StoredMesh(built.Store(), MeshFormat::kPly, weld)));
    // Unwelded, the four corners of the pyramid are joined by six records for each of its four
    // faces, 28 in all; welding leaves 22.
    EXPECT_EQ(mesh.vertices.size(), weld ? 22u : 4u + 4u * 6u);
    ExpectStoredCorners(built.Store(), mesh);
  }
}

TEST(StlFile, StoredAxesWriteEachTriangleAsACBWithItsUnitNormal) {
  Built built;
  Build(built, 4, 3, 2);
  const std::vector<StlFacet> facets = ReadStl(StlBytes(StoredMesh(built.Store(), MeshFormat::kStl, false)));
  const MeshStore& store = built.Store();
  ASSERT_EQ(facets.size(), store.lastTriangle + 1u);
  for (std::size_t t = 0; t < facets.size(); ++t) {
    const MeshTriangle& triangle = store.triangles[t];
    EXPECT_EQ(facets[t].corners[0], StoredPoint(store, triangle.a)) << t;
    EXPECT_EQ(facets[t].corners[1], StoredPoint(store, triangle.c)) << t;
    EXPECT_EQ(facets[t].corners[2], StoredPoint(store, triangle.b)) << t;
    // The expected normal is (c - a) x (b - a), taken from the corners in the order the file has
    // them, so a normal of the right direction but the wrong sign fails as well.
    const Triple n =
        Cross(Minus(facets[t].corners[1], facets[t].corners[0]), Minus(facets[t].corners[2], facets[t].corners[0]));
    const double length = std::sqrt(Dot(n, n));
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(facets[t].normal[axis], n[axis] / length, 1e-6) << t;
  }
}

// A regular tetrahedron of edge 2 holds 8 / (6 sqrt 2); one step of "Middle
// Triangle" adds a regular tetrahedron of edge 1 on each face: sqrt 2 in all.
TEST(StlFile, StoredAxesPyramidFacetsFaceOutwards) {
  // The first volume is about 0.942809. A tetrahedron of half the edge holds an eighth of it, so
  // four of them add 4/8: 0.942809 * 1.5 = 1.414214, the second volume.
  const struct {
    int iterations;
    double volume;
  } cases[] = {{0, 8.0 / (6.0 * std::sqrt(2.0))}, {1, std::sqrt(2.0)}};
  for (const auto& c : cases) {
    Built built;
    Build(built, 2, 1, c.iterations);
    EXPECT_NEAR(SignedVolume(ReadStl(StlBytes(StoredMesh(built.Store(), MeshFormat::kStl, true)))), c.volume, 1e-5)
        << c.iterations << " iterations";
  }
}

TEST(StlFile, DegenerateFacetHasAZeroNormal) {
  IndexedMesh mesh;
  // Three points on one line: the edges (1,1,1) and (2,2,2) have the cross product 0, and dividing
  // by its length would give NaN. The file must hold plain zeros instead.
  mesh.vertices = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
  mesh.faces = {{0, 1, 2}};
  const std::vector<StlFacet> facets = ReadStl(StlBytes(mesh));
  ASSERT_EQ(facets.size(), 1u);
  EXPECT_EQ(facets[0].normal, (Triple{0, 0, 0}));
}

// The positions and indices of the BIN chunk, which follows the JSON chunk.
DecodedMesh ReadGlb(const std::string& bytes) {
  // The 12-byte file header and the JSON chunk's 8-byte header put the JSON text at byte 20, and
  // its length is at byte 12. bin is therefore the start of the BIN chunk's own header, and its
  // data begin 8 bytes later.
  const std::size_t bin = 20 + Uint32At(bytes, 12);
  const std::string json = bytes.substr(20, bin - 20);
  std::size_t vertexCount = 0;
  // Takes the first count in the JSON as the number of vertices, so the accessor of the positions
  // must come before that of the indices.
  EXPECT_EQ(std::sscanf(json.c_str() + json.find("\"count\":"), "\"count\":%zu", &vertexCount), 1);
  const std::size_t data = bin + 8;
  // What the positions leave of the chunk is read as 4-byte indices. With 4 vertices and a length
  // of 96, (96 - 48) / 4 gives 12 indices, or 4 faces.
  const std::size_t indexCount = (Uint32At(bytes, bin) - 12 * vertexCount) / 4;
  DecodedMesh mesh;
  for (std::size_t v = 0; v < vertexCount; ++v) {
    const std::size_t at = data + 12 * v;
    mesh.vertices.push_back({Float32At(bytes, at), Float32At(bytes, at + 4), Float32At(bytes, at + 8)});
  }
  for (std::size_t at = data + 12 * vertexCount; at + 12 <= data + 12 * vertexCount + 4 * indexCount; at += 12) {
    mesh.faces.push_back({Uint32At(bytes, at), Uint32At(bytes, at + 4), Uint32At(bytes, at + 8)});
  }
  return mesh;
}

// Gives each facet three vertices of its own and drops its normal, which is enough for the volume.
DecodedMesh AsMesh(const std::vector<StlFacet>& facets) {
  DecodedMesh mesh;
  for (const StlFacet& facet : facets) {
    const std::size_t first = mesh.vertices.size();
    mesh.vertices.insert(mesh.vertices.end(), facet.corners.begin(), facet.corners.end());
    mesh.faces.push_back({first, first + 1, first + 2});
  }
  return mesh;
}

double SignedVolume(const DecodedMesh& mesh) {
  double volume = 0;
  for (const auto& face : mesh.faces) {
    const Triple& a = mesh.vertices[face[0]];
    volume += Dot(a, Cross(mesh.vertices[face[1]], mesh.vertices[face[2]])) / 6.0;
  }
  return volume;
}

// The screen's y grows downwards and its z points at the eye: upright, a
// point 1 right, 2 down and 3 towards the eye lands at the tools' own axes.
TEST(UprightAxes, PutTheScreensUpOnEachFormatsUpAxis) {
  // The expected points follow (x, -y, z) where y is up and (x, -z, -y) where z is up. Both mirror
  // the figure, which reverses the sense of every facet's winding; the volume test below checks
  // that the facets still face outwards.
  const struct {
    MeshFormat format;
    Position expected;
  } cases[] = {{MeshFormat::kObj, {1, -2, 3}},
               {MeshFormat::kPly, {1, -3, -2}},
               {MeshFormat::kStl, {1, -3, -2}},
               {MeshFormat::k3mf, {1, -3, -2}},
               {MeshFormat::kGlb, {1, -2, 3}}};
  for (const auto& c : cases) {
    IndexedMesh mesh;
    mesh.vertices = {{1, 2, 3}};
    TurnToAxes(mesh, c.format, Axes::kUpright);
    EXPECT_EQ(mesh.vertices.front(), c.expected) << static_cast<int>(c.format);
  }
}

// Read back from the files veltrix-gen writes: the closed pyramid after one
// step of "Middle Triangle" holds sqrt 2, positive, so its facets face outwards.
TEST(UprightAxes, ClosedPyramidHasAPositiveVolumeInEveryFormat) {
  ScratchDirectory scratch;
  // No --format is passed below, so the extension of each name chooses the format. The GLB's
  // lengths are a thousandth of the others', and its volume therefore 1e-9 of theirs.
  const struct {
    const char* name;
    DecodedMesh (*read)(const std::string&);
    double volume;
  } cases[] = {{"p.obj", ReadObj, std::sqrt(2.0)},
               {"p.ply", ReadPly, std::sqrt(2.0)},
               {"p.stl", [](const std::string& bytes) { return AsMesh(ReadStl(bytes)); }, std::sqrt(2.0)},
               {"p.glb", ReadGlb, std::sqrt(2.0) * 1e-9}};  // in cubic metres
  for (const auto& c : cases) {
    std::ostringstream out, errors;
    ASSERT_EQ(RunGen({"--shape", "2", "--iterations", "1", "--weld", "-o", scratch.File(c.name)}, out, errors),
              kExitSuccess)
        << errors.str();
    // The tolerance is relative because the GLB's volume is only about 1.4e-9: a fixed 1e-5 would
    // accept it even with the wrong sign.
    EXPECT_NEAR(SignedVolume(c.read(ReadBytes(scratch.File(c.name)))), c.volume, c.volume * 1e-5) << c.name;
  }
}

}  // namespace
}  // namespace veltrix::gen
