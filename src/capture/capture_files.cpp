// Capture files through the platform's safe writer; numbered names claimed
// with an exclusive create first, so that no existing file is ever replaced.
#include "capture/capture_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/safe_file.h"

namespace veltrix::host {
namespace {

constexpr int kHighestNumber = 99999;

// Pads to at least four digits, so 7 with "gif" gives veltrix-0007.gif, while 12345 keeps its five
// digits.
std::string NumberedName(int number, std::string_view extension) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", number);
  return "veltrix-" + std::string(digits) + "." + std::string(extension);
}

}  // namespace

// The descriptor is declared before the error, so the open runs first and errno is copied straight
// after it. On success that copy means nothing, which is why Error() looks at the descriptor
// first.
OpenDirectory::OpenDirectory(const std::filesystem::path& path)
    : descriptor_(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)), error_(errno) {}

OpenDirectory::~OpenDirectory() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::runtime_error WriteError(const std::filesystem::path& path, int error) {
  return std::runtime_error("cannot write " + path.string() + ": " + std::strerror(error));
}

void WriteCaptureFile(const std::filesystem::path& path, std::string_view bytes) {
  int error = platform::WriteWholeFile(path.string(), bytes);
  if (error != 0) throw WriteError(path, error);
}

void WriteCaptureFileIn(const std::filesystem::path& directory, const std::string& name, std::string_view bytes) {
  OpenDirectory open(directory);
  // The open error is tested first, so a failed open never passes its -1 on to the writer.
  int error = open.Error() != 0 ? open.Error() : platform::WriteWholeFileIn(open.Descriptor(), name, bytes);
  if (error != 0) throw WriteError(directory / name, error);
}

std::filesystem::path NumberedFiles::Write(std::string_view extension, std::string_view bytes) {
  return WriteWith(extension, [bytes](platform::SafeFile& file) { return file.Write(bytes); });
}

std::filesystem::path NumberedFiles::WriteWith(std::string_view extension,
                                               const std::function<int(platform::SafeFile&)>& content) {
  OpenDirectory open(directory_);
  if (open.Error() != 0) throw WriteError(directory_, open.Error());
  // A reference into the map, so each step of the loop is remembered for later calls. A new
  // extension starts at 1; a known one goes on from its stored number.
  int& next = next_.try_emplace(std::string(extension), 1).first->second;
  for (; next <= kHighestNumber; ++next) {
    std::string name = NumberedName(next, extension);
    // The empty file claims the number; the writer then fills it.
    int claimed = ::openat(open.Descriptor(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // Only a taken name moves on to the next number. Any other failure throws with the number
    // unchanged, so the next call starts there again.
    if (claimed < 0 && errno == EEXIST) continue;
    if (claimed < 0) throw WriteError(directory_ / name, errno);
    ::close(claimed);
    platform::SafeFile file;
    int error = file.OpenIn(open.Descriptor(), name);
    if (error == 0) error = content(file);
    if (error == 0) error = file.Commit();
    // The claimed name must go too, or an empty file would stay behind and use up its number. The
    // cause is already held in a local, so the cleanup calls cannot overwrite it.
    if (error != 0) {
      file.Abandon();
      ::unlinkat(open.Descriptor(), name.c_str(), 0);
      throw WriteError(directory_ / name, error);
    }
    // The return skips the loop's own increment, so the used number is passed here.
    ++next;
    return directory_ / name;
  }
  // Once the count has gone past the highest number, every later call for this extension ends here
  // without trying a name.
  throw WriteError(directory_ / NumberedName(kHighestNumber, extension), EEXIST);
}

}  // namespace veltrix::host
