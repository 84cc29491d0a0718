// The scene file as written from the tables: layout line for line, CR LF line
// ends, the number format of each build, and the extents of the corners written.
#include "export/scene_export.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "scene_reference.h"

namespace veltrix {
namespace {

using testing::ReferenceNumber;
using testing::TestMesh;

// The same literal in each build: the coprocessor's 23 characters or the software real's 17.
const char* ByBuild(const char* coprocessor, const char* software) { return kSoftwareReal ? software : coprocessor; }

// Passes small meshes through WriteSceneFile into a temporary file and compares the text read
// back, either whole or split at CR LF. A test fills a TestMesh, whose Store points into its
// vectors without copying them, so the mesh must outlive the store. Expected numbers are literals
// chosen by ByBuild or come from ReferenceNumber, which rounds the exact decimal expansion without
// using the writer. Indexes into the lines start at 0: the extents are at 4 to 9, mids and ZLoc at
// 15 to 18, and the triangles start at 22 with five lines each, followed by one closing brace.
class SceneFileTest : public ::testing::Test {
 protected:
  SceneFileTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "scene-file-XXXXXX").string();
    directory = mkdtemp(pattern.data());
  }
  ~SceneFileTest() override { std::filesystem::remove_all(directory); }

  std::string Write(TestMesh& mesh) { return WriteStore(mesh.Store()); }
  // Takes the store itself, so that a test can change its limits before writing while the tables
  // behind it stay whole.
  std::string WriteStore(const MeshStore& store) {
    const std::string path = (directory / "scene.pov").string();
    platform::TextFile file;
    file.Assign(path);
    file.Rewrite();
    WriteSceneFile(file, store);
    // Close comes before the read below, which opens the same path a second time and needs the
    // complete text.
    file.Close();
    EXPECT_EQ(file.IOResult(), 0);
    return testing::ReadWholeFile(path);
  }
  std::vector<std::string> WriteLines(TestMesh& mesh) { return testing::SplitCrLf(Write(mesh)); }

  std::filesystem::path directory;
};

TEST_F(SceneFileTest, OneTriangleGivesTheTwentyEightLinesOfTheLayout) {
  TestMesh mesh;
  // Every coordinate is exact in binary, so both builds hold the same values. Each corner supplies
  // two extents: the first XMax and YMin, the second XMin and ZMax, the third YMax and ZMin. A
  // writer that skipped a corner would get two lines wrong.
  mesh.AddTriangle(mesh.AddPoint(1.5, -0.25, 0), mesh.AddPoint(-1, 0.75, 0.5), mesh.AddPoint(0.25, 1, -2));

  // The derived lines follow from the extents: XMid = (1.5 - 1) / 2 = 0.25, YMid = (1 - 0.25) / 2
  // = 0.375, ZMid = (0.5 - 2) / 2 = -0.75 and ZLoc = 0.5 + (0.5 + 2) = 3.
  const std::string expected =
      std::string("/*Fractal Object exported from Veltrix by the Veltrix project*/\r\n") +
      "/*The fractal is declared in POV (Persistence of Vision) 1.0 format            */\r\n"
      "\r\n"
      "/*These lines define the maximum and minimum values found in the fractal    */\r\n" +
      "#declare XMax = " + ByBuild(" 1.50000000000000E+0000", " 1.5000000000E+00") + "\r\n" +
      "#declare YMax = " + ByBuild(" 1.00000000000000E+0000", " 1.0000000000E+00") + "\r\n" +
      "#declare ZMax = " + ByBuild(" 5.00000000000000E-0001", " 5.0000000000E-01") + "\r\n" +
      "#declare XMin = " + ByBuild("-1.00000000000000E+0000", "-1.0000000000E+00") + "\r\n" +
      "#declare YMin = " + ByBuild("-2.50000000000000E-0001", "-2.5000000000E-01") + "\r\n" +
      "#declare ZMin = " + ByBuild("-2.00000000000000E+0000", "-2.0000000000E+00") + "\r\n" +
      "\r\n"
      "/*Mid is simply the average of Max and Min. <XMid YMid ZMid> is a convenient*/\r\n"
      "/*spot to have the camera point at.                                         */\r\n"
      "/*ZLoc=ZMax + (Zmax - ZMin).  <XMid YMid ZLoc> is a convenient spot for     */\r\n"
      "/*the location of the camera.                                               */\r\n" +
      "#declare XMid = " + ByBuild(" 2.50000000000000E-0001", " 2.5000000000E-01") + "\r\n" +
      "#declare YMid = " + ByBuild(" 3.75000000000000E-0001", " 3.7500000000E-01") + "\r\n" +
      "#declare ZMid = " + ByBuild("-7.50000000000000E-0001", "-7.5000000000E-01") + "\r\n" +
      "#declare ZLoc = " + ByBuild(" 3.00000000000000E+0000", " 3.0000000000E+00") + "\r\n" +
      "\r\n"
      "#declare fractal = \r\n"
      "union {\r\n"
      "  triangle {\r\n" +
      ByBuild("    < 1.50000000000000E+0000 -2.50000000000000E-0001  0.00000000000000E+0000>\r\n",
              "    < 1.5000000000E+00 -2.5000000000E-01  0.0000000000E+00>\r\n") +
      ByBuild("    <-1.00000000000000E+0000  7.50000000000000E-0001  5.00000000000000E-0001>\r\n",
              "    <-1.0000000000E+00  7.5000000000E-01  5.0000000000E-01>\r\n") +
      ByBuild("    < 2.50000000000000E-0001  1.00000000000000E+0000 -2.00000000000000E+0000>\r\n",
              "    < 2.5000000000E-01  1.0000000000E+00 -2.0000000000E+00>\r\n") +
      "  }\r\n"
      "}\r\n";

  const std::string written = Write(mesh);
  EXPECT_EQ(written, expected);
  EXPECT_EQ(testing::SplitCrLf(written).size(), 28u);
  // Equal counts of LF and CR tell, when the comparison above fails, whether the line ends are the
  // cause.
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 28);
  EXPECT_EQ(std::count(written.begin(), written.end(), '\r'), 28);
}

TEST_F(SceneFileTest, CommentsCloseInColumnsSeventyEightAndEightyOne) {
  TestMesh mesh;
  mesh.AddTriangle(mesh.AddPoint(0, 0, 0), mesh.AddPoint(1, 0, 0), mesh.AddPoint(0, 1, 0));
  const std::vector<std::string> lines = WriteLines(mesh);
  ASSERT_GE(lines.size(), 15u);
  EXPECT_EQ(lines[1].size(), 81u);
  // Offset 79 counts from 0, so the closing pair stands in columns 80 and 81.
  EXPECT_EQ(lines[1].substr(79), "*/");
  for (int line : {4, 12, 13, 14, 15}) {
    EXPECT_EQ(lines[line - 1].size(), 78u) << "line " << line;
    EXPECT_EQ(lines[line - 1].substr(76), "*/") << "line " << line;
  }
  EXPECT_EQ(lines[0].substr(0, 42), "/*Fractal Object exported from Veltrix by ");
  // The first line is not padded to a column, so its end is found from its own length.
  EXPECT_EQ(lines[0].substr(lines[0].size() - 2), "*/");
}

TEST_F(SceneFileTest, TheSampleCornerLineIsSeventySevenCharactersInTheCoprocessorBuild) {
  TestMesh mesh;
  mesh.AddTriangle(mesh.AddPoint(1.5, -0.25, 0), mesh.AddPoint(1, 1, 1), mesh.AddPoint(2, 2, 2));
  // Five characters up to and including "<", three numbers, two blanks and ">": 5 + 3 * 23 + 3 =
  // 77, or 5 + 3 * 17 + 3 = 59 with the software real.
  EXPECT_EQ(WriteLines(mesh)[23].size(), kSoftwareReal ? 59u : 77u);
}

// One decimal with its expected text in each build. The texts can differ in value as well as
// width, since each build first rounds the decimal to its own Real: 0.1 prints as
// 1.00000001490116E-0001 in one and 1.0000000000E-01 in the other.
struct NumberCase {
  double value;
  const char* coprocessor;
  const char* software;
};
// googletest finds this overload through the namespace of NumberCase and names a failing case by
// its two texts instead of its raw bytes.
void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.coprocessor << " /" << c.software; }

class SceneNumberFormatTest : public SceneFileTest, public ::testing::WithParamInterface<NumberCase> {};

// The value is the x of the first corner; the line shows it between "<" and a blank.
TEST_P(SceneNumberFormatTest, WritesTheBuildsFixedWidthFormRoundedHalfUp) {
  TestMesh mesh;
  mesh.AddTriangle(mesh.AddPoint(GetParam().value, 0, 0), mesh.AddPoint(0, 0, 0), mesh.AddPoint(0, 0, 0));
  const std::string expected = ByBuild(GetParam().coprocessor, GetParam().software);
  const std::string line = WriteLines(mesh)[23];
  // The blank after the number is compared too, so a number with extra digits fails. That makes 5
  // + 23 + 1 = 29 characters, or 23 in the software build.
  EXPECT_EQ(line.substr(0, 5 + expected.size() + 1), "    <" + expected + " ");
}

// Literals from the exact binary value of each build's rounding of the decimal.
INSTANTIATE_TEST_SUITE_P(
    Values, SceneNumberFormatTest,
    ::testing::Values(NumberCase{1.5, " 1.50000000000000E+0000", " 1.5000000000E+00"},
                      NumberCase{-0.25, "-2.50000000000000E-0001", "-2.5000000000E-01"},
                      NumberCase{0.0, " 0.00000000000000E+0000", " 0.0000000000E+00"},
                      NumberCase{0.1, " 1.00000001490116E-0001", " 1.0000000000E-01"},
                      // 1 + 2^-15 and 1 + 2^-11: exact halves at the last digit of one build.
                      NumberCase{1.000030517578125, " 1.00003051757813E+0000", " 1.0000305176E+00"},
                      NumberCase{1.00048828125, " 1.00048828125000E+0000", " 1.0004882813E+00"},
                      NumberCase{-1234.5678, "-1.23456774902344E+0003", "-1.2345678000E+03"},
                      // 1 - 2^-40: all nines in the software real, carried into the exponent.
                      NumberCase{0.9999999999990905, " 1.00000000000000E+0000", " 1.0000000000E+00"},
                      NumberCase{3.0e7, " 3.00000000000000E+0007", " 3.0000000000E+07"},
                      NumberCase{1e-20, " 9.99999968265523E-0021", " 1.0000000000E-20"},
                      NumberCase{-0.00987654321, "-9.87654365599155E-0003", "-9.8765432100E-03"}));

// Lines 5..10 and 16..19 as the test computes them from the corners it lists.
std::vector<std::string> ExpectedExtentLines(const std::vector<MeshPoint>& corners) {
  // Both limits start from the first corner and not from zero, or a figure wholly on one side of
  // zero would get a false limit. The list must therefore not be empty.
  Real high[3] = {corners[0].x, corners[0].y, corners[0].z};
  Real low[3] = {corners[0].x, corners[0].y, corners[0].z};
  for (const MeshPoint& p : corners) {
    const Real value[3] = {p.x, p.y, p.z};
    for (int axis = 0; axis < 3; ++axis) {
      // Compared as Real, the precision the mesh stores; widening comes later, when the lines are
      // made.
      if (value[axis] > high[axis]) high[axis] = value[axis];
      if (value[axis] < low[axis]) low[axis] = value[axis];
    }
  }
  const char* names[3] = {"X", "Y", "Z"};
  std::vector<std::string> lines;
  for (int axis = 0; axis < 3; ++axis) {
    lines.push_back(std::string("#declare ") + names[axis] +
                    "Max = " + ReferenceNumber(testing::Exact(Widen(high[axis]))));
  }
  for (int axis = 0; axis < 3; ++axis) {
    lines.push_back(std::string("#declare ") + names[axis] +
                    "Min = " + ReferenceNumber(testing::Exact(Widen(low[axis]))));
  }
  for (int axis = 0; axis < 3; ++axis) {
    // The mean is formed in Wide and goes to the text without passing through Real, because
    // rounding it first could change the last digits.
    const Wide mid = (Widen(high[axis]) + Widen(low[axis])) / WideFromInt(2);
    lines.push_back(std::string("#declare ") + names[axis] + "Mid = " + ReferenceNumber(testing::Exact(mid)));
  }
  // 2 * ZMax - ZMin equals ZMax + (ZMax - ZMin). For the unturned strip that is 2 * 0.9 + 1.2 = 3.
  const Wide zLoc = WideFromInt(2) * Widen(high[2]) - Widen(low[2]);
  lines.push_back("#declare ZLoc = " + ReferenceNumber(testing::Exact(zLoc)));
  return lines;
}

std::vector<std::string> WrittenExtentLines(const std::vector<std::string>& lines) {
  // The two ranges skip the blank line and the four comment lines between them, giving ten lines
  // in the order ExpectedExtentLines builds them.
  std::vector<std::string> extents(lines.begin() + 4, lines.begin() + 10);
  extents.insert(extents.end(), lines.begin() + 15, lines.begin() + 19);
  return extents;
}

// A bent strip of two triangles sharing an edge, and a far point no triangle uses.
TestMesh StripWithUnusedPoint(double turn) {
  TestMesh mesh;
  const double c = std::cos(turn);
  const double s = std::sin(turn);
  // Turns x and y about the z axis by an angle in radians and leaves z alone, so only the X and Y
  // lines depend on the turn. With turn 0 the points stay as listed.
  auto add = [&](double x, double y, double z) { return mesh.AddPoint(c * x - s * y, s * x + c * y, z); };
  const auto p0 = add(-1.3, 0.1, 0.2);
  const auto p1 = add(0.7, -0.9, -0.4);
  const auto p2 = add(0.3, 1.1, 0.9);
  // Placed in the middle of the table, so that p3 has index 4 and the indexes in use have a gap.
  // Extents taken over all points would give XMax = 9 instead of 1.6.
  mesh.AddPoint(9, -9, 9);
  const auto p3 = add(1.6, 0.8, -1.2);
  mesh.AddTriangle(p0, p1, p2);
  // The shared edge runs from p1 to p2 in the first triangle and from p2 to p1 here, so both
  // triangles keep the same winding.
  mesh.AddTriangle(p2, p1, p3);
  return mesh;
}

std::vector<MeshPoint> CornersOf(const TestMesh& mesh) {
  std::vector<MeshPoint> corners;
  for (const MeshTriangle& t : mesh.triangles) {
    // Goes through the triangles and not the point table, so a shared point appears twice, which
    // leaves a maximum or minimum unchanged, and an unused one not at all.
    for (std::uint16_t corner : {t.a, t.b, t.c}) corners.push_back(mesh.points[corner]);
  }
  return corners;
}

TEST_F(SceneFileTest, ExtentsCoverTheCornersWrittenAndNotAnUnusedPoint) {
  TestMesh mesh = StripWithUnusedPoint(0);
  const std::vector<std::string> lines = WriteLines(mesh);
  ASSERT_EQ(lines.size(), 33u);
  EXPECT_EQ(WrittenExtentLines(lines), ExpectedExtentLines(CornersOf(mesh)));
  // Fixes one extent by a plain number, so that a mistake made alike in the writer and in
  // ExpectedExtentLines would still show.
  EXPECT_EQ(lines[4], "#declare XMax = " + ReferenceNumber(testing::Exact(Widen(testing::R(1.6)))));
}

TEST_F(SceneFileTest, RotatingTheFigureChangesTheExtents) {
  TestMesh upright = StripWithUnusedPoint(0);
  TestMesh turned = StripWithUnusedPoint(0.9);
  const std::vector<std::string> uprightExtents = WrittenExtentLines(WriteLines(upright));
  const std::vector<std::string> turnedExtents = WrittenExtentLines(WriteLines(turned));
  EXPECT_EQ(turnedExtents, ExpectedExtentLines(CornersOf(turned)));
  // The strips differ only in the turn, so equal extents would mean that the turned coordinates
  // were not used.
  EXPECT_NE(turnedExtents, uprightExtents);
}

TEST_F(SceneFileTest, SharedCornersAreWrittenInEveryTriangle) {
  TestMesh mesh = StripWithUnusedPoint(0);
  const std::vector<std::string> lines = WriteLines(mesh);
  ASSERT_EQ(lines.size(), 23u + 5u * 2u);
  // Drops the lines before the first triangle and the final brace. Each triangle then fills five
  // entries: the opening line at 0, corners at 1 to 3 and the closing line at 4.
  const std::vector<std::string> block(lines.begin() + 22, lines.end() - 1);
  EXPECT_EQ(block[0], "  triangle {");
  EXPECT_EQ(block[4], "  }");
  EXPECT_EQ(block[5], "  triangle {");
  EXPECT_EQ(block[9], "  }");
  EXPECT_EQ(block[3], block[6]);  // corner c of the first is corner a of the second
  // p1 is corner b of both triangles.
  EXPECT_EQ(block[2], block[7]);
  // p3 belongs to the second triangle alone, so this line cannot match by repeating one from the
  // first.
  const MeshPoint& p = mesh.points[mesh.triangles[1].c];
  EXPECT_EQ(block[8], "    <" + ReferenceNumber(testing::Exact(Widen(p.x))) + " " +
                          ReferenceNumber(testing::Exact(Widen(p.y))) + " " +
                          ReferenceNumber(testing::Exact(Widen(p.z))) + ">");
  EXPECT_EQ(lines.back(), "}");
}

// A triangle may name a point past the last one in use; its corner is still the point's own.
TEST_F(SceneFileTest, ACornerPastTheLastPointInUseIsThePointsOwn) {
  TestMesh mesh;
  mesh.AddTriangle(mesh.AddPoint(1.5, -0.25, 0), mesh.AddPoint(-1, 0.75, 0.5), mesh.AddPoint(0.25, 1, -2));
  const std::vector<std::string> whole = WriteLines(mesh);
  MeshStore store = mesh.Store();
  // lastPoint is an index, so 1 leaves point 2 out of the points in use. The vector still holds
  // it, and the triangle still names it as corner c.
  store.lastPoint = 1;
  const std::vector<std::string> cut = testing::SplitCrLf(WriteStore(store));
  ASSERT_EQ(cut.size(), whole.size());
  EXPECT_EQ(cut[25], ByBuild("    < 2.50000000000000E-0001  1.00000000000000E+0000 -2.00000000000000E+0000>",
                             "    < 2.5000000000E-01  1.0000000000E+00 -2.0000000000E+00>"));
  EXPECT_EQ(cut[25], whole[25]);
}

// In the coprocessor build the mid is not rounded to a single first:
// (1 + 2^-23 + 2^-30) / 2 needs more than 24 bits.
TEST_F(SceneFileTest, MidPointKeepsTheEvaluationPrecision) {
  TestMesh mesh;
  // 1 + 2^-23 is the next single above 1, and 2^-30 is exact too, so nothing is lost before the
  // writer adds them.
  const double high = 1 + std::ldexp(1.0, -23);
  const double low = std::ldexp(1.0, -30);
  mesh.AddTriangle(mesh.AddPoint(high, 0, 0), mesh.AddPoint(low, 0, 0), mesh.AddPoint(low, 0, 0));
  const std::vector<std::string> lines = WriteLines(mesh);
  const Wide mid = (Widen(testing::R(high)) + Widen(testing::R(low))) / WideFromInt(2);
  EXPECT_EQ(lines[15], "#declare XMid = " + ReferenceNumber(testing::Exact(mid)));
  // Rounding to a single drops 2^-31, about 4.7E-10, which shows in 15 digits. The software real
  // has room for the 31 bits of the sum, so there both texts would agree and the check would fail.
  if (!kSoftwareReal) {
    EXPECT_NE(lines[15], "#declare XMid = " + ReferenceNumber(testing::Exact(Widen(StoreReal(mid)))));
  }
}

// The largest mesh the program builds: every triangle takes 256 bytes of the
// file in the coprocessor build and 202 in the software build.
TEST_F(SceneFileTest, TheLargestMeshHasFixedWidthLinesThroughout) {
  constexpr std::size_t kTriangles = 6246;
  // A fixed seed repeats the same mesh on each run with the same library.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(-2.0, 2.0);
  TestMesh mesh;
  for (std::size_t t = 0; t < kTriangles; ++t) {
    const auto a = mesh.AddPoint(coordinate(random), coordinate(random), coordinate(random));
    const auto b = mesh.AddPoint(coordinate(random), coordinate(random), coordinate(random));
    // Two new points for each triangle, and the last point of the one before as third corner. The
    // first triangle has none before it: a is 0 there and a - 1 would wrap to 65535, so it uses a
    // twice. The 12492 points fit a 16-bit index.
    mesh.AddTriangle(a, b, t == 0 ? a : static_cast<std::uint16_t>(a - 1));
  }
  TestMesh single;
  single.AddTriangle(single.AddPoint(0, 0, 0), single.AddPoint(1, 0, 0), single.AddPoint(0, 1, 0));

  const std::string written = Write(mesh);
  const std::size_t perTriangle = kSoftwareReal ? 202 : 256;
  // The single mesh supplies the fixed lines and one triangle, hence kTriangles - 1. With CR LF a
  // triangle takes 14 + 3 * 79 + 5 = 256 bytes, or 14 + 3 * 61 + 5 = 202.
  EXPECT_EQ(written.size(), Write(single).size() + (kTriangles - 1) * perTriangle);
  const std::vector<std::string> lines = testing::SplitCrLf(written);
  ASSERT_EQ(lines.size(), 23 + 5 * kTriangles);
  const std::size_t cornerWidth = 5 + 3 * testing::kNumberWidth + 2 + 1;
  // line + 1 keeps the final brace out of the loop.
  for (std::size_t line = 22; line + 1 < lines.size(); ++line) {
    const std::size_t place = (line - 22) % 5;
    // Places 0 and 4 are the opening and closing lines of a triangle; only the corners at 1 to 3
    // have the fixed width.
    if (place == 0 || place == 4) continue;
    ASSERT_EQ(lines[line].size(), cornerWidth) << "line " << line + 1;
  }
  // The first corner of triangle 100, counted from 0. With two points added per triangle, its
  // corner a is point 200.
  EXPECT_EQ(lines[23 + 5 * 100], "    <" + ReferenceNumber(testing::Exact(Widen(mesh.points[200].x))) + " " +
                                     ReferenceNumber(testing::Exact(Widen(mesh.points[200].y))) + " " +
                                     ReferenceNumber(testing::Exact(Widen(mesh.points[200].z))) + ">");
}

}  // namespace
}  // namespace veltrix
