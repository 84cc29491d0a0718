// DOS services: environment, child programs, text files with I/O result
// codes, Ctrl-Break checking, the time of day and the program's end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/safe_file.h"

namespace veltrix::platform {

// Thrown by Dos::Halt and caught by the front end, which ends the process with the code.
struct ProgramHalt {
  int exitCode;
};

// DOS and run-time I/O result codes used by the program.
enum : int {
  kIoOk = 0,
  kIoFileNotFound = 2,
  kIoPathNotFound = 3,
  kIoTooManyOpenFiles = 4,
  kIoAccessDenied = 5,
  kIoInvalidHandle = 6,
  kIoNotEnoughMemory = 8,
  kIoInvalidFormat = 11,
  kIoInvalidDrive = 15,
  kIoDiskReadError = 100,
  kIoDiskWriteError = 101,
  kIoFileNotOpen = 103,
  kIoFileNotOpenForOutput = 105,
  kIoDriveNotReady = 152,
};

// errno of a failed host call, as a DOS I/O result code.
int DosCodeOfErrno(int error);
// The same for a call on `path`: a missing file is 2 only when its directory
// exists, otherwise the path is not found (3), as DOS tells them apart.
int DosCodeOfPathError(int error, const std::string& path);

class Dos {
 public:
  std::optional<std::string> GetEnv(std::string_view name) const;  // ignores case
  // Runs the program at `path` as a child with the command line, no shell in
  // between, and waits for it. Returns 0, or the DOS code why it could not run.
  int Exec(const std::string& path, const std::string& commandLine);
  void SetCBreak(bool on) { cbreak_ = on; }
  bool CBreak() const { return cbreak_; }
  // Seed for the random generator: the fixed --seed when given, else the time of day.
  std::uint32_t RandomSeed() const;
  void SetFixedSeed(std::optional<std::uint32_t> seed) { fixedSeed_ = seed; }
  [[noreturn]] void Halt(int exitCode);

 private:
  bool cbreak_ = false;
  std::optional<std::uint32_t> fixedSeed_;
};

// A text file with the run-time's I/O result: after a failure every later
// operation does nothing until IOResult is read, which returns the first
// failure's code and clears it. Writing goes through the safe writer
// (platform/safe_file.h): the old file is replaced only by a Close without
// error, so a failed write never destroys it.
class TextFile {
 public:
  TextFile() = default;
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  void Assign(std::string name);
  void AssignStandardOutput();  // Rewrite then writes to the process's standard output
  void Reset();                 // open for reading
  void Rewrite();               // create or truncate for writing
  void Write(std::string_view text);
  void Close();
  int IOResult();
  bool IsOpen() const { return reading_ >= 0 || writing_; }

 private:
  bool Failed() const { return ioResult_ != kIoOk; }
  void Fail(int code);
  void FailWriting(int error);
  void Open(bool writing);
  void Flush();
  void WriteThrough(std::string_view text);
  void Finish();
  void Discard();

  std::string name_;
  bool standardOutput_ = false;
  std::string buffer_;  // output not yet handed to the writer
  SafeFile writer_;
  bool writing_ = false;  // open for writing; stays so after a failure until closed
  int reading_ = -1;      // the descriptor of a file open for reading
  bool damaged_ = false;  // an operation on the open file failed: it must not replace the target
  int ioResult_ = kIoOk;
};

}  // namespace veltrix::platform
