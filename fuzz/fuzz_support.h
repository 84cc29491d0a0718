// What every fuzz target shares: a failed check prints what went wrong and
// aborts, which libFuzzer reports as a crash and keeps as a reproducer.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace veltrix::fuzz {

inline void Require(bool condition, const std::string& what) {
  if (condition) return;
  std::fprintf(stderr, "check failed: %s\n", what.c_str());
  std::abort();
}

}  // namespace veltrix::fuzz
