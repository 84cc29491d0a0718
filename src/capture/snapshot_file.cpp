// Snapshot files of the screen, the picture through libpng, each written
// through the safe writer inside the snap directory.
#include "capture/snapshot_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "host/snapshot.h"
#include "platform/safe_file.h"
#include "png/png_writer.h"

namespace veltrix::host {
namespace {

// The snap directory, held open so that every name is looked up inside it.
class SnapDirectory {
 public:
  explicit SnapDirectory(const std::filesystem::path& path)
      : path_(path), descriptor_(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)), error_(errno) {}
  ~SnapDirectory() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  SnapDirectory(const SnapDirectory&) = delete;
  SnapDirectory& operator=(const SnapDirectory&) = delete;

  // A failure leaves the older file of that name as it was.
  void Write(const std::string& name, const std::string& bytes) const {
    const int error = descriptor_ < 0 ? error_ : platform::WriteWholeFileIn(descriptor_, name, bytes);
    if (error != 0) throw std::runtime_error("cannot write " + (path_ / name).string() + ": " + std::strerror(error));
  }

 private:
  std::filesystem::path path_;
  int descriptor_;
  int error_;  // of the open, when it failed
};

}  // namespace

void WriteSnapshot(const platform::Pc& pc, const std::filesystem::path& directory, const std::string& name,
                   const CaptureAspect& aspect) {
  const SnapDirectory snaps(directory);
  snaps.Write(name + ".png", png::PngBytes(CaptureImage(VisibleScreen(pc), aspect)));
  if (pc.display == platform::DisplayKind::kText) snaps.Write(name + ".txt", TextScreenRows(pc.console));
}

SnapshotWriter SnapshotFilesIn(std::filesystem::path directory, CaptureAspect aspect) {
  return [directory = std::move(directory), aspect](const platform::Pc& pc, const std::string& name) {
    WriteSnapshot(pc, directory, name, aspect);
  };
}

}  // namespace veltrix::host
