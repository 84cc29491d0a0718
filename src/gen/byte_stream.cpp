// Handing on the blocks of a byte stream.
#include "gen/byte_stream.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace veltrix::gen {

// Text gathers in one buffer or, for many records, in one block per job, and reaches the drain
// through Hand in record order. The first nonzero drain result is kept for Finish.
ByteStream::ByteStream(Drain drain, int jobs) : drain_(std::move(drain)), jobs_(std::max(jobs, 1)) {
  buffer_.reserve(kBlockBytes + kBlockBytes / 4);
}

void ByteStream::Hand(const std::string& block) {
  // After a failure the drain is not called again, though total_ keeps counting.
  if (error_ == 0 && !block.empty()) error_ = drain_(block);
  total_ += block.size();
}

void ByteStream::Records(std::size_t count, const RecordFormat& format) {
  if (jobs_ == 1 || count <= kRecordsPerBlock) {
    for (std::size_t first = 0; first < count; first += kRecordsPerBlock) {
      format(first, std::min(count, first + kRecordsPerBlock) - 1, buffer_);
      Pass();
    }
    return;
  }
  // Buffered text must go out first, since the blocks bypass the buffer.
  Flush();
  std::vector<std::string> blocks(static_cast<std::size_t>(jobs_));
  const std::size_t round = kRecordsPerBlock * blocks.size();
  for (std::size_t start = 0; start < count && error_ == 0; start += round) {
    const auto formatBlock = [&](std::size_t index) {
      // Cleared even past the end: with 4 jobs and 5 blocks' worth, round two fills only block 0.
      blocks[index].clear();
      const std::size_t first = start + index * kRecordsPerBlock;
      if (first < count) format(first, std::min(count, first + kRecordsPerBlock) - 1, blocks[index]);
    };
    {
      // Leaving this scope joins the threads before Hand reads their blocks.
      std::vector<std::jthread> threads;
      std::size_t index = 1;
      try {
        for (; index < blocks.size(); ++index) threads.emplace_back(formatBlock, index);
      } catch (const std::system_error&) {
        // No thread to be had (a memory limit takes their stacks): the blocks left are formatted here.
      }
      // index still names the block whose thread failed to start.
      for (; index < blocks.size(); ++index) formatBlock(index);
      formatBlock(0);
    }
    for (const std::string& block : blocks) Hand(block);
  }
}

void ByteStream::Flush() {
  Hand(buffer_);
  buffer_.clear();
}

int ByteStream::Finish() {
  Flush();
  return error_;
}

std::string Gathered(const std::function<void(ByteStream&)>& write) {
  std::string all;
  ByteStream stream([&all](std::string_view block) {
    all += block;
    return 0;
  });
  write(stream);
  // Hands on the tail still in the buffer.
  stream.Finish();
  return all;
}

}  // namespace veltrix::gen
