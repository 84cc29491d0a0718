// The progress line: silent when not shown or before its quiet start, else one
// line rewritten in place and cleared at the end.
#include <gtest/gtest.h>

#include <sstream>

#include "gen/progress_line.h"

namespace veltrix::gen {
namespace {

using std::chrono::milliseconds;

TEST(ProgressLine, SaysTheIterationTheTrianglesAndTheBytesThenClearsItself) {
  std::ostringstream errors;
  {
    ProgressLine progress(errors, true, milliseconds(0), milliseconds(0));
    progress.Iteration(3, 9, 1296);
    progress.Written(4096);
  }
  const std::string text = errors.str();
  const std::string first = "\rveltrix-gen: iteration 3 of 9, 1296 triangles, 0 bytes written";
  ASSERT_EQ(text.rfind(first, 0), 0U) << text;
  EXPECT_NE(text.find("\rveltrix-gen: iteration 3 of 9, 1296 triangles, 4096 bytes written"), std::string::npos);
  // Cleared with as many blanks as the widest line, the cursor back at the start.
  const std::size_t width = text.find('\r', 1) - 1;
  EXPECT_GE(width, 79U);
  EXPECT_EQ(text.substr(text.size() - width - 2), "\r" + std::string(width, ' ') + "\r");
}

TEST(ProgressLine, StaysSilentWhenNotShownOrBeforeItsQuietStart) {
  for (const bool shown : {false, true}) {
    std::ostringstream errors;
    {
      ProgressLine progress(errors, shown, milliseconds(shown ? 60000 : 0), milliseconds(0));
      progress.Iteration(1, 2, 6);
      progress.Written(10);
      progress.Finish();
    }
    EXPECT_EQ(errors.str(), "") << shown;
  }
}

}  // namespace
}  // namespace veltrix::gen
