// The scratch file is the system's own unnamed temporary (it vanishes with the
// program), so it is apart from the capture directory whose failure it outlives.
#include "capture/numbered_recording.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace veltrix::host {
namespace {

constexpr std::size_t kCopyBlock = 1 << 16;

}  // namespace

// If no temporary file can be made, the constructor throws and the destructor does not run; there
// is no stream to close then.
NumberedRecording::NumberedRecording(NumberedFiles& files) : files_(files), scratch_(std::tmpfile()) {
  Check(scratch_ != nullptr, "make the recording's scratch file");
}

NumberedRecording::~NumberedRecording() {
  if (scratch_ != nullptr) std::fclose(scratch_);
}

void NumberedRecording::Check(bool done, const char* what) const {
  if (!done) throw std::runtime_error(std::string("cannot ") + what + ": " + std::strerror(errno));
}

void NumberedRecording::Append(std::span<const std::uint8_t> bytes) {
  Check(std::fwrite(bytes.data(), 1, bytes.size(), scratch_) == bytes.size(), "keep the recording");
}

// Overwrites bytes already kept, then returns to the end. Without that last seek the next Append
// would write over what follows the patched bytes.
void NumberedRecording::Rewrite(std::size_t offset, std::span<const std::uint8_t> bytes) {
  Check(std::fseek(scratch_, static_cast<long>(offset), SEEK_SET) == 0 &&
            std::fwrite(bytes.data(), 1, bytes.size(), scratch_) == bytes.size() &&
            std::fseek(scratch_, 0, SEEK_END) == 0,
        "keep the recording");
}

int NumberedRecording::CopyInto(platform::SafeFile& file) {
  // The stream was last used for writing, so it must be flushed and repositioned before it may be
  // read; the copy then starts at the first byte.
  if (std::fflush(scratch_) != 0 || std::fseek(scratch_, 0, SEEK_SET) != 0) return errno;
  std::string block(kCopyBlock, '\0');
  while (true) {
    std::size_t read = std::fread(block.data(), 1, block.size(), scratch_);
    // A count of 0 means either the end or a read error, and only ferror tells them apart. A
    // recording of 100000 bytes is read as 65536, then 34464, then 0.
    if (read == 0) return std::ferror(scratch_) ? EIO : 0;
    if (int error = file.Write(std::string_view(block.data(), read)); error != 0) return error;
  }
}

// Copying only reads the scratch file, so a failed write to the directory throws but leaves the
// recording intact.
std::filesystem::path NumberedRecording::Commit() {
  return files_.WriteWith("gif", [this](platform::SafeFile& file) { return CopyInto(file); });
}

}  // namespace veltrix::host
