// Vector arithmetic of the surface generator: each coordinate is evaluated in
// Wide and rounded to Real where it is stored, in the order the results need.
#include "mesh/vector_ops.h"

namespace veltrix {

namespace {

void SubtractVectors(MeshPoint& result, MeshPoint a, MeshPoint b) {
  result.x = StoreReal(Widen(a.x) - Widen(b.x));
  result.y = StoreReal(Widen(a.y) - Widen(b.y));
  result.z = StoreReal(Widen(a.z) - Widen(b.z));
}

// Each coordinate is rounded once, after both additions. Two AddVectors calls would round the
// partial sum as well.
void SumOfThree(MeshPoint& result, MeshPoint a, MeshPoint b, MeshPoint c) {
  result.x = StoreReal(Widen(a.x) + Widen(b.x) + Widen(c.x));
  result.y = StoreReal(Widen(a.y) + Widen(b.y) + Widen(c.y));
  result.z = StoreReal(Widen(a.z) + Widen(b.z) + Widen(c.z));
}

Wide SumOfSquares(Wide x, Wide y, Wide z) { return x * x + y * y + z * z; }

// The differences go into the squares still in Wide. SubtractVectors followed by VectorLength
// would round each of them to Real first.
Real Distance(MeshPoint a, MeshPoint b) {
  return StoreReal(Sqrt(SumOfSquares(Widen(a.x) - Widen(b.x), Widen(a.y) - Widen(b.y), Widen(a.z) - Widen(b.z))));
}

Real VectorLength(MeshPoint v) { return StoreReal(Sqrt(SumOfSquares(Widen(v.x), Widen(v.y), Widen(v.z)))); }

}  // namespace

void ScaleVector(MeshPoint& result, Real s, MeshPoint v) {
  result.x = StoreReal(Widen(s) * Widen(v.x));
  result.y = StoreReal(Widen(s) * Widen(v.y));
  result.z = StoreReal(Widen(s) * Widen(v.z));
}

void AddVectors(MeshPoint& result, MeshPoint a, MeshPoint b) {
  result.x = StoreReal(Widen(a.x) + Widen(b.x));
  result.y = StoreReal(Widen(a.y) + Widen(b.y));
  result.z = StoreReal(Widen(a.z) + Widen(b.z));
}

void CrossProduct(MeshPoint& result, MeshPoint a, MeshPoint b) {
  result.x = StoreReal(Widen(a.y) * Widen(b.z) - Widen(a.z) * Widen(b.y));
  result.y = StoreReal(Widen(a.z) * Widen(b.x) - Widen(a.x) * Widen(b.z));
  result.z = StoreReal(Widen(a.x) * Widen(b.y) - Widen(a.y) * Widen(b.x));
}

// The weight t belongs to a and the rest to b: t = 0.25 gives a quarter of a plus three quarters
// of b. Both products are rounded to Real before they are added.
void Interpolate(MeshPoint& result, Real t, MeshPoint a, MeshPoint b) {
  const Real rest = StoreReal(WideFromInt(1) - Widen(t));
  MeshPoint scaledA{};
  MeshPoint scaledB{};
  ScaleVector(scaledA, t, a);
  ScaleVector(scaledB, rest, b);
  AddVectors(result, scaledA, scaledB);
}

void DisplacedCentroid(MeshPoint& result, MeshPoint a, MeshPoint b, MeshPoint c, Real f) {
  SumOfThree(result, a, b, c);
  ScaleVector(result, StoreReal(Constant(1.0 / 3.0)), result);

  MeshPoint u{};
  MeshPoint w{};
  MeshPoint normal{};
  // Both edges start at b, so the order of the corners picks the side: a = (1,0,0), b = (0,0,0), c
  // = (0,1,0) gives a normal along +z, and swapping a and c turns it to -z.
  SubtractVectors(u, a, b);
  SubtractVectors(w, c, b);
  CrossProduct(normal, u, w);

  const Real length = VectorLength(normal);
  // Three points on one line have no normal: the apex stays at the centroid.
  if (Widen(length) == WideFromInt(0)) return;
  ScaleVector(normal, StoreReal(WideFromInt(1) / Widen(length)), normal);

  const Real perimeter = StoreReal(Widen(Distance(a, b)) + Widen(Distance(b, c)) + Widen(Distance(c, a)));
  // For an equilateral triangle of side 1 and f = 1 the shift is 3 * 0.272165527, about 0.8165,
  // the height of a regular tetrahedron. A negative f moves the apex to the other side.
  ScaleVector(normal, StoreReal(Widen(perimeter) * Constant(kApexRatio) * Widen(f)), normal);
  AddVectors(result, normal, result);
}

}  // namespace veltrix
