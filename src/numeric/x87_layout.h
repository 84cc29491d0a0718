// The one place that reads the bytes of a native long double, and only where
// it is the x87 format: 64 significand bits with an explicit leading one, then
// the sign and 15 exponent bits of bias 16383 (the same two fields as
// Extended). Elsewhere the coprocessor build evaluates in Extended and this
// header is not used.
#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>

namespace veltrix {

struct X87Fields {
  std::uint64_t significand;
  std::uint16_t signExponent;
};

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && (defined(__x86_64__) || defined(__i386__))
#define VELTRIX_NATIVE_X87 1

inline X87Fields X87FieldsOf(long double value) {
  X87Fields fields{};
  std::memcpy(&fields.significand, &value, sizeof fields.significand);
  std::memcpy(&fields.signExponent, reinterpret_cast<const unsigned char*>(&value) + 8, sizeof fields.signExponent);
  return fields;
}

inline long double LongDoubleOf(X87Fields fields) {
  long double value = 0;
  std::memcpy(&value, &fields.significand, sizeof fields.significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &fields.signExponent, sizeof fields.signExponent);
  return value;
}
#else
#define VELTRIX_NATIVE_X87 0
#endif

}  // namespace veltrix
