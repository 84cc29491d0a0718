// A seeded random session over the whole key table: a key script that follows
// the program from screen to screen, so that Esc is typed only where it does
// not end the run, and that knows which scene files the session leaves behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace veltrix::hardening {

struct SessionPlan {
  std::string script;                  // ends with "@snap final Esc" in the view
  std::size_t keys = 0;                // keys typed, each character of a text counted
  std::set<std::string> writtenFiles;  // names in the working directory when it ends
  std::vector<std::string> viewSnaps;  // snapshots taken in the view on the way
};

// `startAnswers` are typed first (the lines of a set-up dialogue, or nothing);
// about `keys` keys follow before the final Esc.
SessionPlan PlanRandomSession(std::uint32_t seed, std::size_t keys, const std::vector<std::string>& startAnswers);

}  // namespace veltrix::hardening
