// Writing the output file through the platform's safe writer, so that a
// failure never leaves a partial file; "-" is standard output.
#pragma once

#include <optional>
#include <string>

#include "mesh/mesh_store.h"

namespace veltrix::gen {

inline constexpr char kStandardOutputName[] = "-";

// nullopt on success, else the reason in words; the target is then untouched
// and no temporary is left behind.
std::optional<std::string> WriteFileReplacing(const std::string& path, const std::string& bytes);
// The scene file exactly as the L key of the interactive program writes it.
std::optional<std::string> WriteSceneFileTo(const std::string& path, const MeshStore& store);

}  // namespace veltrix::gen
