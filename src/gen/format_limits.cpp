// Checking a mesh against its format's fields before it is written.
#include "gen/format_limits.h"

#include <algorithm>

#include "meshfile/glb_format.h"

namespace veltrix::gen {

namespace {

// Compares the counts and lengths a file would need with the limits in FormatLimits and puts the
// one that is passed into words; nullopt means that no limit checked here is passed.
// FormatLimitProblem works from the mesh itself, ArchiveLimitProblem from a length in bytes the
// caller already has. Both accept a value equal to its limit and refuse only one above it. The
// limits come in as a parameter, so a caller can set smaller ones and reach a refusal with a small
// mesh.
std::string Count(std::uint64_t value) { return std::to_string(value); }

}  // namespace

std::optional<std::string> FormatLimitProblem(MeshFormat format, const IndexedMesh& mesh, const FormatLimits& limits,
                                              const MeshColours* colours) {
  switch (format) {
    case MeshFormat::kStl:
      if (mesh.faces.size() > limits.stlFacets) {
        return "binary STL counts its facets in 32 bits, at most " + Count(limits.stlFacets) + "; the surface has " +
               Count(mesh.faces.size());
      }
      break;
    case MeshFormat::kPly:
      // The default limit is 2147483648, one more than the largest int: indices start at 0, so the
      // last vertex then has index 2147483647.
      if (mesh.vertices.size() > limits.plyVertices) {
        return "PLY's int vertex indices number at most " + Count(limits.plyVertices) + " vertices; the surface has " +
               Count(mesh.vertices.size());
      }
      break;
    case MeshFormat::kGlb:
      if (const std::uint64_t length = GlbLength(mesh, colours); length > limits.glbBytes) {
        return "a GLB file holds at most " + Count(limits.glbBytes) + " bytes (4 GiB); this one would have " +
               Count(length);
      }
      break;
    case MeshFormat::kPovMesh2:
      // One limit serves both counts, so the larger one decides and the message gives both.
      if (std::max(mesh.vertices.size(), mesh.faces.size()) > limits.povMesh2Count) {
        return "POV-Ray reads a mesh2's vertex and face counts as int, at most " + Count(limits.povMesh2Count) +
               " each; the surface has " + Count(mesh.vertices.size()) + " vertices and " + Count(mesh.faces.size()) +
               " faces";
      }
      break;
    default: break;
  }
  return std::nullopt;
}

std::optional<std::string> ArchiveLimitProblem(std::uint64_t bytes, const FormatLimits& limits) {
  // Without ZIP64, which not every 3MF reader takes.
  if (bytes <= limits.zipBytes) return std::nullopt;
  return "a 3MF package without ZIP64 holds at most " + Count(limits.zipBytes) +
         " bytes (4 GiB); this one would have " + Count(bytes);
}

}  // namespace veltrix::gen
