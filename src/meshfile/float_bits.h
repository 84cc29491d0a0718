// A float's bit pattern, through memcpy: emscripten's C++ library, which the
// page's build of these writers uses, has no std::bit_cast yet.
#pragma once

#include <cstdint>
#include <cstring>

namespace veltrix::meshfile {

inline std::uint32_t BitsOf(float value) {
  static_assert(sizeof(float) == sizeof(std::uint32_t));
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace veltrix::meshfile
