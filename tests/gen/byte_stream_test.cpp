// The byte stream's blocks: a drain that fails stops the formatting soon, with
// one job or several, so a full disk is reported without formatting the rest.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "meshfile/byte_stream.h"

namespace veltrix::meshfile {
namespace {

TEST(ByteStream, AFailedDrainStopsTheFormatting) {
  constexpr std::size_t kRecords = ByteStream::kRecordsPerBlock * 64;
  for (const int jobs : {1, 4}) {
    std::atomic<std::size_t> formatted = 0;
    int drained = 0;
    ByteStream stream(
        [&drained](std::string_view) {
          ++drained;
          return 28;  // ENOSPC
        },
        jobs);
    stream.Records(kRecords, [&formatted](std::size_t first, std::size_t last, std::string& bytes) {
      formatted += last - first + 1;
      bytes.append((last - first + 1) * 40, 'x');
    });
    EXPECT_EQ(stream.Finish(), 28) << "jobs " << jobs;
    EXPECT_EQ(drained, 1) << "jobs " << jobs;
    // At most the rounds already under way when the error came back.
    EXPECT_LE(formatted.load(), ByteStream::kRecordsPerBlock * 3 * static_cast<std::size_t>(jobs)) << "jobs " << jobs;
  }
}

}  // namespace
}  // namespace veltrix::meshfile
