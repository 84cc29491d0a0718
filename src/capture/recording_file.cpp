// The recording's bytes straight into the safe writer's temporary file, the
// header's canvas written over it at the end.
#include "capture/recording_file.h"

#include <cerrno>
#include <stdexcept>
#include <string_view>

#include "capture/capture_files.h"

namespace veltrix::host {
namespace {

// Passes the encoder's bytes to the safe writer as they come, or keeps them in memory when the
// opened file cannot be written at an offset. Opened settles that choice before either factory
// hands the file out, and Append, Rewrite and Commit follow it. Check turns the writer's error
// numbers into exceptions.
std::string_view TextOf(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

std::unique_ptr<RecordingFile> RecordingFile::At(const std::filesystem::path& path) {
  std::unique_ptr<RecordingFile> file(new RecordingFile(path));
  file->Opened(file->file_.Open(path.string()));
  return file;
}

std::unique_ptr<RecordingFile> RecordingFile::In(const std::filesystem::path& directory, const std::string& name) {
  std::unique_ptr<RecordingFile> file(new RecordingFile(directory / name));
  OpenDirectory open(directory);
  file->Opened(open.Error() != 0 ? open.Error() : file->file_.OpenIn(open.Descriptor(), name));
  return file;
}

void RecordingFile::Opened(int error) {
  Check(error);
  // An empty write at offset 0 is the probe: ESPIPE, the error for a target that cannot seek, such
  // as a pipe, selects holding.
  holds_ = file_.WriteAt(0, {}) == ESPIPE;
}

void RecordingFile::Check(int error) const {
  if (error != 0) throw WriteError(path_, error);
}

void RecordingFile::Append(std::span<const std::uint8_t> bytes) {
  if (holds_) {
    held_.insert(held_.end(), bytes.begin(), bytes.end());
    return;
  }
  Check(file_.Write(TextOf(bytes)));
}

void RecordingFile::Rewrite(std::size_t offset, std::span<const std::uint8_t> bytes) {
  if (!holds_) {
    Check(file_.WriteAt(offset, TextOf(bytes)));
    return;
  }
  // The offset is tested first so that the subtraction cannot wrap. With 10 bytes held, offset 8
  // takes 2 bytes but not 3; EINVAL makes Check throw before the copy.
  if (offset > held_.size() || bytes.size() > held_.size() - offset) Check(EINVAL);
  std::copy(bytes.begin(), bytes.end(), held_.begin() + static_cast<std::ptrdiff_t>(offset));
}

std::filesystem::path RecordingFile::Commit() {
  if (holds_) Check(file_.Write(BytesOf(held_)));
  Check(file_.Commit());
  return path_;
}

}  // namespace veltrix::host
