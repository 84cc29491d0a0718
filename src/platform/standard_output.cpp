// Checking standard output at the end: flushed, closed, every error returned.
#include "platform/standard_output.h"

#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

namespace veltrix::platform {

void IgnoreOutputSignals() {
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
}

int FlushStandardOutput() {
  // Cleared first, so a stream that failed earlier, with no error code left to read, yields EIO
  // below instead of a stale value.
  errno = 0;
  std::cout.flush();
  const bool failed = !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
  if (!failed) return 0;
  return errno != 0 ? errno : EIO;
}

int CloseStandardOutput() {
  if (const int error = FlushStandardOutput(); error != 0) return error;
  // Unwritten output has already failed in the flush, so EBADF here loses nothing.
  if (std::fclose(stdout) == 0 || errno == EBADF) return 0;
  return errno;
}

}  // namespace veltrix::platform
