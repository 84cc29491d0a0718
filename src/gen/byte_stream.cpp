// Handing on the blocks of a byte stream.
#include "gen/byte_stream.h"

#include <utility>

namespace veltrix::gen {

ByteStream::ByteStream(Drain drain) : drain_(std::move(drain)) { buffer_.reserve(kBlockBytes + kBlockBytes / 4); }

void ByteStream::Flush() {
  if (error_ == 0 && !buffer_.empty()) error_ = drain_(buffer_);
  total_ += buffer_.size();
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

}  // namespace veltrix::gen
