// The safe writer of whole files: a temporary renamed into place, in place
// after reserving the space, or straight to a device that cannot block at open.
#include "platform/safe_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>

#include "platform/file_names.h"

namespace veltrix::platform {

namespace {

constexpr int kTemporaryAttempts = 100;
constexpr std::size_t kNameStemLength = 64;
constexpr int kLinkHops = 40;
// Decisions made again when the file was replaced meanwhile, before giving up.
constexpr int kDecisions = 10;
constexpr int kWriteFlags = O_WRONLY | O_CLOEXEC | O_NOCTTY;

// A closed pipe and the file size limit report EPIPE and EFBIG instead of
// ending the program: both signals wait while held and are discarded after.
class OutputSignalsHeld {
 public:
  OutputSignalsHeld() {
    sigemptyset(&held_);
    sigaddset(&held_, SIGPIPE);
    sigaddset(&held_, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &held_, &saved_);
  }
  ~OutputSignalsHeld() {
    const timespec none{};
    while (sigtimedwait(&held_, nullptr, &none) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
  }
  OutputSignalsHeld(const OutputSignalsHeld&) = delete;
  OutputSignalsHeld& operator=(const OutputSignalsHeld&) = delete;

 private:
  sigset_t held_;
  sigset_t saved_;
};

int ErrorOf(int result) { return result < 0 ? errno : 0; }

int WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int WriteAllAt(int descriptor, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(descriptor, bytes.data(), bytes.size(), offset);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
  return 0;
}

// Back to the old length after a reservation that failed had made the file longer.
void TakeBackGrowth(int descriptor, off_t oldLength) {
  struct stat now;
  if (::fstat(descriptor, &now) == 0 && now.st_size > oldLength) static_cast<void>(::ftruncate(descriptor, oldLength));
}

// Where nothing can be reserved (ext2, some network file systems): the free
// space must hold what the file does not have yet, and the part beyond the
// old end is written first, so that every block the content needs exists
// before an old byte changes.
int WriteNewEndFirst(int descriptor, const struct stat& old, std::string_view bytes) {
  struct statvfs disk;
  if (::fstatvfs(descriptor, &disk) != 0) return errno;
  constexpr unsigned long long kStatBlock = 512;
  const unsigned long long allocated = static_cast<unsigned long long>(old.st_blocks) * kStatBlock;
  const unsigned long long needed = bytes.size() > allocated ? bytes.size() - allocated : 0;
  const unsigned long long available = static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize;
  // A file system that reports no size at all is not judged by it.
  if (disk.f_blocks > 0 && needed > available) return ENOSPC;
  const auto oldLength = static_cast<std::size_t>(old.st_size);
  if (bytes.size() <= oldLength) return 0;
  return WriteAllAt(descriptor, bytes.substr(oldLength), old.st_size);
}

// On Linux fallocate itself, not posix_fallocate, whose stand-in for file
// systems without it must read the file and so fails on a descriptor open for
// writing only. The page's in-memory files have posix_fallocate alone.
int Allocate(int descriptor, off_t length) {
#ifdef __linux__
  int error = 0;
  do {
    error = ErrorOf(::fallocate(descriptor, 0, 0, length));
  } while (error == EINTR);
  return error;
#else
  return ::posix_fallocate(descriptor, 0, length);
#endif
}

// Space for the whole content before an old byte changes.
int Reserve(int descriptor, std::string_view bytes) {
  if (bytes.empty()) return 0;
  struct stat old;
  if (::fstat(descriptor, &old) != 0) return errno;
  int error = Allocate(descriptor, static_cast<off_t>(bytes.size()));
  if (error == EOPNOTSUPP || error == ENOSYS) error = WriteNewEndFirst(descriptor, old, bytes);
  if (error != 0) TakeBackGrowth(descriptor, old.st_size);
  return error;
}

// A file system that cannot sync (some pseudo file systems) has nothing to lose.
int Sync(int descriptor) {
  if (::fsync(descriptor) == 0 || errno == EINVAL || errno == EROFS) return 0;
  return errno;
}

// A close interrupted by a signal has still closed the descriptor.
int Close(int descriptor) {
  if (::close(descriptor) == 0 || errno == EINTR) return 0;
  return errno;
}

bool IsPlainName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The links of the last component followed one by one, so that the rename
// replaces the file they lead to, not a link; a dangling link leads to a new name.
int FollowLinks(std::string& path) {
  for (int hop = 0; hop < kLinkHops; ++hop) {
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(status.st_mode)) return 0;
    std::string target(static_cast<std::size_t>(status.st_size) + 1, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return errno;
    if (static_cast<std::size_t>(length) >= target.size()) return ENAMETOOLONG;  // grew meanwhile
    target.resize(static_cast<std::size_t>(length));
    if (target.starts_with('/')) {
      path = std::move(target);
    } else {
      path = DirectoryOf(path).append("/").append(target);
    }
  }
  return ELOOP;
}

// ".name.XXXXXX" beside the target, created with 0666 so that the umask and
// a default ACL of the directory apply as to a file created directly, and
// removed by a stop signal until `removal` forgets it.
int CreateTemporary(int directory, const std::string& target, std::string& name, TemporaryRemovedOnStop& removal) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device random;
  std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    name = "." + target.substr(0, kNameStemLength) + ".";
    for (int count = 0; count < 6; ++count) name += kLetters[letter(random)];
    const int descriptor = removal.Create(directory, name, kWriteFlags, 0666);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  errno = EEXIST;
  return -1;
}

// The replacement takes the old file's mode, and its owner where that can be
// given; false when the owner cannot be kept.
bool KeepOwner(int descriptor, const struct stat& old) {
  struct stat fresh;
  if (::fstat(descriptor, &fresh) != 0) return false;
  if (fresh.st_uid == old.st_uid && fresh.st_gid == old.st_gid) return true;
  return ::fchown(descriptor, old.st_uid, old.st_gid) == 0;
}

// A FIFO without a reader fails at once (ENXIO); once open, writes wait as usual.
int OpenDevice(int directory, const std::string& name, int extraFlags) {
  const int descriptor = ::openat(directory, name.c_str(), kWriteFlags | O_NONBLOCK | extraFlags);
  if (descriptor < 0) return -1;
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    const int error = errno;
    ::close(descriptor);
    errno = error;
    return -1;
  }
  return descriptor;
}

}  // namespace

int WriteWholeFile(const std::string& path, std::string_view bytes) {
  SafeFile file;
  if (const int error = file.Open(path); error != 0) return error;
  if (const int error = file.Write(bytes); error != 0) return error;
  return file.Commit();
}

int WriteWholeFileIn(int directory, const std::string& name, std::string_view bytes) {
  SafeFile file;
  if (const int error = file.OpenIn(directory, name); error != 0) return error;
  if (const int error = file.Write(bytes); error != 0) return error;
  return file.Commit();
}

int WriteToDescriptor(int descriptor, std::string_view bytes) {
  OutputSignalsHeld held;
  return WriteAll(descriptor, bytes);
}

int SafeFile::Open(const std::string& path) {
  Abandon();
  struct stat followed;
  if (::stat(path.c_str(), &followed) == 0) {
    if (S_ISDIR(followed.st_mode)) return Fail(EISDIR);
    if (!S_ISREG(followed.st_mode)) {
      descriptor_ = OpenDevice(AT_FDCWD, path, 0);
      if (descriptor_ < 0) return Fail(errno);
      mode_ = Mode::kStream;
      return 0;
    }
  } else if (errno != ENOENT) {
    return Fail(errno);
  }
  std::string resolved = path;
  if (const int error = FollowLinks(resolved); error != 0) return Fail(error);
  // "dir/", "." and ".." name a directory, never a file to create.
  const std::string name = FileNameOf(resolved);
  if (name.empty() || name == "." || name == "..") return Fail(path.empty() ? ENOENT : EISDIR);
  directory_ = ::open(DirectoryOf(resolved).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (directory_ < 0) return Fail(errno);
  return OpenTarget(name);
}

int SafeFile::OpenIn(int directory, const std::string& name) {
  Abandon();
  if (!IsPlainName(name)) return Fail(EINVAL);
  directory_ = ::fcntl(directory, F_DUPFD_CLOEXEC, 0);
  if (directory_ < 0) return Fail(errno);
  return OpenTarget(name);
}

int SafeFile::OpenDescriptor(int descriptor) {
  Abandon();
  descriptor_ = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  if (descriptor_ < 0) return Fail(errno);
  mode_ = Mode::kStream;
  return 0;
}

// `name_` inside `directory_`, its links already followed where allowed.
int SafeFile::OpenTarget(const std::string& name) {
  name_ = name;
  struct stat old;
  if (::fstatat(directory_, name_.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) return Fail(errno);
    descriptor_ = CreateTemporary(directory_, name_, temporary_, removedOnStop_);
    if (descriptor_ < 0) return Fail(errno);
    mode_ = Mode::kReplace;
    return 0;
  }
  if (S_ISLNK(old.st_mode)) return Fail(ELOOP);
  if (S_ISDIR(old.st_mode)) return Fail(EISDIR);
  if (!S_ISREG(old.st_mode)) {
    descriptor_ = OpenDevice(directory_, name_, O_NOFOLLOW);
    if (descriptor_ < 0) return Fail(errno);
    mode_ = Mode::kStream;
    return 0;
  }
  return OpenRegular(old);
}

// Replaced beside itself where that keeps everything; in place otherwise. A
// link count of 0 is a file that another writer's rename is replacing: what
// replaces it has one name too.
int SafeFile::OpenRegular(const struct stat& old) {
  if (::faccessat(directory_, name_.c_str(), W_OK, AT_EACCESS) != 0) return Fail(errno);
  if (old.st_nlink <= 1) {
    descriptor_ = CreateTemporary(directory_, name_, temporary_, removedOnStop_);
    if (descriptor_ < 0 && errno != EACCES) return Fail(errno);
    if (descriptor_ >= 0 && KeepOwner(descriptor_, old) && ::fchmod(descriptor_, old.st_mode & 07777) == 0) {
      mode_ = Mode::kReplace;
      return 0;
    }
    DropTemporary();
  }
  descriptor_ = ::openat(directory_, name_.c_str(), kWriteFlags | O_NOFOLLOW);
  if (descriptor_ < 0) return Fail(errno);
  mode_ = Mode::kReserveInPlace;
  keptForLinks_ = old.st_nlink > 1;
  return 0;
}

int SafeFile::Write(std::string_view bytes) {
  if (error_ != 0) return error_;
  if (mode_ == Mode::kClosed) return EBADF;
  if (mode_ == Mode::kReserveInPlace) {
    pending_ += bytes;
    return 0;
  }
  OutputSignalsHeld held;
  if (const int error = WriteAll(descriptor_, bytes); error != 0) return Fail(error);
  return 0;
}

int SafeFile::WriteAt(std::size_t offset, std::string_view bytes) {
  if (error_ != 0) return error_;
  if (mode_ == Mode::kClosed) return EBADF;
  if (mode_ == Mode::kStream) return ESPIPE;
  if (mode_ == Mode::kReserveInPlace) {
    if (offset > pending_.size() || bytes.size() > pending_.size() - offset) return Fail(EINVAL);
    pending_.replace(offset, bytes.size(), bytes);
    return 0;
  }
  OutputSignalsHeld held;
  if (const int error = WriteAllAt(descriptor_, bytes, static_cast<off_t>(offset)); error != 0) return Fail(error);
  return 0;
}

int SafeFile::Commit() {
  if (error_ != 0) return error_;
  if (mode_ == Mode::kClosed) return EBADF;
  OutputSignalsHeld held;
  int error = mode_ == Mode::kReserveInPlace ? ConfirmInPlace() : 0;
  if (error == 0) error = Finish();
  if (error != 0) return Fail(error);
  Reset();
  return 0;
}

int SafeFile::Finish() {
  switch (mode_) {
    case Mode::kReplace: return CommitReplacement();
    case Mode::kReserveInPlace: return CommitInPlace();
    case Mode::kStream: {
      const int error = Close(descriptor_);
      descriptor_ = -1;
      return error;
    }
    case Mode::kClosed: break;
  }
  return EBADF;
}

// Another writer's rename may have replaced the file since it was opened: it
// is written in place only while the descriptor is still the file of the
// name and, where it was kept for its other names, still has them.
bool SafeFile::InPlaceHolds() const {
  struct stat opened;
  struct stat named;
  if (::fstat(descriptor_, &opened) != 0 || ::fstatat(directory_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
    return false;
  }
  const nlink_t names = keptForLinks_ ? 2 : 1;
  return opened.st_dev == named.st_dev && opened.st_ino == named.st_ino && opened.st_nlink >= names;
}

// Where the check fails, the content goes where a fresh decision sends it.
int SafeFile::ConfirmInPlace() {
  for (int decision = 0; decision < kDecisions; ++decision) {
    if (InPlaceHolds()) return 0;
    std::string content = std::move(pending_);
    ::close(descriptor_);
    descriptor_ = -1;
    if (const int error = OpenTarget(std::string(name_)); error != 0) return error;
    if (mode_ != Mode::kReserveInPlace) return WriteAll(descriptor_, content);
    pending_ = std::move(content);
  }
  return EAGAIN;
}

int SafeFile::CommitReplacement() {
  int error = Sync(descriptor_);
  const int closeError = Close(descriptor_);
  descriptor_ = -1;
  if (error == 0) error = closeError;
  if (error == 0) error = ErrorOf(::renameat(directory_, temporary_.c_str(), directory_, name_.c_str()));
  if (error == 0) {
    temporary_.clear();
    removedOnStop_.Forget();
  }
  return error;
}

// The space for the whole content first: a full disk fails before an old byte changes.
int SafeFile::CommitInPlace() {
  int error = Reserve(descriptor_, pending_);
  if (error == 0) error = WriteAllAt(descriptor_, pending_, 0);
  if (error == 0) error = ErrorOf(::ftruncate(descriptor_, static_cast<off_t>(pending_.size())));
  if (error == 0) error = Sync(descriptor_);
  const int closeError = Close(descriptor_);
  descriptor_ = -1;
  return error != 0 ? error : closeError;
}

void SafeFile::Abandon() {
  Reset();
  error_ = 0;
}

int SafeFile::Fail(int error) {
  Reset();
  error_ = error;
  return error;
}

void SafeFile::DropTemporary() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!temporary_.empty()) ::unlinkat(directory_, temporary_.c_str(), 0);
  removedOnStop_.Forget();
  descriptor_ = -1;
  temporary_.clear();
}

void SafeFile::Reset() {
  DropTemporary();
  if (directory_ >= 0) ::close(directory_);
  directory_ = -1;
  name_.clear();
  pending_.clear();
  mode_ = Mode::kClosed;
}

}  // namespace veltrix::platform
