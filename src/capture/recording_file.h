// A recording's file, written as the recording is coded: through the safe
// writer beside its target (or held, for a device that cannot be written
// again), put in place whole at Commit, left as it was on any failure.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gif/gif_encoder.h"
#include "platform/safe_file.h"

namespace veltrix::host {

// Where a recording goes: its GIF coded into it as it comes, put in place by Commit.
class RecordingTarget : public gif::GifSink {
 public:
  // Puts the file in place and gives its path. Throws std::runtime_error.
  virtual std::filesystem::path Commit() = 0;
  // The file it is meant for, when it is known from the start.
  virtual std::optional<std::filesystem::path> File() const = 0;
};

class RecordingFile final : public RecordingTarget {
 public:
  // `path` as the user names it, links followed. Throws std::runtime_error
  // naming the file and the reason, so a file that cannot be written fails now.
  static std::unique_ptr<RecordingFile> At(const std::filesystem::path& path);
  // `name` inside `directory`, never through a link out of it, as @snap writes.
  static std::unique_ptr<RecordingFile> In(const std::filesystem::path& directory, const std::string& name);

  void Append(std::span<const std::uint8_t> bytes) override;
  void Rewrite(std::size_t offset, std::span<const std::uint8_t> bytes) override;
  std::filesystem::path Commit() override;
  std::optional<std::filesystem::path> File() const override { return path_; }

 private:
  explicit RecordingFile(std::filesystem::path path) : path_(std::move(path)) {}
  void Opened(int error);
  void Check(int error) const;

  std::filesystem::path path_;
  platform::SafeFile file_;
  bool holds_ = false;  // a device: the bytes wait here for Commit
  std::vector<std::uint8_t> held_;
};

}  // namespace veltrix::host
