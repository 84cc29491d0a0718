// Text files with the run-time's sticky I/O result, written through the safe
// writer: the target is replaced only by a close after which every write succeeded.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos.h"

namespace veltrix::platform {

namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;

// Reading never waits for the writer of a pipe: the program only tests that
// the file is there. -1 with errno on failure.
int OpenForReading(const std::string& name) {
  const int descriptor = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat status;
  if (descriptor >= 0 && ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(descriptor);
    errno = EISDIR;
    return -1;
  }
  return descriptor;
}

}  // namespace

TextFile::~TextFile() { Discard(); }

// Naming a file is no I/O: it takes effect even while a failure is pending.
void TextFile::Assign(std::string name) {
  name_ = std::move(name);
  standardOutput_ = false;
}

void TextFile::AssignStandardOutput() {
  name_.clear();
  standardOutput_ = true;
}

void TextFile::Reset() { Open(false); }

void TextFile::Rewrite() { Open(true); }

void TextFile::Write(std::string_view text) {
  if (Failed()) return;
  if (!IsOpen()) return Fail(kIoFileNotOpen);
  if (!writing_) return Fail(kIoFileNotOpenForOutput);
  // A text of a block or more goes to the writer as it is, after what waits:
  // copying it into the buffer first would only cost time and memory.
  if (text.size() >= kBlockBytes) {
    Flush();
    if (!Failed()) WriteThrough(text);
    return;
  }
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

// Creating or renaming fails with "no such file" only when the directory is
// missing, or vanished meanwhile: the path is not found, never a free name.
void TextFile::FailWriting(int error) { Fail(error == ENOENT ? kIoPathNotFound : DosCodeOfErrno(error)); }

// A file still open is closed first, as the run time did.
void TextFile::Open(bool writing) {
  if (Failed()) return;
  if (IsOpen()) Finish();
  if (Failed()) return;
  damaged_ = false;
  if (writing) {
    const int error = standardOutput_ ? writer_.OpenDescriptor(STDOUT_FILENO) : writer_.Open(name_);
    if (error != 0) return FailWriting(error);
    writing_ = true;
    return;
  }
  reading_ = OpenForReading(name_);
  if (reading_ < 0) Fail(DosCodeOfPathError(errno, name_));
}

void TextFile::Flush() {
  if (!buffer_.empty()) WriteThrough(buffer_);
  buffer_.clear();
}

void TextFile::WriteThrough(std::string_view text) {
  if (const int error = writer_.Write(text); error != 0) FailWriting(error);
}

// Commits a file written without failure; a damaged one leaves the target as it was.
void TextFile::Finish() {
  if (writing_ && !damaged_) {
    Flush();
    if (!damaged_) {
      if (const int error = writer_.Commit(); error != 0) FailWriting(error);
    }
  }
  Discard();
}

// Closes without committing: a temporary file still there is removed.
void TextFile::Discard() {
  if (reading_ >= 0) ::close(reading_);
  reading_ = -1;
  writer_.Abandon();
  writing_ = false;
  buffer_.clear();
  damaged_ = false;
}

}  // namespace veltrix::platform
