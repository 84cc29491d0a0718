// The temporary-and-rename writes of the output formats.
#include "gen/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "export/file_error.h"
#include "export/scene_export.h"
#include "platform/dos.h"

namespace veltrix::gen {

namespace {

std::string ReasonOfErrno(int error) { return std::strerror(error); }

// mkstemp creates the file for its owner only; the result should carry the
// permissions any new file of the user gets.
void GiveUsualPermissions(int descriptor) {
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(descriptor, 0666 & ~mask);
}

// 0, or the errno of the write that failed.
int WriteAll(int descriptor, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = write(descriptor, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    if (count == 0) return EIO;
    written += static_cast<std::size_t>(count);
  }
  return 0;
}

// Standard output, a terminal or a pipe cannot be renamed over: those are written directly.
bool IsDeviceOrPipe(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

std::optional<std::string> WriteInPlace(const std::string& path, const std::string& bytes) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_TRUNC);
  if (descriptor < 0) return ReasonOfErrno(errno);
  int error = WriteAll(descriptor, bytes);
  if (close(descriptor) != 0 && error == 0) error = errno;
  if (error == 0) return std::nullopt;
  return ReasonOfErrno(error);
}

}  // namespace

std::optional<std::string> WriteFileReplacing(const std::string& path, const std::string& bytes) {
  if (IsDeviceOrPipe(path)) return WriteInPlace(path, bytes);
  std::string pattern = path + ".tmp-XXXXXX";
  std::vector<char> temporary(pattern.begin(), pattern.end());
  temporary.push_back('\0');
  const int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) return ReasonOfErrno(errno);
  GiveUsualPermissions(descriptor);
  int error = WriteAll(descriptor, bytes);
  if (close(descriptor) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temporary.data(), path.c_str()) != 0) error = errno;
  if (error == 0) return std::nullopt;
  unlink(temporary.data());
  return ReasonOfErrno(error);
}

std::optional<std::string> WriteSceneFileTo(const std::string& path, const MeshStore& store) {
  platform::TextFile file;
  file.Assign(path);
  file.Rewrite();
  WriteSceneFile(file, store);
  file.Close();
  const int result = file.IOResult();
  if (result == platform::kIoOk) return std::nullopt;
  return ErrorMessage(result);
}

}  // namespace veltrix::gen
