// Bytes a writer produces in small pieces, handed on in large blocks: to the
// output file as they come, or gathered into one string for the tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace veltrix::meshfile {

class ByteStream {
 public:
  // Takes each block; 0 or an errno value, after which the stream drops what follows.
  using Drain = std::function<int(std::string_view)>;

  // `jobs` threads may format the records of Records at once.
  explicit ByteStream(Drain drain, int jobs = 1);
  ByteStream(const ByteStream&) = delete;
  ByteStream& operator=(const ByteStream&) = delete;

  // Where a writer appends; Pass after each piece hands a full block on.
  std::string& Buffer() { return buffer_; }
  void Pass() {
    if (buffer_.size() >= kBlockBytes) Flush();
  }
  // Appends `count` records, format(first, last, bytes) appending records
  // first to last to `bytes`: in blocks that the jobs format at once, handed
  // on in their order, so the bytes never depend on the number of jobs.
  // Long records take fewer to a block, so that the blocks in flight stay near kBlockBytes each.
  using RecordFormat = std::function<void(std::size_t first, std::size_t last, std::string& bytes)>;
  static constexpr std::size_t kRecordsPerBlock = std::size_t{1} << 15;
  void Records(std::size_t count, const RecordFormat& format, std::size_t recordsPerBlock = kRecordsPerBlock);
  // The rest handed on; the first error of the drain, or 0.
  int Finish();
  bool Failed() const { return error_ != 0; }
  std::uint64_t Total() const { return total_ + buffer_.size(); }

 private:
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
  void Flush();
  void Hand(const std::string& block);

  Drain drain_;
  int jobs_;
  std::string buffer_;
  std::uint64_t total_ = 0;
  int error_ = 0;
};

// The whole output of `write` as one string.
std::string Gathered(const std::function<void(ByteStream&)>& write);

}  // namespace veltrix::meshfile
