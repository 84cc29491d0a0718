// The seven subdivision rules on the program's tables: each reserves its
// points, computes midpoints and apexes, appends its pieces and finally
// rewrites the divided triangle in place; refused where the tables are full.
#include "mesh/mesh_internal.h"
#include "mesh/rule_pieces.h"
#include "mesh/surface.h"

namespace veltrix {

namespace {

// The program's tables as the rules see them: 16-bit records, fixed capacities.
class ProgramTables {
 public:
  explicit ProgramTables(MeshStore& store) : store_(store) {}

  PieceCorners CornersOf(std::int64_t t) const {
    const MeshTriangle& triangle = store_.triangles[t];
    return {triangle.a, triangle.b, triangle.c};
  }

  // Raises lastPoint by k; refuses, changing nothing, when that passes the last index.
  bool ReservePoints(int k) {
    if (store_.lastPoint + k > kLastPointIndex) return false;
    store_.lastPoint = static_cast<std::uint16_t>(store_.lastPoint + k);
    return true;
  }

  std::int64_t LastPoint() const { return store_.lastPoint; }
  MeshPoint& Point(std::int64_t i) { return store_.points[i]; }

  bool Append(PieceCorners piece) {
    if (store_.lastTriangle + 1 > kLastTriangleIndex) return false;
    ++store_.lastTriangle;
    Rewrite(store_.lastTriangle, piece);
    return true;
  }

  void Rewrite(std::int64_t t, PieceCorners piece) {
    WriteTriangle(store_.triangles[t],
                  {static_cast<int>(piece.a), static_cast<int>(piece.b), static_cast<int>(piece.c)});
  }

 private:
  MeshStore& store_;
};

template <void (*Rule)(ProgramTables&, Real, std::int64_t)>
void OnProgramTables(Surface& surface, std::uint16_t t) {
  ProgramTables tables(surface.store);
  Rule(tables, surface.triangleFactor, t);
}

}  // namespace

void MiddlePyramidRule(Surface& surface, std::uint16_t t) {
  OnProgramTables<rules::MiddlePyramid<ProgramTables>>(surface, t);
}

void CornerPyramidsRule(Surface& surface, std::uint16_t t) {
  OnProgramTables<rules::CornerPyramids<ProgramTables>>(surface, t);
}

void CornerPyramidRule(Surface& surface, std::uint16_t t) {
  OnProgramTables<rules::CornerPyramid<ProgramTables>>(surface, t);
}

void OpenMiddleRule(Surface& surface, std::uint16_t t) {
  OnProgramTables<rules::OpenMiddle<ProgramTables>>(surface, t);
}

void OpenMiddleInvertedCornerRule(Surface& surface, std::uint16_t t) {
  OnProgramTables<rules::OpenMiddleInvertedCorner<ProgramTables>>(surface, t);
}

void OpenMiddleTwoSidesRule(Surface& surface, std::uint16_t t) {
  OnProgramTables<rules::OpenMiddleTwoSides<ProgramTables>>(surface, t);
}

void OpenMiddleFlapRule(Surface& surface, std::uint16_t t) {
  OnProgramTables<rules::OpenMiddleFlap<ProgramTables>>(surface, t);
}

SubdivisionRule SubdivisionRuleOf(RuleKind rule) {
  switch (rule) {
    case RuleKind::kMiddlePyramid: return MiddlePyramidRule;
    case RuleKind::kCornerPyramids: return CornerPyramidsRule;
    case RuleKind::kCornerPyramid: return CornerPyramidRule;
    case RuleKind::kOpenMiddle: return OpenMiddleRule;
    case RuleKind::kOpenMiddleInvertedCorner: return OpenMiddleInvertedCornerRule;
    case RuleKind::kOpenMiddleTwoSides: return OpenMiddleTwoSidesRule;
    case RuleKind::kOpenMiddleFlap: return OpenMiddleFlapRule;
  }
  return nullptr;
}

}  // namespace veltrix
