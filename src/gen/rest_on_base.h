// --rest base: the closed pyramid turned to stand on its base, the start
// figure's first triangle, so that a slicer finds a flat first layer.
#pragma once

#include <optional>
#include <string>

#include "gen/indexed_mesh.h"
#include "mesh/dense_store.h"

namespace veltrix::gen {

// Why the figure cannot rest on its base, or nothing when it can: it must
// start from the Pyramid, be closed, and keep every point on or above the
// base's plane, since a figure whose base grew outwards would stand on the
// tips of its spikes.
std::optional<std::string> CheckRestOnBase(std::uint16_t shape, const DenseStore& store);

// Turns the mesh, in the program's stored axes, by the least rotation that
// points the base's outward normal along the screen's down (+y stored), so
// that the written file stands on the base; the figure's turn about the
// vertical is kept.
void TurnOntoBase(IndexedMesh& mesh, const DenseStore& store);

}  // namespace veltrix::gen
