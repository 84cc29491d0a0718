// The scene file export of the L key: the file name prompt, the POV-Ray 1.0
// file written straight from the tables, and the way back to the figure.
#pragma once

#include <string>

#include "mesh/mesh_store.h"
#include "platform/dos.h"

namespace veltrix {

struct Program;

inline constexpr char kDefaultSceneName[] = "veltrix.pov";

void ExportScene(Program& program);
// Writes every line of the scene file for the mesh as it stands; the caller
// opens and closes the file and reads its I/O result.
void WriteSceneFile(platform::TextFile& file, const MeshStore& store);

}  // namespace veltrix
