// Key script input read in blocks up to a fixed size: a device such as
// /dev/zero is refused at once, a file too large before it is read.
#include "host/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/command_line.h"

namespace veltrix::host {
namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;

std::string Named(const std::string& file) { return file == "-" ? "on standard input" : file; }

[[noreturn]] void Refuse(const std::string& file, const std::string& why) {
  throw CommandLineError("cannot read key script " + Named(file) + ": " + why);
}

std::string TooLarge() { return "larger than " + std::to_string(kMaximumScriptBytes >> 20) + " MB"; }

// An endless device would be read to the limit for nothing; a terminal is typed at.
// The size of a regular file, else 0.
std::size_t CheckKind(int descriptor, const std::string& file) {
  struct stat status;
  if (::fstat(descriptor, &status) != 0) Refuse(file, std::strerror(errno));
  if (S_ISDIR(status.st_mode)) Refuse(file, std::strerror(EISDIR));
  if ((S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) && !::isatty(descriptor)) Refuse(file, "a device");
  if (!S_ISREG(status.st_mode)) return 0;
  if (static_cast<std::size_t>(status.st_size) > kMaximumScriptBytes) Refuse(file, TooLarge());
  return static_cast<std::size_t>(status.st_size);
}

// `expectedBytes` is reserved at once, so that a large file is never held
// twice over while the text grows.
std::string ReadAll(int descriptor, const std::string& file, std::size_t expectedBytes) {
  std::string text;
  text.reserve(expectedBytes);
  char block[kBlockBytes];
  while (true) {
    const ssize_t count = ::read(descriptor, block, sizeof block);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) Refuse(file, std::strerror(errno));
    if (count == 0) return text;
    if (text.size() + static_cast<std::size_t>(count) > kMaximumScriptBytes) Refuse(file, TooLarge());
    text.append(block, static_cast<std::size_t>(count));
  }
}

class ScriptInput {
 public:
  explicit ScriptInput(const std::string& file)
      : descriptor_(file == "-" ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC)), owned_(file != "-") {
    if (descriptor_ < 0) Refuse(file, std::strerror(errno));
  }
  ~ScriptInput() {
    if (owned_) ::close(descriptor_);
  }
  ScriptInput(const ScriptInput&) = delete;
  ScriptInput& operator=(const ScriptInput&) = delete;
  int Descriptor() const { return descriptor_; }

 private:
  int descriptor_;
  bool owned_;
};

}  // namespace

std::string ReadScriptFile(const std::string& file) {
  const ScriptInput input(file);
  const std::size_t expectedBytes = CheckKind(input.Descriptor(), file);
  return ReadAll(input.Descriptor(), file, expectedBytes);
}

}  // namespace veltrix::host
