// The figure on growable tables (--capacity): the start as the program builds
// it, then iterations that divide every triangle, on several threads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "gen/figure.h"
#include "gen/gen_options.h"
#include "gen/progress_line.h"
#include "mesh/dense_store.h"

namespace veltrix::gen {

// What the tables may grow to.
struct DenseLimits {
  std::uint64_t triangles = kDenseTriangleLimit;
  std::uint64_t points = kDensePointLimit;
};

// The start figure, start view and sort on the program's tables in `figure`,
// then into `dense` with request.iterations iterations, a sort after each, and
// the extra turn. Every iteration divides every triangle by the program's
// rules, so while the program's tables would have room the result is the
// program's, record for record. The reason, naming the limit and the last
// iteration done, when the capacity, the corner numbers or the memory stop it.
std::optional<std::string> BuildDenseFigure(Figure& figure, const FigureRequest& request, DenseLimits limits, int jobs,
                                            ProgressLine& progress, DenseStore& dense);

// Divides every triangle of `store` by `plan` on `jobs` threads (at least one),
// the records exactly those of the program's walk from the highest triangle
// down; the tables must have been grown for the iteration first.
void DivideEveryTriangle(DenseStore& store, IterationPlan plan, int jobs);

}  // namespace veltrix::gen
