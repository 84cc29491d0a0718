// The surface as a 3MF package (the 3MF Consortium's core format): one mesh object of
// type model, in millimetres, in a ZIP of stored entries.
#pragma once

#include <cstdint>
#include <string>

#include "meshfile/byte_stream.h"
#include "meshfile/indexed_mesh.h"
#include "meshfile/mesh_colours.h"
#include "meshfile/zip_writer.h"

namespace veltrix::meshfile {

// The mesh's vertices and faces as they are (welded, z-up, on the plate: see
// PrepareMesh); a face with a repeated vertex encloses nothing and is left out,
// since the format forbids it. With colours, each face takes its colour from
// the core format's base materials, one for each colour used.
std::string ThreeMfBytes(const IndexedMesh& mesh, const MeshColours* colours = nullptr);

// A ZIP's local header holds its data's CRC and length, so the model is
// formatted twice: once measured, then written; the same bytes as ThreeMfBytes,
// to a pipe too, with only a block of the model's text in memory at a time.
struct ThreeMfPlan {
  ZipEntrySize model;
  std::uint64_t packageBytes = 0;  // to be checked against ZIP's 4 GiB before writing
};
ThreeMfPlan PlanThreeMf(const IndexedMesh& mesh, const MeshColours* colours, int jobs = 1);
void WriteThreeMf(const IndexedMesh& mesh, const MeshColours* colours, const ThreeMfPlan& plan, ByteStream& out);

}  // namespace veltrix::meshfile
