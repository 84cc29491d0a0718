// Snapshot files of the screen, the picture through libpng.
#include "host/snapshot_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "host/png_writer.h"
#include "host/snapshot.h"

namespace veltrix::host {
namespace {

// Saves the screen as a PNG and, for a text display, also as a text file with the same base name.
// WriteTextFile closes the stream before testing it, so that a failure in the last flush is thrown
// as well.
void WriteTextFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  file.close();
  if (!file) throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(errno));
}

}  // namespace

void WriteSnapshot(const platform::Pc& pc, const std::filesystem::path& directory, const std::string& name) {
  WritePng(directory / (name + ".png"), VisibleScreen(pc));
  if (pc.display == platform::DisplayKind::kText)
    WriteTextFile(directory / (name + ".txt"), TextScreenRows(pc.console));
}

SnapshotWriter SnapshotFilesIn(std::filesystem::path directory) {
  // The writer holds its own directory path, so it can outlive the call that made it.
  return [directory = std::move(directory)](const platform::Pc& pc, const std::string& name) {
    WriteSnapshot(pc, directory, name);
  };
}

}  // namespace veltrix::host
