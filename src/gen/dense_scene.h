// The L key's scene file for a surface on growable tables (--capacity),
// written as it goes: the program's text for the same records.
#pragma once

#include "mesh/dense_store.h"
#include "meshfile/byte_stream.h"

namespace veltrix::gen {

// The header, the box of the corners and every triangle as the program's
// export writes them, the triangles formatted by the stream's jobs.
void WriteDenseScene(const DenseStore& store, meshfile::ByteStream& out);

}  // namespace veltrix::gen
