// The limits of the formats' fields, at small injected sizes: each mesh just
// within passes, one more is refused with the limit named.
#include <gtest/gtest.h>

#include "gen/format_limits.h"
#include "meshfile/glb_format.h"

namespace veltrix::gen {
namespace {

// Builds a throwaway mesh of a chosen size and sets it against limits passed in as arguments, so
// no test needs gigabytes of data. Every face repeats vertex 0, since the checks here turn on
// counts and byte lengths, not on shape. A separate test pins the default limits that the small
// ones replace.
IndexedMesh MeshOf(std::size_t vertices, std::size_t faces) {
  IndexedMesh mesh;
  mesh.vertices.assign(vertices, Position{0.0F, 0.0F, 0.0F});
  mesh.faces.assign(faces, Face{0, 0, 0});
  return mesh;
}

TEST(FormatLimits, EachFormatIsRefusedOnePastItsLimit) {
  const IndexedMesh mesh = MeshOf(5, 7);
  // The GLB limits below derive from this length, so the predicted length must equal the written
  // one exactly, or both edges would be misplaced.
  const std::uint64_t glbLength = GlbBytes(mesh).size();
  ASSERT_EQ(GlbLength(mesh), glbLength);
  const struct {
    MeshFormat format;
    FormatLimits within;
    FormatLimits past;
    std::string message;
  } cases[] = {
      {MeshFormat::kStl,
       {.stlFacets = 7},
       {.stlFacets = 6},
       "binary STL counts its facets in 32 bits, at most 6; the surface has 7"},
      {MeshFormat::kPly,
       {.plyVertices = 5},
       {.plyVertices = 4},
       "PLY's int vertex indices number at most 4 vertices; the surface has 5"},
      {MeshFormat::kGlb,
       {.glbBytes = glbLength},
       {.glbBytes = glbLength - 1},
       "a GLB file holds at most " + std::to_string(glbLength - 1) + " bytes (4 GiB); this one would have " +
           std::to_string(glbLength)},
      {MeshFormat::kPovMesh2,
       {.povMesh2Count = 7},
       {.povMesh2Count = 6},
       "POV-Ray reads a mesh2's vertex and face counts as int, at most 6 each; the surface has 5 vertices and 7 faces"},
  };
  // Limits are inclusive: 7 facets pass a limit of 7 and fail one of 6. In the mesh2 case the 7
  // faces alone cause the refusal, as 5 vertices would fit.
  for (const auto& c : cases) {
    EXPECT_FALSE(FormatLimitProblem(c.format, mesh, c.within)) << c.message;
    EXPECT_EQ(FormatLimitProblem(c.format, mesh, c.past), c.message);
  }
  EXPECT_FALSE(FormatLimitProblem(MeshFormat::kObj, mesh, {0, 0, 0, 0}));
}

TEST(FormatLimits, TheRealLimitsAreTheFieldsWidths) {
  const FormatLimits limits;
  EXPECT_EQ(limits.stlFacets, 4294967295U);
  // Indices start at 0, so the largest int, 2147483647, still addresses one vertex more than its
  // own value.
  EXPECT_EQ(limits.plyVertices, 2147483648U);
  EXPECT_EQ(limits.glbBytes, 4294967295U);
  EXPECT_EQ(limits.zipBytes, 4294967295U);
  EXPECT_EQ(limits.povMesh2Count, 2147483647U);
}

TEST(FormatLimits, ThreeMfPackagesPastZipsSizesAreRefused) {
  FormatLimits limits;
  limits.zipBytes = 1000;
  EXPECT_FALSE(ArchiveLimitProblem(1000, limits));
  EXPECT_EQ(ArchiveLimitProblem(1001, limits),
            "a 3MF package without ZIP64 holds at most 1000 bytes (4 GiB); this one would have 1001");
}

}  // namespace
}  // namespace veltrix::gen
