// The scene files of a dense surface (the L key's and the mesh2): the program's
// own while its tables have room, for every type and start figure; the same bytes for every thread count.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "gen/dense_figure.h"
#include "gen/dense_scene.h"
#include "gen/output_file.h"
#include "gen/pov_mesh2.h"
#include "gen_test_support.h"

namespace veltrix::gen {
namespace {

using testing_support::Request;
using testing_support::ScratchDirectory;

std::optional<std::string> BuildDense(const FigureRequest& request, DenseStore& dense, int jobs) {
  Figure figure;
  std::ostringstream errors;
  ProgressLine progress(errors, false);
  return BuildDenseFigure(figure, request, {}, jobs, progress, dense);
}

std::string DenseScene(const DenseStore& dense, int jobs) {
  std::string all;
  meshfile::ByteStream stream(
      [&all](std::string_view block) {
        all += block;
        return 0;
      },
      jobs);
  WriteDenseScene(dense, stream);
  stream.Finish();
  return all;
}

// The file the program's export writes for the figure on its own tables.
std::string ProgramScene(const MeshStore& store, const ScratchDirectory& scratch) {
  const std::string path = scratch.File("program.pov");
  EXPECT_FALSE(WriteSceneFileTo(path, store));
  return testing_support::ReadBytes(path);
}

bool ProgramHadRoom(const DenseStore& dense) {
  return dense.points.size() <= kPointCapacity && dense.triangles.size() <= kTriangleCapacity;
}

std::size_t Occurrences(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

TEST(DenseScene, AreTheProgramsFilesForEveryTypeAndShapeWhileItsTablesHaveRoom) {
  ScratchDirectory scratch;
  const ExtraTurn turn{StoreReal(Constant(10.0)), StoreReal(Constant(20.0)), StoreReal(Constant(30.0))};
  int compared = 0;
  for (std::uint16_t type = 1; type <= kFractalTypeCount; ++type) {
    for (std::uint16_t shape = 1; shape <= kShapeCount; ++shape) {
      for (const Orientation orientation : {Orientation::kStart, Orientation::kNone}) {
        for (int iterations = 0;; ++iterations) {
          FigureRequest request = Request(shape, type, iterations, orientation);
          request.triangleFactor = StoreReal(Constant(orientation == Orientation::kStart ? 1.0 : -0.8));
          if (type % 3 == 0) request.turn = turn;
          DenseStore dense;
          ASSERT_FALSE(BuildDense(request, dense, 3));
          if (!ProgramHadRoom(dense)) break;
          Figure program;
          BuildFigure(program, request);
          const MeshStore& tables = program.surface.store;
          EXPECT_TRUE(DenseScene(dense, 3) == ProgramScene(tables, scratch))
              << "type " << type << " shape " << shape << " iterations " << iterations;
          const bool weld = iterations % 2 == 1;
          EXPECT_TRUE(PovMesh2Text(MakeIndexedMesh(dense, weld, 3)) == PovMesh2Text(MakeIndexedMesh(tables, weld)))
              << "mesh2, type " << type << " shape " << shape << " iterations " << iterations;
          ++compared;
        }
      }
    }
  }
  EXPECT_GT(compared, 250);
}

// Beyond the program's tables: every triangle, in blocks that eight jobs format, in the order of one.
TEST(DenseScene, BeyondTheTablesEveryThreadCountWritesTheSameFile) {
  DenseStore dense;
  ASSERT_FALSE(BuildDense(Request(2, 4, 5), dense, 4));
  ASSERT_FALSE(ProgramHadRoom(dense));
  const std::string single = DenseScene(dense, 1);
  EXPECT_EQ(Occurrences(single, "  triangle {\r\n"), dense.triangles.size());
  EXPECT_EQ(single.substr(single.size() - 8), "  }\r\n}\r\n");
  for (const int jobs : {2, 8}) EXPECT_TRUE(DenseScene(dense, jobs) == single) << "jobs " << jobs;
}

}  // namespace
}  // namespace veltrix::gen
