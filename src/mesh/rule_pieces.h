// The seven subdivision rules written once over any store of points and
// triangles: the program's fixed tables and veltrix-gen's growable ones.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "mesh/mesh_store.h"
#include "mesh/rule_kind.h"
#include "mesh/vector_ops.h"

namespace veltrix {

// The corners of a piece as record numbers; the store narrows them to its own index type.
struct PieceCorners {
  std::int64_t a;
  std::int64_t b;
  std::int64_t c;
};

// A Store gives: PieceCorners CornersOf(t); bool ReservePoints(k), which
// raises the last point by k or refuses changing nothing; LastPoint();
// MeshPoint& Point(i); bool Append(PieceCorners), false when the triangle
// table is full; void Rewrite(t, PieceCorners).
namespace rules {

template <typename Store>
void WriteMidpoint(Store& store, std::int64_t target, std::int64_t p, std::int64_t q) {
  Interpolate(store.Point(target), StoreReal(Constant(0.5)), store.Point(p), store.Point(q));
}

// m_ab, m_bc and m_ca of the triangle into the three named records.
template <typename Store>
void WriteMidpoints(Store& store, PieceCorners old, std::int64_t ab, std::int64_t bc, std::int64_t ca) {
  WriteMidpoint(store, ab, old.a, old.b);
  WriteMidpoint(store, bc, old.b, old.c);
  WriteMidpoint(store, ca, old.c, old.a);
}

template <typename Store>
void WriteApex(Store& store, std::int64_t target, PieceCorners base, Real f) {
  DisplacedCentroid(store.Point(target), store.Point(base.a), store.Point(base.b), store.Point(base.c), f);
}

// Appends in order; false as soon as the triangle table is full, keeping what was appended.
template <typename Store>
bool AppendTriangles(Store& store, std::initializer_list<PieceCorners> pieces) {
  for (const PieceCorners& piece : pieces) {
    if (!store.Append(piece)) return false;
  }
  return true;
}

inline Real Negated(Real f) { return StoreReal(-Widen(f)); }

// Reserves and computes the four points of the last three rules: the midpoints
// below the last index and, at it, the apex over the corner at a with the factor negated.
template <typename Store>
bool WriteInvertedCornerPoints(Store& store, PieceCorners old, Real f) {
  if (!store.ReservePoints(4)) return false;
  const std::int64_t last = store.LastPoint();
  WriteMidpoints(store, old, last - 1, last - 2, last - 3);
  WriteApex(store, last, {old.a, last - 1, last - 3}, Negated(f));
  return true;
}

template <typename Store>
void MiddlePyramid(Store& store, Real f, std::int64_t t) {
  const PieceCorners old = store.CornersOf(t);
  if (!store.ReservePoints(4)) return;
  const std::int64_t last = store.LastPoint();
  WriteMidpoints(store, old, last - 1, last - 2, last - 3);
  WriteApex(store, last, {last - 1, last - 2, last - 3}, f);
  if (!AppendTriangles(store, {{old.a, last - 1, last - 3},
                               {last - 1, old.b, last - 2},
                               {last - 3, last - 2, old.c},
                               {last - 3, last - 1, last},
                               {last - 1, last - 2, last}})) {
    return;
  }
  store.Rewrite(t, {last - 2, last - 3, last});
}

template <typename Store>
void CornerPyramids(Store& store, Real f, std::int64_t t) {
  const PieceCorners old = store.CornersOf(t);
  if (!store.ReservePoints(6)) return;
  const std::int64_t last = store.LastPoint();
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
  store.Rewrite(t, {last - 5, last - 2, last - 1});
}

template <typename Store>
void CornerPyramid(Store& store, Real f, std::int64_t t) {
  const PieceCorners old = store.CornersOf(t);
  if (!store.ReservePoints(4)) return;
  const std::int64_t last = store.LastPoint();
  WriteMidpoints(store, old, last - 1, last - 2, last - 3);
  WriteApex(store, last, {old.a, last - 1, last - 3}, f);
  if (!AppendTriangles(store, {{old.a, last - 1, last},
                               {last - 1, old.b, last - 2},
                               {last - 3, last - 2, old.c},
                               {last, last - 1, last - 3},
                               {old.a, last, last - 3}})) {
    return;
  }
  store.Rewrite(t, {last - 2, last - 3, last - 1});
}

template <typename Store>
void OpenMiddle(Store& store, Real /*f*/, std::int64_t t) {
  const PieceCorners old = store.CornersOf(t);
  if (!store.ReservePoints(3)) return;
  const std::int64_t last = store.LastPoint();
  WriteMidpoints(store, old, last, last - 1, last - 2);
  if (!AppendTriangles(store, {{old.a, last, last - 2}, {last, old.b, last - 1}})) return;
  store.Rewrite(t, {last - 2, last - 1, old.c});
}

template <typename Store>
void OpenMiddleInvertedCorner(Store& store, Real f, std::int64_t t) {
  const PieceCorners old = store.CornersOf(t);
  if (!WriteInvertedCornerPoints(store, old, f)) return;
  const std::int64_t last = store.LastPoint();
  if (!AppendTriangles(store, {{old.a, last - 1, last},
                               {last - 1, old.b, last - 2},
                               {last - 3, last - 2, old.c},
                               {last, last - 1, last - 3}})) {
    return;
  }
  store.Rewrite(t, {old.a, last, last - 3});
}

template <typename Store>
void OpenMiddleTwoSides(Store& store, Real f, std::int64_t t) {
  const PieceCorners old = store.CornersOf(t);
  if (!WriteInvertedCornerPoints(store, old, f)) return;
  const std::int64_t last = store.LastPoint();
  if (!AppendTriangles(store, {{last - 1, last, old.a}, {last - 1, old.b, last - 2}, {last - 3, last - 2, old.c}})) {
    return;
  }
  store.Rewrite(t, {old.a, last, last - 3});
}

template <typename Store>
void OpenMiddleFlap(Store& store, Real f, std::int64_t t) {
  const PieceCorners old = store.CornersOf(t);
  if (!WriteInvertedCornerPoints(store, old, f)) return;
  const std::int64_t last = store.LastPoint();
  if (!AppendTriangles(store,
                       {{old.a, last - 1, last - 3}, {last - 1, old.b, last - 2}, {last - 3, last - 2, old.c}})) {
    return;
  }
  store.Rewrite(t, {last - 1, last, last - 3});
}

// Calls `divide(rule function)` with the rule's own instantiation for Store,
// so that a walk over many triangles picks the rule once.
template <typename Store, typename Divide>
void WithRule(RuleKind rule, Divide divide) {
  switch (rule) {
    case RuleKind::kMiddlePyramid: divide(MiddlePyramid<Store>); return;
    case RuleKind::kCornerPyramids: divide(CornerPyramids<Store>); return;
    case RuleKind::kCornerPyramid: divide(CornerPyramid<Store>); return;
    case RuleKind::kOpenMiddle: divide(OpenMiddle<Store>); return;
    case RuleKind::kOpenMiddleInvertedCorner: divide(OpenMiddleInvertedCorner<Store>); return;
    case RuleKind::kOpenMiddleTwoSides: divide(OpenMiddleTwoSides<Store>); return;
    case RuleKind::kOpenMiddleFlap: divide(OpenMiddleFlap<Store>); return;
  }
}

}  // namespace rules

}  // namespace veltrix
