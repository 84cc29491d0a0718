// The window's recording: coded into an unnamed scratch file, then written as
// the next numbered file; when that fails (the directory gone, full or closed)
// it stays whole in the scratch file, to be written again later.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>

#include "capture/capture_files.h"
#include "capture/recording_file.h"

namespace veltrix::host {

class NumberedRecording final : public RecordingTarget {
 public:
  // `files` must outlive it. Throws std::runtime_error without a scratch file.
  explicit NumberedRecording(NumberedFiles& files);
  ~NumberedRecording() override;
  NumberedRecording(const NumberedRecording&) = delete;
  NumberedRecording& operator=(const NumberedRecording&) = delete;

  void Append(std::span<const std::uint8_t> bytes) override;
  void Rewrite(std::size_t offset, std::span<const std::uint8_t> bytes) override;
  // Writes the next numbered file; may be called again after a failure.
  std::filesystem::path Commit() override;
  std::optional<std::filesystem::path> File() const override { return std::nullopt; }

 private:
  int CopyInto(platform::SafeFile& file);
  void Check(bool done, const char* what) const;

  NumberedFiles& files_;
  std::FILE* scratch_;
};

}  // namespace veltrix::host
