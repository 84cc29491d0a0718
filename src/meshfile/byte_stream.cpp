// Handing on the blocks of a byte stream.
#include "meshfile/byte_stream.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include "meshfile/thread_budget.h"

namespace veltrix::meshfile {

ByteStream::ByteStream(Drain drain, int jobs) : drain_(std::move(drain)), jobs_(std::max(jobs, 1)) {
  buffer_.reserve(kBlockBytes + kBlockBytes / 4);
}

void ByteStream::Hand(const std::string& block) {
  if (error_ == 0 && !block.empty()) error_ = drain_(block);
  total_ += block.size();
}

namespace {

// Starts formatting the round of blocks from record `start`, a thread a block
// (here, the blocks no thread can be had for: a memory limit takes their
// stacks); the threads join as the result goes.
std::vector<JoinedThread> StartRound(std::vector<std::string>& blocks, std::size_t start, std::size_t count,
                                     std::size_t recordsPerBlock, const ByteStream::RecordFormat& format) {
  const auto formatBlock = [&blocks, start, count, recordsPerBlock, &format](std::size_t index) {
    blocks[index].clear();
    const std::size_t first = start + index * recordsPerBlock;
    format(first, std::min(count, first + recordsPerBlock) - 1, blocks[index]);
  };
  // The blocks past the last record stay empty, without a thread.
  const std::size_t busy = std::min(blocks.size(), (count - start + recordsPerBlock - 1) / recordsPerBlock);
  for (std::size_t index = busy; index < blocks.size(); ++index) blocks[index].clear();
  std::vector<JoinedThread> threads;
  std::size_t index = 0;
  try {
    for (; index < busy; ++index) threads.emplace_back(formatBlock, index);
  } catch (const std::system_error&) {
    for (; index < busy; ++index) formatBlock(index);
  }
  return threads;
}

}  // namespace

void ByteStream::Records(std::size_t count, const RecordFormat& format, std::size_t recordsPerBlock) {
  if (jobs_ == 1 || count <= recordsPerBlock) {
    for (std::size_t first = 0; first < count && error_ == 0; first += recordsPerBlock) {
      format(first, std::min(count, first + recordsPerBlock) - 1, buffer_);
      Pass();
    }
    return;
  }
  Flush();
  // While one round of blocks is written here, the jobs format the next.
  std::vector<std::string> current(static_cast<std::size_t>(jobs_));
  std::vector<std::string> next(current.size());
  const std::size_t round = recordsPerBlock * current.size();
  StartRound(current, 0, count, recordsPerBlock, format);  // its threads joined at once: the first round
  for (std::size_t start = 0; start < count && error_ == 0; start += round) {
    {
      std::vector<JoinedThread> formatting;
      if (start + round < count) formatting = StartRound(next, start + round, count, recordsPerBlock, format);
      for (const std::string& block : current) Hand(block);
    }
    std::swap(current, next);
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
  stream.Finish();
  return all;
}

}  // namespace veltrix::meshfile
