// Writing the output file through the platform's safe writer, so that a
// failure never leaves a partial file; "-" is standard output.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "gen/progress_line.h"
#include "mesh/mesh_store.h"
#include "meshfile/byte_stream.h"

namespace veltrix::gen {

using meshfile::ByteStream;

inline constexpr char kStandardOutputName[] = "-";

// nullopt on success, else the reason in words; the target is then untouched
// and no temporary is left behind.
std::optional<std::string> WriteFileReplacing(const std::string& path, const std::string& bytes);
// The same for bytes that `write` produces as it goes: each block is written
// when it is full, so the file's text is never whole in memory; the bytes
// written so far go to `progress`; `jobs` threads may format the records.
std::optional<std::string> WriteStreamed(const std::string& path, ProgressLine& progress, int jobs,
                                         const std::function<void(ByteStream&)>& write);
// The scene file exactly as the L key of the interactive program writes it.
std::optional<std::string> WriteSceneFileTo(const std::string& path, const MeshStore& store);

}  // namespace veltrix::gen
