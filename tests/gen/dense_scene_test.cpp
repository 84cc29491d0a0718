// The scene files of a dense surface (the L key's and the mesh2): the program's
// own while its tables have room, for every type and start figure; the same bytes for every thread count.
#include <gtest/gtest.h>

#include <string>

#include "gen/dense_figure.h"
#include "gen/dense_scene.h"
#include "gen/output_file.h"
#include "gen/pov_mesh2.h"
#include "gen_test_support.h"

namespace veltrix::gen {
namespace {

using testing_support::BuildDense;
using testing_support::ForEachFigureTheTablesHold;
using testing_support::Occurrences;
using testing_support::ProgramHadRoom;
using testing_support::Request;
using testing_support::ScratchDirectory;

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

TEST(DenseScene, AreTheProgramsFilesForEveryTypeAndShapeWhileItsTablesHaveRoom) {
  ScratchDirectory scratch;
  const int compared = ForEachFigureTheTablesHold(
      -0.8, 3, [&](const FigureRequest& request, const DenseStore& dense, const Figure& program, int iterations) {
        const MeshStore& tables = program.surface.store;
        EXPECT_TRUE(DenseScene(dense, 3) == ProgramScene(tables, scratch))
            << "type " << request.fractalType << " shape " << request.shape << " iterations " << iterations;
        const bool weld = iterations % 2 == 1;
        EXPECT_TRUE(PovMesh2Text(MakeIndexedMesh(dense, weld, 3)) == PovMesh2Text(MakeIndexedMesh(tables, weld)))
            << "mesh2, type " << request.fractalType << " shape " << request.shape << " iterations " << iterations;
      });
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
