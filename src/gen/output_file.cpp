// The output formats written through the platform's safe writer, or to
// standard output for "-".
#include "gen/output_file.h"

#include <unistd.h>

#include <cstring>

#include "export/file_error.h"
#include "export/scene_export.h"
#include "platform/dos.h"
#include "platform/safe_file.h"

namespace veltrix::gen {

// Sends finished bytes, streamed blocks or a scene file to a path or to standard output, and turns
// each error code into nullopt or a message. WriteStreamed opens its target before the producer
// runs, so that a failed open costs no formatting, and then passes each block through the stream's
// callback to the file.
std::optional<std::string> WriteFileReplacing(const std::string& path, const std::string& bytes) {
  const int error = path == kStandardOutputName ? platform::WriteToDescriptor(STDOUT_FILENO, bytes)
                                                : platform::WriteWholeFile(path, bytes);
  if (error == 0) return std::nullopt;
  return std::strerror(error);
}

std::optional<std::string> WriteStreamed(const std::string& path, ProgressLine& progress, int jobs,
                                         const std::function<void(ByteStream&)>& write) {
  platform::SafeFile file;
  int error = path == kStandardOutputName ? file.OpenDescriptor(STDOUT_FILENO) : file.Open(path);
  if (error != 0) return std::strerror(error);
  std::uint64_t written = 0;
  ByteStream stream(
      [&](std::string_view block) {
        written += block.size();
        progress.Written(written);
        return file.Write(block);
      },
      jobs);
  write(stream);
  // The producer returns no status, so a failed block shows up only here. Commit runs only after
  // an error-free Finish, and a failed Commit also ends in Abandon.
  error = stream.Finish();
  if (error == 0) error = file.Commit();
  if (error == 0) return std::nullopt;
  file.Abandon();
  return std::strerror(error);
}

std::optional<std::string> WriteSceneFileTo(const std::string& path, const MeshStore& store) {
  platform::TextFile file;
  if (path == kStandardOutputName) {
    file.AssignStandardOutput();
  } else {
    file.Assign(path);
  }
  file.Rewrite();
  WriteSceneFile(file, store);
  file.Close();
  // The calls above return nothing that is checked, so this one result decides between success and
  // a message.
  const int result = file.IOResult();
  if (result == platform::kIoOk) return std::nullopt;
  return ErrorMessage(result);
}

}  // namespace veltrix::gen
