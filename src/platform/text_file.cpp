// Text files with the run-time's sticky I/O result; a regular file is replaced
// only by a close after which every write succeeded, so a full disk costs nothing.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "platform/dos.h"
#include "platform/file_names.h"

namespace veltrix::platform {

namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;
constexpr int kTemporaryAttempts = 100;
constexpr std::size_t kNameStemLength = 64;
constexpr int kWriteFlags = O_WRONLY | O_CLOEXEC;

struct OpenedFile {
  int error = 0;  // errno of the failure; 0 when open
  int descriptor = -1;
  std::string target;     // renamed over at the close; empty when written in place
  std::string temporary;  // the file actually written
};

OpenedFile Failure(int error) { return OpenedFile{error, -1, {}, {}}; }

OpenedFile Opened(int descriptor) {
  if (descriptor < 0) return Failure(errno);
  return OpenedFile{0, descriptor, {}, {}};
}

// Reading never waits for the writer of a pipe: the program only tests that
// the file is there.
OpenedFile OpenForReading(const std::string& name) {
  OpenedFile file = Opened(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat status;
  if (file.error == 0 && ::fstat(file.descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(file.descriptor);
    return Failure(EISDIR);
  }
  return file;
}

// A hidden name beside the target: ".name.XXXXXX".
std::string TemporaryNameFor(const std::string& target, std::random_device& random) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = DirectoryOf(target) + "/." +
                     std::filesystem::path(target).filename().string().substr(0, kNameStemLength) + '.';
  std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
  for (int count = 0; count < 6; ++count) name += kLetters[letter(random)];
  return name;
}

// Created with 0666, so that the umask and default permissions of the
// directory apply exactly as to a file created directly.
int CreateTemporary(const std::string& target, std::string& name) {
  std::random_device random;
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    name = TemporaryNameFor(target, random);
    const int descriptor = ::open(name.c_str(), kWriteFlags | O_CREAT | O_EXCL, 0666);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  errno = EEXIST;
  return -1;
}

// The replacement gets the old file's owner (where the user may give it) and mode.
bool TakeOverOwnerAndMode(int descriptor, const struct stat& old) {
  struct stat fresh;
  if (::fstat(descriptor, &fresh) == 0 && (fresh.st_uid != old.st_uid || fresh.st_gid != old.st_gid)) {
    [[maybe_unused]] const int ignored = ::fchown(descriptor, old.st_uid, old.st_gid);
  }
  return ::fchmod(descriptor, old.st_mode & 07777) == 0;
}

OpenedFile OpenInPlace(const std::string& name) {
  return Opened(::open(name.c_str(), kWriteFlags | O_CREAT | O_TRUNC, 0666));
}

OpenedFile OpenBeside(const std::string& target, const struct stat* old) {
  OpenedFile file;
  file.descriptor = CreateTemporary(target, file.temporary);
  if (file.descriptor < 0) {
    // A writable file in a directory closed to new files can still be overwritten.
    if (old != nullptr && errno == EACCES) return OpenInPlace(target);
    return Failure(errno);
  }
  if (old != nullptr && !TakeOverOwnerAndMode(file.descriptor, *old)) {
    const int error = errno;
    ::close(file.descriptor);
    ::unlink(file.temporary.c_str());
    return Failure(error);
  }
  file.target = target;
  return file;
}

// Through a link the file it names is replaced, not the link.
OpenedFile OpenRegularForWriting(const std::string& name, const struct stat& old) {
  if (::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) != 0) return Failure(errno);
  char* real = ::realpath(name.c_str(), nullptr);
  if (real == nullptr) return Failure(errno);
  const std::string target(real);
  std::free(real);
  return OpenBeside(target, &old);
}

OpenedFile OpenForWriting(const std::string& name) {
  struct stat old;
  if (::stat(name.c_str(), &old) != 0) return errno == ENOENT ? OpenBeside(name, nullptr) : Failure(errno);
  if (S_ISDIR(old.st_mode)) return Failure(EISDIR);
  if (!S_ISREG(old.st_mode)) return OpenInPlace(name);
  return OpenRegularForWriting(name, old);
}

// A pipe whose reader has gone reports EPIPE instead of ending the program.
class BrokenPipeReported {
 public:
  BrokenPipeReported() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &saved_);
  }
  ~BrokenPipeReported() {
    const timespec none{};
    while (sigtimedwait(&pipe_, nullptr, &none) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
  }
  BrokenPipeReported(const BrokenPipeReported&) = delete;
  BrokenPipeReported& operator=(const BrokenPipeReported&) = delete;

 private:
  sigset_t pipe_;
  sigset_t saved_;
};

// errno of the first failure, 0 when everything was written.
int WriteAll(int descriptor, std::string_view bytes) {
  BrokenPipeReported reported;
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace

TextFile::~TextFile() { Discard(); }

// Naming a file is no I/O: it takes effect even while a failure is pending.
void TextFile::Assign(std::string name) { name_ = std::move(name); }

void TextFile::Reset() { Open(false); }

void TextFile::Rewrite() { Open(true); }

void TextFile::Write(std::string_view text) {
  if (Failed()) return;
  if (!IsOpen()) return Fail(kIoFileNotOpen);
  if (!writing_) return Fail(kIoFileNotOpenForOutput);
  buffer_ += text;
  if (buffer_.size() >= kBlockBytes) Flush();
}

void TextFile::Close() {
  if (Failed()) return;
  if (!IsOpen()) return Fail(kIoFileNotOpen);
  Finish();
}

int TextFile::IOResult() {
  const int code = ioResult_;
  ioResult_ = kIoOk;
  return code;
}

// Whatever failed, the open file may no longer replace its target.
void TextFile::Fail(int code) {
  damaged_ = true;
  ioResult_ = code;
}

void TextFile::FailOnPath(int error) { Fail(DosCodeOfPathError(error, name_)); }

// A file still open is closed first, as the run time did.
void TextFile::Open(bool writing) {
  if (Failed()) return;
  if (IsOpen()) Finish();
  if (Failed()) return;
  const OpenedFile file = writing ? OpenForWriting(name_) : OpenForReading(name_);
  if (file.error != 0) return FailOnPath(file.error);
  descriptor_ = file.descriptor;
  target_ = file.target;
  temporaryName_ = file.temporary;
  writing_ = writing;
  damaged_ = false;
}

void TextFile::Flush() {
  const int error = WriteAll(descriptor_, buffer_);
  buffer_.clear();
  if (error != 0) Fail(DosCodeOfErrno(error));
}

// Commits a file written without failure; a damaged one leaves the target as it was.
void TextFile::Finish() {
  if (writing_ && !damaged_) Flush();
  const int closeError = ::close(descriptor_) == 0 ? 0 : errno;
  descriptor_ = -1;
  if (writing_ && !damaged_ && closeError != 0 && closeError != EINTR) Fail(DosCodeOfErrno(closeError));
  if (!temporaryName_.empty() && !damaged_) {
    if (::rename(temporaryName_.c_str(), target_.c_str()) == 0) {
      temporaryName_.clear();
    } else {
      Fail(DosCodeOfErrno(errno));
    }
  }
  Discard();
}

// Closes without committing: a temporary file still there is removed.
void TextFile::Discard() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!temporaryName_.empty()) ::unlink(temporaryName_.c_str());
  descriptor_ = -1;
  target_.clear();
  temporaryName_.clear();
  buffer_.clear();
  writing_ = false;
  damaged_ = false;
}

}  // namespace veltrix::platform
