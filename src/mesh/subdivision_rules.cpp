// The seven subdivision rules: each reserves its points, computes midpoints and
// apexes, appends its pieces and finally rewrites the divided triangle in place.
#include <initializer_list>

#include "mesh/mesh_internal.h"
#include "mesh/surface.h"
#include "mesh/vector_ops.h"

namespace veltrix {

namespace {

// Each rule splits triangle t: it copies the corners, reserves points at the end of the table,
// fills them with edge midpoints and, in all but one rule, apexes, then appends all pieces except
// the last, which goes over record t. New points are addressed backwards from the raised
// lastPoint. Without room for the points nothing changes; when the triangle table fills up, t
// stays undivided, but the reserved points and the pieces already appended remain. Neighbouring
// triangles do not share new points, as each division makes its own midpoints.
Corners CornersOf(const MeshStore& store, std::uint16_t t) {
  const MeshTriangle& triangle = store.triangles[t];
  return {triangle.a, triangle.b, triangle.c};
}

// Raises lastPoint by k; refuses, changing nothing, when that passes the last index.
bool ReservePoints(MeshStore& store, int k) {
  // The sum is an int and cannot wrap at 16 bits. With a last index of 3421, four points still fit
  // after 3417 but not after 3418.
  if (store.lastPoint + k > kLastPointIndex) return false;
  store.lastPoint = static_cast<std::uint16_t>(store.lastPoint + k);
  return true;
}

void WriteMidpoint(MeshStore& store, int target, std::uint16_t p, std::uint16_t q) {
  Interpolate(store.points[target], StoreReal(Constant(0.5)), store.points[p], store.points[q]);
}

// m_ab, m_bc and m_ca of the triangle into the three named records.
void WriteMidpoints(MeshStore& store, Corners old, int ab, int bc, int ca) {
  WriteMidpoint(store, ab, old.a, old.b);
  WriteMidpoint(store, bc, old.b, old.c);
  WriteMidpoint(store, ca, old.c, old.a);
}

// The base corners are read from the point table, so midpoints among them must be written before
// this call.
void WriteApex(MeshStore& store, int target, Corners base, Real f) {
  DisplacedCentroid(store.points[target], store.points[base.a], store.points[base.b], store.points[base.c], f);
}

// Appends in order; false as soon as the triangle table is full, keeping what was appended.
bool AppendTriangles(MeshStore& store, std::initializer_list<Corners> pieces) {
  for (const Corners& piece : pieces) {
    // Tested for each piece: with two free records and five pieces, two are written and the third
    // gives false.
    if (store.lastTriangle + 1 > kLastTriangleIndex) return false;
    ++store.lastTriangle;
    WriteTriangle(store.triangles[store.lastTriangle], piece);
  }
  return true;
}

Real Negated(Real f) { return StoreReal(-Widen(f)); }

// Reserves and computes the four points of the last three rules: the midpoints
// below the last index and, at it, the apex over the corner at a with the factor negated.
bool WriteInvertedCornerPoints(Surface& surface, Corners old) {
  MeshStore& store = surface.store;
  if (!ReservePoints(store, 4)) return false;
  // Taken after the reservation, so it is the highest new index. If lastPoint was 2, last is 6,
  // the midpoints of ab, bc and ca are 5, 4 and 3, and the apex is 6.
  const int last = store.lastPoint;
  WriteMidpoints(store, old, last - 1, last - 2, last - 3);
  WriteApex(store, last, {old.a, last - 1, last - 3}, Negated(surface.triangleFactor));
  return true;
}

}  // namespace

// Six pieces: the three flat corners and the three sides of a pyramid over the middle triangle,
// which is not kept itself. A full division adds four points and five triangles.
void MiddlePyramidRule(Surface& surface, std::uint16_t t) {
  MeshStore& store = surface.store;
  const Corners old = CornersOf(store, t);
  if (!ReservePoints(store, 4)) return;
  const int last = store.lastPoint;
  WriteMidpoints(store, old, last - 1, last - 2, last - 3);
  WriteApex(store, last, {last - 1, last - 2, last - 3}, surface.triangleFactor);
  if (!AppendTriangles(store, {{old.a, last - 1, last - 3},
                               {last - 1, old.b, last - 2},
                               {last - 3, last - 2, old.c},
                               {last - 3, last - 1, last},
                               {last - 1, last - 2, last}})) {
    return;
  }
  WriteTriangle(store.triangles[t], {last - 2, last - 3, last});
}

// Ten pieces: a pyramid of three sides on each corner, plus the flat middle.
void CornerPyramidsRule(Surface& surface, std::uint16_t t) {
  MeshStore& store = surface.store;
  const Corners old = CornersOf(store, t);
  if (!ReservePoints(store, 6)) return;
  const int last = store.lastPoint;
  const Real f = surface.triangleFactor;
  // The layout differs from the four-point rules: the midpoints take the top three indexes and the
  // apexes over a, b and c follow below them, at last - 3, last - 4 and last - 5.
  WriteMidpoints(store, old, last, last - 1, last - 2);
  WriteApex(store, last - 3, {old.a, last, last - 2}, f);
  WriteApex(store, last - 4, {old.b, last - 1, last}, f);
  WriteApex(store, last - 5, {old.c, last - 2, last - 1}, f);
  if (!AppendTriangles(store, {{old.a, last, last - 3},
                               {old.a, last - 3, last - 2},
                               {last - 3, last, last - 2},
                               {last, last - 1, last - 2},
                               {old.b, last - 1, last - 4},
                               {old.b, last - 4, last},
                               {last - 4, last - 1, last},
                               {old.c, last - 5, last - 1},
                               {old.c, last - 2, last - 5}})) {
    return;
  }
  WriteTriangle(store.triangles[t], {last - 5, last - 2, last - 1});
}

// Six pieces: a pyramid on the corner at a, with the corners at b and c and the middle left flat.
// The order of corners in a record therefore decides where the next division raises its pyramid.
void CornerPyramidRule(Surface& surface, std::uint16_t t) {
  MeshStore& store = surface.store;
  const Corners old = CornersOf(store, t);
  if (!ReservePoints(store, 4)) return;
  const int last = store.lastPoint;
  WriteMidpoints(store, old, last - 1, last - 2, last - 3);
  WriteApex(store, last, {old.a, last - 1, last - 3}, surface.triangleFactor);
  if (!AppendTriangles(store, {{old.a, last - 1, last},
                               {last - 1, old.b, last - 2},
                               {last - 3, last - 2, old.c},
                               {last, last - 1, last - 3},
                               {old.a, last, last - 3}})) {
    return;
  }
  // The middle triangle takes record t, starting at the midpoint of bc, so that point is corner a
  // when t is divided again.
  WriteTriangle(store.triangles[t], {last - 2, last - 3, last - 1});
}

// Keeps the three flat corners and leaves the middle open, so one triangle becomes 3, then 9. It
// makes no apex and does not read the factor.
void OpenMiddleRule(Surface& surface, std::uint16_t t) {
  MeshStore& store = surface.store;
  const Corners old = CornersOf(store, t);
  if (!ReservePoints(store, 3)) return;
  const int last = store.lastPoint;
  WriteMidpoints(store, old, last, last - 1, last - 2);
  if (!AppendTriangles(store, {{old.a, last, last - 2}, {last, old.b, last - 1}})) return;
  WriteTriangle(store.triangles[t], {last - 2, last - 1, old.c});
}

// Five pieces: the three sides of the inverted pyramid on the corner at a, and the flat corners at
// b and c. No piece covers the middle.
void OpenMiddleInvertedCornerRule(Surface& surface, std::uint16_t t) {
  MeshStore& store = surface.store;
  const Corners old = CornersOf(store, t);
  if (!WriteInvertedCornerPoints(surface, old)) return;
  const int last = store.lastPoint;
  if (!AppendTriangles(store, {{old.a, last - 1, last},
                               {last - 1, old.b, last - 2},
                               {last - 3, last - 2, old.c},
                               {last, last - 1, last - 3}})) {
    return;
  }
  WriteTriangle(store.triangles[t], {old.a, last, last - 3});
}

// Like OpenMiddleInvertedCornerRule without the side that joins the apex to the midpoints of ab
// and ca, which leaves four pieces.
void OpenMiddleTwoSidesRule(Surface& surface, std::uint16_t t) {
  MeshStore& store = surface.store;
  const Corners old = CornersOf(store, t);
  if (!WriteInvertedCornerPoints(surface, old)) return;
  const int last = store.lastPoint;
  // The first piece has the same turning order as in the rule above but starts at the midpoint of
  // ab, so its next division puts the apex over that point instead of old.a.
  if (!AppendTriangles(store, {{last - 1, last, old.a}, {last - 1, old.b, last - 2}, {last - 3, last - 2, old.c}})) {
    return;
  }
  WriteTriangle(store.triangles[t], {old.a, last, last - 3});
}

// Four pieces: all three corners stay flat, and a single flap joins the edge between the midpoints
// of ab and ca to the apex. The middle stays open.
void OpenMiddleFlapRule(Surface& surface, std::uint16_t t) {
  MeshStore& store = surface.store;
  const Corners old = CornersOf(store, t);
  if (!WriteInvertedCornerPoints(surface, old)) return;
  const int last = store.lastPoint;
  if (!AppendTriangles(store,
                       {{old.a, last - 1, last - 3}, {last - 1, old.b, last - 2}, {last - 3, last - 2, old.c}})) {
    return;
  }
  WriteTriangle(store.triangles[t], {last - 1, last, last - 3});
}

}  // namespace veltrix
