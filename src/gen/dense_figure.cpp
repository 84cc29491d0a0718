// Iterations on growable tables. Every triangle is divided, so the records a
// triangle's division writes follow from its place in the walk alone, and the
// walk can be cut into parts that threads divide at once, each from where the
// single walk would have been: the same records for every thread count.
#include "gen/dense_figure.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <vector>

#include "mesh/rule_pieces.h"
#include "meshfile/thread_budget.h"
#include "view/hoare_partition.h"
#include "view/render.h"

namespace veltrix::gen {

using meshfile::JoinedThread;
using meshfile::ThreadBudget;

namespace {

// The growable tables as the rules see them, from a given place of the walk on;
// the tables are sized beforehand, so nothing is ever refused.
class DenseWalk {
 public:
  DenseWalk(DenseStore& store, std::int64_t lastPoint, std::int64_t lastTriangle)
      : points_(store.points.data()),
        triangles_(store.triangles.data()),
        lastPoint_(lastPoint),
        lastTriangle_(lastTriangle) {}

  PieceCorners CornersOf(std::int64_t t) const {
    const DenseTriangle& triangle = triangles_[t];
    return {triangle.a, triangle.b, triangle.c};
  }
  bool ReservePoints(int k) {
    lastPoint_ += k;
    return true;
  }
  std::int64_t LastPoint() const { return lastPoint_; }
  MeshPoint& Point(std::int64_t i) { return points_[i]; }
  bool Append(PieceCorners piece) {
    Rewrite(++lastTriangle_, piece);
    return true;
  }
  void Rewrite(std::int64_t t, PieceCorners piece) {
    triangles_[t] = {static_cast<std::uint32_t>(piece.a), static_cast<std::uint32_t>(piece.b),
                     static_cast<std::uint32_t>(piece.c)};
  }

 private:
  MeshPoint* points_;
  DenseTriangle* triangles_;
  std::int64_t lastPoint_;
  std::int64_t lastTriangle_;
};

// Triangles below this are not worth a thread of their own.
constexpr std::int64_t kTrianglesPerThread = 2048;

std::string Count(std::uint64_t value) { return std::to_string(value); }

std::string HowFar(int done, std::uint64_t triangles) {
  return "; iteration " + std::to_string(done) + " was the last done (" + Count(triangles) + " triangles)";
}

// The reason the tables cannot take the iteration, or none.
std::optional<std::string> GrowthProblem(const DenseStore& store, RuleGrowth growth, DenseLimits limits, int iteration,
                                         int iterations) {
  const std::uint64_t count = store.triangles.size();
  const std::uint64_t triangles = count * (1 + static_cast<std::uint64_t>(growth.triangles));
  const std::uint64_t points = store.points.size() + count * static_cast<std::uint64_t>(growth.points);
  const std::string which = "iteration " + std::to_string(iteration) + " of " + std::to_string(iterations);
  if (triangles > limits.triangles) {
    return "the capacity of " + Count(limits.triangles) + " triangles is reached: " + which + " would make " +
           Count(triangles) + HowFar(iteration - 1, count);
  }
  if (points > limits.points) {
    return "the 32-bit point numbers are used up: " + which + " would make " + Count(points) + " points" +
           HowFar(iteration - 1, count);
  }
  return std::nullopt;
}

// The counters of types 5, 6 and 7, as the program's surface keeps them.
struct TypeCounters {
  std::uint16_t alternationCount = 0;
  std::uint16_t inOutCount = 0;
};

// Tables this large are copied in pieces as they grow.
constexpr std::size_t kCopiedInPieces = std::size_t{1} << 16;
constexpr int kCopyPieces = 8;

// The table grown to `size` records, its records copied into the larger table
// in pieces by the fork; the new records are left to their writer.
template <typename Record>
void Grow(GrowableTable<Record>& table, std::size_t size, const ForkJoin& fork) {
  GrowableTable<Record> grown(size);
  const std::size_t count = table.size();
  const int pieces = count >= kCopiedInPieces ? kCopyPieces : 1;
  ForEachPiece(0, pieces, fork, [&](int piece) {
    std::copy(table.begin() + static_cast<std::ptrdiff_t>(count * piece / pieces),
              table.begin() + static_cast<std::ptrdiff_t>(count * (piece + 1) / pieces),
              grown.begin() + static_cast<std::ptrdiff_t>(count * piece / pieces));
  });
  table.swap(grown);
}

// One iteration: the tables grown to their exact new sizes, divided, sorted. False when the
// memory is short; the caller then stops.
bool GrowDivideAndSort(DenseStore& store, IterationPlan plan, int jobs) {
  ThreadBudget budget(jobs);
  const ForkJoin fork = [&budget](const std::function<void()>& first, const std::function<void()>& second) {
    budget.Fork(first, second);
  };
  const RuleGrowth growth = GrowthOf(plan.rule);
  const std::size_t count = store.triangles.size();
  try {
    // Left for the division to write, each part its own records, new points first.
    Grow(store.points, store.points.size() + count * static_cast<std::size_t>(growth.points), fork);
    Grow(store.triangles, count * (1 + static_cast<std::size_t>(growth.triangles)), fork);
    DivideEveryTriangle(store, plan, jobs);
    SortEveryTriangle(store, fork);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

std::optional<std::string> Iterate(DenseStore& store, const FigureRequest& request, DenseLimits limits, int jobs,
                                   ProgressLine& progress, TypeCounters counters) {
  for (int iteration = 1; iteration <= request.iterations; ++iteration) {
    progress.Iteration(iteration, request.iterations, store.triangles.size());
    const IterationPlan plan =
        PlanIteration(request.fractalType, request.triangleFactor, counters.alternationCount, counters.inOutCount);
    const RuleGrowth growth = GrowthOf(plan.rule);
    if (auto problem = GrowthProblem(store, growth, limits, iteration, request.iterations)) return problem;
    const std::size_t count = store.triangles.size();
    if (!GrowDivideAndSort(store, plan, jobs)) {
      return "the memory is used up: iteration " + std::to_string(iteration) + " of " +
             std::to_string(request.iterations) + " needs tables of " +
             Count(count * (1 + static_cast<std::uint64_t>(growth.triangles))) + " triangles" +
             HowFar(iteration - 1, count);
    }
  }
  // What the writing that follows shows: the last iteration, done.
  progress.Iteration(request.iterations, request.iterations, store.triangles.size());
  return std::nullopt;
}

}  // namespace

void DivideEveryTriangle(DenseStore& store, IterationPlan plan, int jobs) {
  const RuleGrowth growth = GrowthOf(plan.rule);
  const auto count =
      static_cast<std::int64_t>(store.triangles.size()) / (1 + static_cast<std::int64_t>(growth.triangles));
  const auto lastPoint =
      static_cast<std::int64_t>(store.points.size()) - 1 - count * static_cast<std::int64_t>(growth.points);
  // Divides hi down to lo, starting where the walk from count - 1 reaches hi;
  // the part's new points start at zero and visible, as the program's tables start.
  const auto divide = [&](std::int64_t lo, std::int64_t hi) {
    const std::int64_t before = count - 1 - hi;
    MeshPoint* newPoints = store.points.data() + lastPoint + 1 + before * growth.points;
    std::fill(newPoints, newPoints + (hi - lo + 1) * growth.points, MeshPoint{Real{}, Real{}, Real{}, 1});
    DenseWalk walk(store, lastPoint + before * growth.points, count - 1 + before * growth.triangles);
    rules::WithRule<DenseWalk>(plan.rule, [&](auto rule) {
      for (std::int64_t t = hi; t >= lo; --t) rule(walk, plan.factor, t);
    });
  };
  const std::int64_t parts = std::clamp<std::int64_t>(count / kTrianglesPerThread, 1, std::max(jobs, 1));
  std::vector<JoinedThread> threads;
  std::int64_t part = 1;
  try {
    for (; part < parts; ++part) threads.emplace_back(divide, count * part / parts, count * (part + 1) / parts - 1);
  } catch (const std::system_error&) {
    // No thread to be had (a memory limit takes their stacks): the parts left are divided here.
    for (; part < parts; ++part) divide(count * part / parts, count * (part + 1) / parts - 1);
  }
  divide(0, count / parts - 1);
}

std::optional<std::string> BuildDenseFigure(Figure& figure, const FigureRequest& request, DenseLimits limits, int jobs,
                                            ProgressLine& progress, DenseStore& dense) {
  FigureRequest start = request;
  start.iterations = 0;
  start.turn.reset();
  BuildFigure(figure, start);
  const TypeCounters counters{figure.surface.alternationCount, figure.surface.inOutCount};
  dense = DenseCopyOf(figure.surface.store);
  if (dense.triangles.size() > limits.triangles) {
    return "the capacity of " + Count(limits.triangles) + " triangles is less than the start figure's " +
           Count(dense.triangles.size());
  }
  if (auto problem = Iterate(dense, request, limits, jobs, progress, counters)) return problem;
  if (request.turn) TurnFigure(figure.view, dense, *request.turn);
  return std::nullopt;
}

}  // namespace veltrix::gen
