// The names of the BGI driver numbers, as the set-up dialogue shows them.
#include <array>

#include "gfxsetup/graphics_setup.h"

namespace veltrix {
namespace {

// Driver numbers 0 to 10; -2 is named apart, -1 has no name.
constexpr std::array<std::string_view, 11> kAdapterNames = {
    "Use default graphics driver and mode",
    "CGA",
    "MCGA",
    "EGA",
    "EGA64 (EGA card with 64K of memory)",
    "EGAmono",
    "IBM8514",
    "HercMono (Hercules Monochrome)",
    "AT&T400",
    "VGA",
    "PC3270",
};

}  // namespace

std::string_view AdapterName(int driver) {
  if (driver == platform::grNotDetected) return "No Graphics Adapter detected";
  if (driver < 0 || driver >= static_cast<int>(kAdapterNames.size())) return {};
  return kAdapterNames[driver];
}

}  // namespace veltrix
