// The mesh as a format's file holds it: turned into the format's axes, scaled
// to --size, and placed as the format expects.
#pragma once

#include <optional>
#include <string>

#include "gen/gen_options.h"
#include "gen/indexed_mesh.h"

namespace veltrix::gen {

// Upright, for OBJ and glb (and the report when no mesh file is written):
// (x, -y, z), since the screen's y grows downwards; for STL, PLY and 3MF the
// z-up turn of that, (x, -z, -y). Both keep the stored corner order, which then runs
// counter-clockwise seen from outside. Stored: the coordinates as kept, and
// STL's facets reversed to a, c, b.
void TurnToAxes(IndexedMesh& mesh, MeshFormat format, Axes axes);

// Whether the format's mesh is welded: with --weld, and always for 3MF,
// whose slicers need a connected surface.
bool Welds(const GenOptions& options);

// TurnToAxes, then --size, then for 3MF onto the build plate (its box
// centred on x = y = 0, its lowest point at z = 0), and with --rest every
// format so on its up axis; for glb into metres.
// Empty when the mesh is ready to write.
std::optional<std::string> PrepareMesh(IndexedMesh& mesh, const GenOptions& options);

}  // namespace veltrix::gen
