// Writers of one file racing each other while a reader reads it: every read
// must find one writer's whole content, never a mixture or a zero tail.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "hardening_support.h"
#include "platform/safe_file.h"

namespace veltrix::hardening {
namespace {

// With six writers and up to 1000 rounds each, a writer stops at its round count or at the
// three-second deadline, whichever comes first, so a slow disk shortens the race instead of
// stretching it.
constexpr int kWriters = 6;
constexpr int kWritesEach = 1000;
constexpr std::chrono::seconds kLongest(3);

// Each writer's own length and bytes, so that any mixture shows.
std::string ContentOf(int writer) {
  // Lengths go from 30000 for writer 0 to 34985 for writer 5, so content cut short or padded to
  // another writer's length matches none of them.
  std::string bytes(static_cast<std::size_t>(30000 + 997 * writer), '\0');
  for (std::size_t index = 0; index < bytes.size(); ++index) {
    // The alphabet is shifted by 7 letters per writer: the first bytes are a, h, o, v, c and j. At
    // one index no two writers have the same byte.
    bytes[index] = static_cast<char>('a' + (index + static_cast<std::size_t>(writer) * 7) % 26);
  }
  return bytes;
}

std::string ReadAll(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // This text equals no writer's content, so a path missing for a moment during the race is
  // counted as a mixed read.
  if (descriptor < 0) return "(cannot open)";
  std::string bytes;
  char buffer[65536];
  for (ssize_t got; (got = ::read(descriptor, buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
  ::close(descriptor);
  return bytes;
}

TEST(WriterRace, EveryReadFindsOneWritersWholeContent) {
  ScratchDirectory scratch;
  const std::string path = (scratch.Work() / "out.obj").string();
  std::vector<std::string> contents;
  contents.reserve(kWriters);
  for (int writer = 0; writer < kWriters; ++writer) contents.push_back(ContentOf(writer));
  // The file has to exist before the reader starts, since a failed open counts against the
  // writers.
  ASSERT_EQ(platform::WriteWholeFile(path, contents[0]), 0);

  const auto deadline = std::chrono::steady_clock::now() + kLongest;
  std::atomic<int> writersLeft = kWriters;
  std::atomic<int> failedWrites = 0;
  std::vector<std::thread> writers;
  writers.reserve(kWriters);
  for (int writer = 0; writer < kWriters; ++writer) {
    writers.emplace_back([&, writer] {
      for (int round = 0; round < kWritesEach && std::chrono::steady_clock::now() < deadline; ++round) {
        if (platform::WriteWholeFile(path, contents[writer]) != 0) ++failedWrites;
      }
      // Counted down after the last write, so the reading loop below goes on while a writer may
      // still be writing.
      --writersLeft;
    });
  }
  int reads = 0;
  int mixed = 0;
  while (writersLeft > 0) {
    const std::string seen = ReadAll(path);
    ++reads;
    if (std::find(contents.begin(), contents.end(), seen) == contents.end()) ++mixed;
  }
  for (std::thread& writer : writers) writer.join();

  EXPECT_EQ(mixed, 0) << "of " << reads << " reads, " << mixed << " found no writer's whole content";
  EXPECT_EQ(failedWrites, 0);
  EXPECT_NE(std::find(contents.begin(), contents.end(), ReadAll(path)), contents.end());
  EXPECT_EQ(FileNamesIn(scratch.Work()), (std::set<std::string>{"out.obj"})) << "a temporary was left behind";
}

}  // namespace
}  // namespace veltrix::hardening
