// The limits that the mesh formats' own fields set: STL's 32-bit facet count,
// PLY's int indices, the 32-bit lengths of GLB and of ZIP without ZIP64,
// the int counts of POV-Ray's mesh2.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "gen/face_colours.h"
#include "gen/gen_options.h"
#include "gen/indexed_mesh.h"

namespace veltrix::gen {

struct FormatLimits {
  std::uint64_t stlFacets = std::numeric_limits<std::uint32_t>::max();
  std::uint64_t plyVertices = std::uint64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::uint64_t glbBytes = std::numeric_limits<std::uint32_t>::max();
  std::uint64_t zipBytes = std::numeric_limits<std::uint32_t>::max();
  // POV-Ray reads a mesh2's vertex and face counts as int.
  std::uint64_t povMesh2Count = std::numeric_limits<std::int32_t>::max();
};

// The limit the mesh passes in `format`, in words, or none; checked before a
// byte is written. 3MF is judged by its archive, see ArchiveLimitProblem.
// `colours`: those the file carries, which add to a GLB's length.
std::optional<std::string> FormatLimitProblem(MeshFormat format, const IndexedMesh& mesh,
                                              const FormatLimits& limits = {}, const MeshColours* colours = nullptr);
// The 3MF package of `bytes` bytes against ZIP's 32-bit sizes and offsets.
std::optional<std::string> ArchiveLimitProblem(std::uint64_t bytes, const FormatLimits& limits = {});

}  // namespace veltrix::gen
