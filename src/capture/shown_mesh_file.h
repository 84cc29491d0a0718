// The mesh key's numbered file: the figure the last frame drew, beside the
// screenshots in the capture directory.
#pragma once

#include <filesystem>

#include "capture/capture_files.h"
#include "host/shown_mesh.h"
#include "platform/pc.h"

namespace veltrix::host {

// Writes the next veltrix-NNNN file of the format's extension (for OBJ its
// material file veltrix-NNNN.mtl first) and returns its path. Throws
// std::runtime_error when no figure is on the screen or a file cannot be written.
std::filesystem::path WriteShownMesh(NumberedFiles& files, const platform::Pc& pc, MeshFileFormat format);

}  // namespace veltrix::host
