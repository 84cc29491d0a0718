// @snap as files: NAME.png and, in text mode, NAME.txt in a directory.
#pragma once

#include <filesystem>
#include <string>

#include "host/capture_shape.h"
#include "host/script_feeder.h"
#include "platform/pc.h"

namespace veltrix::host {

// NAME.png in the shape of `aspect`, and NAME.txt when the display shows text,
// through the safe writer inside `directory`, never through a link out of it.
// Throws std::runtime_error.
void WriteSnapshot(const platform::Pc& pc, const std::filesystem::path& directory, const std::string& name,
                   const CaptureAspect& aspect = {});

// The key-script player's @snap into `directory`.
SnapshotWriter SnapshotFilesIn(std::filesystem::path directory, CaptureAspect aspect = {});

}  // namespace veltrix::host
