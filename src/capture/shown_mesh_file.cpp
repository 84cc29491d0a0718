// The figure on the screen written as a numbered mesh file.
#include "capture/shown_mesh_file.h"

#include <stdexcept>
#include <string>

namespace veltrix::host {

std::filesystem::path WriteShownMesh(NumberedFiles& files, const platform::Pc& pc, MeshFileFormat format) {
  if (!ShowsFigure(pc)) throw std::runtime_error("cannot write the figure: no figure is on the screen");
  const platform::ShownFigure& figure = pc.shown;
  std::string materialFile;
  if (format == MeshFileFormat::kObj) materialFile = files.Write("mtl", ShownMaterials(figure)).filename().string();
  return files.Write(ExtensionOf(format), ShownMeshBytes(figure, format, materialFile));
}

}  // namespace veltrix::host
