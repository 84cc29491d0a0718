// Doubles rounded as every machine rounds them. Where the compiler keeps
// excess precision (FLT_EVAL_METHOD 2: 32-bit x86 computing on the x87), a
// double expression is rounded only when it is stored, so the fast paths that
// rely on a rounded double round it here.
#pragma once

#include <cfloat>

namespace veltrix {

// The value rounded to double: nothing to do where expressions are evaluated
// in double, a store to memory where they are evaluated wider.
inline double RoundedToDouble(double value) {
#if FLT_EVAL_METHOD == 0 || FLT_EVAL_METHOD == 1
  return value;
#else
  const volatile double stored = value;
  return stored;
#endif
}

// Whether sum, a + b rounded to double, is a + b exactly. Where doubles are
// evaluated as doubles, Knuth's two-sum gives the rounding error itself (the
// quickest test). Where they are evaluated wider, two-sum's proof fails; but
// the error of an inexact sum is a nonzero multiple of the smaller operand's
// unit in the last place, so sum less the larger operand never gives back the
// smaller one, in double or in any wider precision.
inline bool IsExactSum(double a, double b, double sum) {
#if FLT_EVAL_METHOD == 0 || FLT_EVAL_METHOD == 1
  const double back = sum - a;
  return (a - (sum - back)) + (b - back) == 0;
#else
  return sum - a == b && sum - b == a;
#endif
}

}  // namespace veltrix
