// The one writer of whole files (the export's scene file, every veltrix-gen
// format, snapshots and captures): a failure never costs an old byte, never hangs.
//
// How a target is written:
// - a regular file (or a new name): beside itself under a hidden temporary
//   ".NAME.XXXXXX" (the name cut to 64 characters), synced, then renamed over
//   the target; the old file's mode and owner are kept; a file the user may
//   not write is refused (EACCES) as a direct open would refuse it;
// - through symbolic links: the file they lead to is written and the links
//   stay (a dangling link: the file is created where it points);
// - a regular file with other hard links (counted on the file about to be
//   written, so that one replaced meanwhile by another writer's rename is
//   not), or in a directory closed to new files: in place, but only once the whole content is known and the space
//   for it is reserved (where the file system cannot reserve, the free space
//   is checked and the part beyond the old end written first), so a full
//   disk fails with the old bytes untouched;
// - a device, FIFO or socket: in place; a FIFO without a reader is ENXIO,
//   never a wait;
// - on any failure the temporary is removed and the target left as it was,
//   and so it is when a stop signal ends the program (stop_signals.h).
// SIGPIPE and SIGXFSZ are held off while writing, so a closed pipe and the
// file size limit arrive as EPIPE and EFBIG. Results are 0 or an errno value.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "platform/stop_signals.h"

namespace veltrix::platform {

// The whole content of `path` becomes `bytes`.
int WriteWholeFile(const std::string& path, std::string_view bytes);

// The same for `name` in the open directory `directory`, never leaving it: a
// name with '/' or a NUL is EINVAL, and a symbolic link at `name` is refused
// (ELOOP) instead of followed.
int WriteWholeFileIn(int directory, const std::string& name, std::string_view bytes);

// Every byte to an open descriptor (standard output, say), which stays open.
int WriteToDescriptor(int descriptor, std::string_view bytes);

// The streaming form: Open, Write as often as needed, Commit. Nothing changes
// at the target before Commit (except on a device or FIFO, written as it
// comes); destroyed or abandoned without Commit, the target is untouched and
// nothing is left behind. After a failure every call returns it again.
class SafeFile {
 public:
  SafeFile() = default;
  ~SafeFile() { Abandon(); }
  SafeFile(const SafeFile&) = delete;
  SafeFile& operator=(const SafeFile&) = delete;

  int Open(const std::string& path);
  int OpenIn(int directory, const std::string& name);  // as WriteWholeFileIn
  int OpenDescriptor(int descriptor);                  // written as it comes; stays open
  int Write(std::string_view bytes);
  // Writes `bytes` again over bytes already written, `offset` from the start
  // (a header completed at the end). A device or FIFO, written as it comes,
  // cannot: ESPIPE, the file still open; so empty `bytes` asks whether it can.
  int WriteAt(std::size_t offset, std::string_view bytes);
  int Commit();
  void Abandon();
  bool IsOpen() const { return mode_ != Mode::kClosed; }

 private:
  enum class Mode { kClosed, kReplace, kReserveInPlace, kStream };

  int OpenTarget(const std::string& name);
  int OpenRegular(const struct stat& old);
  int Fail(int error);
  int Finish();
  bool InPlaceHolds() const;
  int ConfirmInPlace();
  int CommitReplacement();
  int CommitInPlace();
  void DropTemporary();  // the descriptor and the temporary, if any
  void Reset();

  Mode mode_ = Mode::kClosed;
  int directory_ = -1;                    // holds the target; owned
  int descriptor_ = -1;                   // the temporary, the target in place, or the device
  std::string name_;                      // the target inside directory_
  std::string temporary_;                 // inside directory_; empty when there is none
  TemporaryRemovedOnStop removedOnStop_;  // temporary_, for a stop signal
  std::string pending_;                   // kReserveInPlace: the whole content, written at Commit
  bool keptForLinks_ = false;             // kReserveInPlace: chosen because the file has other names
  int error_ = 0;
};

}  // namespace veltrix::platform
