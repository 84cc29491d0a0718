// DOS services on the host: the environment, child programs run directly,
// errno turned into DOS result codes, the time of day and the program's end.
#include "platform/dos.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <vector>

#include "platform/file_names.h"
#include "platform/text_case.h"

extern char** environ;

namespace veltrix::platform {

namespace {

bool SameIgnoringCase(std::string_view left, std::string_view right) {
  if (left.size() != right.size()) return false;
  for (std::size_t index = 0; index < left.size(); ++index) {
    if (UpCase(static_cast<std::uint8_t>(left[index])) != UpCase(static_cast<std::uint8_t>(right[index]))) return false;
  }
  return true;
}

bool DirectoryExists(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::vector<std::string> WordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream stream(text);
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// While the child runs, Ctrl-C and Ctrl-\ at the terminal are the child's:
// the parent ignores them, as system() does, and the child gets them back.
class InterruptsLeftToChild {
 public:
  InterruptsLeftToChild() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &savedInterrupt_);
    sigaction(SIGQUIT, &ignore, &savedQuit_);
  }
  ~InterruptsLeftToChild() {
    sigaction(SIGINT, &savedInterrupt_, nullptr);
    sigaction(SIGQUIT, &savedQuit_, nullptr);
  }
  InterruptsLeftToChild(const InterruptsLeftToChild&) = delete;
  InterruptsLeftToChild& operator=(const InterruptsLeftToChild&) = delete;

 private:
  struct sigaction savedInterrupt_ {};
  struct sigaction savedQuit_ {};
};

int Spawn(const std::string& path, std::vector<char*>& arguments, pid_t& child) {
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t restored;
  sigemptyset(&restored);
  sigaddset(&restored, SIGINT);
  sigaddset(&restored, SIGQUIT);
  posix_spawnattr_setsigdefault(&attributes, &restored);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  const int error = posix_spawn(&child, path.c_str(), nullptr, &attributes, arguments.data(), environ);
  posix_spawnattr_destroy(&attributes);
  return error;
}

}  // namespace

std::string DirectoryOf(const std::string& path) {
  const std::string parent = std::filesystem::path(path).parent_path().string();
  return parent.empty() ? "." : parent;
}

int DosCodeOfErrno(int error) {
  switch (error) {
    case 0: return kIoOk;
    case ENOENT: return kIoFileNotFound;
    // A name too long, looping links or a name the file system refuses:
    // the path cannot be followed, as DOS said of malformed paths.
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL: return kIoPathNotFound;
    case EMFILE:
    case ENFILE: return kIoTooManyOpenFiles;
    case EBADF: return kIoInvalidHandle;
    case ENOMEM:
    case EAGAIN:
    case E2BIG: return kIoNotEnoughMemory;
    case ENOEXEC: return kIoInvalidFormat;
    case ENXIO:
    case ENODEV: return kIoDriveNotReady;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EIO:
    case EPIPE: return kIoDiskWriteError;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    default:
      // Anything unforeseen is refused access too: never a code that could pass
      // for "no such file", which the program takes for a free name.
      return kIoAccessDenied;
  }
}

int DosCodeOfPathError(int error, const std::string& path) {
  if (error == ENOENT && !DirectoryExists(DirectoryOf(path))) return kIoPathNotFound;
  return DosCodeOfErrno(error);
}

std::optional<std::string> Dos::GetEnv(std::string_view name) const {
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    const std::size_t equals = text.find('=');
    if (equals != std::string_view::npos && SameIgnoringCase(text.substr(0, equals), name)) {
      return std::string(text.substr(equals + 1));
    }
  }
  return std::nullopt;
}

int Dos::Exec(const std::string& path, const std::string& commandLine) {
  std::vector<std::string> words = WordsOf(commandLine);
  words.insert(words.begin(), path);
  std::vector<char*> arguments;
  arguments.reserve(words.size() + 1);
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  InterruptsLeftToChild interrupts;
  pid_t child = 0;
  if (const int error = Spawn(path, arguments, child); error != 0) return DosCodeOfPathError(error, path);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return kIoOk;
}

// Hundredths of a second since midnight, the resolution of the DOS clock.
std::uint32_t Dos::RandomSeed() const {
  if (fixedSeed_) return *fixedSeed_;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  const long seconds = (local.tm_hour * 60L + local.tm_min) * 60L + local.tm_sec;
  return static_cast<std::uint32_t>(seconds * 100 + now.tv_nsec / 10000000);
}

void Dos::Halt(int exitCode) { throw ProgramHalt{exitCode}; }

}  // namespace veltrix::platform
