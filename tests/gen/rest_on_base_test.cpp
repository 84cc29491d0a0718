// --rest base: the Pyramid stands on its base on the format's ground, its
// first layer a flat area of downward faces; the figures that cannot stand so
// are refused with exit code 2 and nothing written.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "gen/gen_program.h"
#include "gen_test_support.h"

namespace veltrix::gen {
namespace {

using testing_support::Float32At;
using testing_support::ReadBytes;
using testing_support::ScratchDirectory;
using testing_support::Uint32At;

using Triple = std::array<double, 3>;
using Facet = std::array<Triple, 3>;

// Reads a binary STL by its fixed layout: an 80-byte header, the facet count at byte 80, then
// records of 50 bytes from byte 84. A record opens with a 12-byte normal, which is skipped here
// because the test works out its own from the corners. Corner 2, axis 1 of facet 1 is thus at 84 +
// 50 + 12 + 24 + 4 = 174.
std::vector<Facet> ReadStl(const std::string& bytes) {
  std::vector<Facet> facets(Uint32At(bytes, 80));
  for (std::size_t f = 0; f < facets.size(); ++f) {
    for (std::size_t corner = 0; corner < 3; ++corner) {
      for (std::size_t axis = 0; axis < 3; ++axis)
        facets[f][corner][axis] = Float32At(bytes, 84 + 50 * f + 12 + 12 * corner + 4 * axis);
    }
  }
  return facets;
}

// Gathers the vertices as they come and resolves a face against those read so far, so a face must
// follow its vertices in the file. Lines of any other kind are passed over. Faces must be three
// plain indices; the slashed form with texture or normal indices is not read.
std::vector<Facet> ReadObj(const std::string& text) {
  std::vector<Triple> vertices;
  std::vector<Facet> facets;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "v") {
      Triple v{};
      fields >> v[0] >> v[1] >> v[2];
      vertices.push_back(v);
    } else if (kind == "f") {
      std::size_t a = 0, b = 0, c = 0;
      fields >> a >> b >> c;
      // OBJ counts vertices from 1. An index of 0, which a failed read also leaves, wraps round to
      // a huge number, and at() throws instead of giving a wrong corner.
      facets.push_back({vertices.at(a - 1), vertices.at(b - 1), vertices.at(c - 1)});
    }
  }
  return facets;
}

// The cross product of the two edges leaving the first corner, not scaled to length 1: its
// direction follows the order of the corners, and its length is twice the triangle's area. Corners
// (0,0,0), (1,0,0), (0,1,0) give (0,0,1), an area of 1/2 seen from above.
Triple Normal(const Facet& f) {
  const Triple u{f[1][0] - f[0][0], f[1][1] - f[0][1], f[1][2] - f[0][2]};
  const Triple w{f[2][0] - f[0][0], f[2][1] - f[0][1], f[2][2] - f[0][2]};
  return {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
}

// One figure written to one format. The ending of the file name selects the reader in the test,
// and the up axis must agree with it: 2 (z) for STL, 1 (y) for OBJ.
struct RestCase {
  const char* file;
  std::size_t up;  // the format's up axis
  std::vector<std::string> figure;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of the struct. Without it a failure would show the raw bytes of the case.
void PrintTo(const RestCase& c, std::ostream* out) { *out << c.file; }

class RestOnBase : public ::testing::TestWithParam<RestCase> {};

// The faces at the lowest height face straight down and cover much of the
// footprint: the slicer's first layer. Across the other two axes it is centred.
TEST_P(RestOnBase, StandsOnAFlatBaseOnTheGround) {
  const RestCase& c = GetParam();
  ScratchDirectory scratch;
  std::vector<std::string> arguments = c.figure;
  arguments.insert(arguments.end(), {"--rest", "base", "--size", "60", "-o", scratch.File(c.file)});
  std::ostringstream out, errors;
  ASSERT_EQ(RunGen(arguments, out, errors), kExitSuccess) << errors.str();
  const std::string bytes = ReadBytes(scratch.File(c.file));
  const std::vector<Facet> facets = std::string(c.file).ends_with(".stl") ? ReadStl(bytes) : ReadObj(bytes);
  ASSERT_FALSE(facets.empty());
  // The start values lie far outside a figure of size 60, so the first corner replaces them all.
  Triple least{1e9, 1e9, 1e9}, most{-1e9, -1e9, -1e9};
  for (const Facet& facet : facets) {
    for (const Triple& corner : facet) {
      for (std::size_t axis = 0; axis < 3; ++axis) {
        least[axis] = std::min(least[axis], corner[axis]);
        most[axis] = std::max(most[axis], corner[axis]);
      }
    }
  }
  EXPECT_NEAR(least[c.up], 0, 1e-6);
  double footprint = 1, flat = 0, volume = 0;
  for (std::size_t axis = 0; axis < 3; ++axis) {
    if (axis == c.up) continue;
    EXPECT_NEAR(least[axis] + most[axis], 0, 1e-3) << "centred on axis " << axis;
    footprint *= most[axis] - least[axis];
  }
  for (const Facet& facet : facets) {
    const Triple normal = Normal(facet);
    const double area = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]) / 2;
    // A face counts as grounded when all three corners are within 1e-3 of the ground. A side wall
    // that touches it along an edge or at a corner is left out, so its area does not swell the
    // flat part.
    const bool grounded = std::all_of(facet.begin(), facet.end(), [&](const Triple& p) { return p[c.up] < 1e-3; });
    if (grounded) {
      EXPECT_LT(normal[c.up], 0) << "a face on the ground faces down";
      flat += area;
    }
    // The signed volume of the tetrahedron from the origin to this face, a sixth of the
    // determinant of its corners. Over a closed surface the parts beyond the figure cancel, and
    // the sum is positive when the faces point outwards. A mesh turned inside out would give the
    // same size with a minus sign.
    volume += (facet[0][0] * (facet[1][1] * facet[2][2] - facet[1][2] * facet[2][1]) +
               facet[0][1] * (facet[1][2] * facet[2][0] - facet[1][0] * facet[2][2]) +
               facet[0][2] * (facet[1][0] * facet[2][1] - facet[1][1] * facet[2][0])) /
              6;
  }
  // The base triangle fills half of its box; two iterations keep (3/4)^2 of it flat.
  EXPECT_GT(flat, 0.2 * footprint) << flat << " of " << footprint;
  EXPECT_GT(volume, 0);
}

// Two ways to a figure that keeps its base flat: a negative factor here, and type 4 with a
// positive one below. The sign alone does not decide it, as the refusal test further down has a
// figure of each sign that is turned away.
const std::vector<std::string> kPressedIn{"--shape", "Pyramid", "--iterations", "2", "--factor", "-0.8", "--weld"};
// The turn of 30, 40 and 50 degrees would leave the base aslant, so this figure passes only if
// resting on the base still brings it flat to the ground.
const std::vector<std::string> kInwardsTurned{"--shape", "2",        "--type", "4",      "--iterations",
                                              "2",       "--factor", "0.8",    "--turn", "30,40,50"};

// Both figures run in both formats. The tests are named by index, Case0 to Case3, because a
// GoogleTest name may hold only letters, digits and underscores, and the file names have a dot.
INSTANTIATE_TEST_SUITE_P(Formats, RestOnBase,
                         ::testing::Values(RestCase{"p.stl", 2, kPressedIn}, RestCase{"p.obj", 1, kPressedIn},
                                           RestCase{"t.stl", 2, kInwardsTurned}, RestCase{"t.obj", 1, kInwardsTurned}),
                         [](const ::testing::TestParamInfo<RestCase>& test_case) {
                           return "Case" + std::to_string(test_case.index);
                         });

// The report describes the file: after the turn onto the base and the placement.
TEST(RestOnBaseReport, IsOfThePlacedMesh) {
  for (const char* format : {"ply", "glb", "3mf", "stl"}) {
    ScratchDirectory scratch;
    std::ostringstream out, errors;
    ASSERT_EQ(RunGen({"--shape", "2", "--iterations", "1", "--factor", "-0.5", "--rest", "base", "--stats", "-o",
                      scratch.File(std::string("p.") + format)},
                     out, errors),
              kExitSuccess)
        << errors.str();
    // Of these four formats glb alone is y-up, so its ground is looked for in the y line of the
    // report.
    const bool zUp = std::string(format) != "glb";
    // The line break belongs to the search: without it "min z: 0" would also match a height such
    // as 0.25. The report must give exactly zero, not a value near it.
    const std::string line = zUp ? "min z: 0\n" : "min y: 0\n";
    EXPECT_NE(out.str().find(line), std::string::npos) << format << ":\n" << out.str();
    EXPECT_NE(out.str().find("outward: yes\n"), std::string::npos) << format;
  }
}

// Figures that cannot stand on a flat base: refused after building, before writing.
TEST(RestOnBaseRefusal, NamesWhyAndWritesNothing) {
  // Each reason is a fragment of the message expected, so the wording around it may change but the
  // cause named may not.
  const struct {
    std::vector<std::string> figure;
    const char* reason;
  } cases[] = {
      {{"--shape", "2", "--iterations", "2", "--factor", "0.8"}, "grew outwards"},
      {{"--shape", "2", "--type", "9", "--iterations", "2"}, "open"},
      {{"--shape", "2", "--type", "2", "--iterations", "2", "--factor", "-0.8"}, "grew outwards"},
  };
  for (const auto& c : cases) {
    ScratchDirectory scratch;
    std::vector<std::string> arguments = c.figure;
    arguments.insert(arguments.end(), {"--rest", "base", "--stats", "-o", scratch.File("p.3mf")});
    std::ostringstream out, errors;
    EXPECT_EQ(RunGen(arguments, out, errors), kExitBadArguments);
    EXPECT_NE(errors.str().find("--rest base"), std::string::npos) << errors.str();
    EXPECT_NE(errors.str().find(c.reason), std::string::npos) << errors.str();
    // The command asks for --stats, so an empty output shows that the refusal comes before the
    // report as well. The empty directory below also rules out a partial file left behind.
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(scratch.EntryCount(), 0u);
  }
}

// A dense surface stands on its base as the program's tables do: the same
// file while they have room, and beyond them a placed figure without a crack.
TEST(RestOnBaseDense, MatchesTheProgramsTablesAndStandsBeyondThem) {
  ScratchDirectory scratch;
  const std::vector<std::string> figure = {"--shape", "2", "--factor", "-0.8", "--weld", "--rest", "base", "--quiet"};
  // Runs the shared figure at a given depth and hands back its report. The file stays in the
  // scratch directory under the given name for the byte comparison, so the names must differ
  // between runs.
  const auto run = [&](const std::string& iterations, bool dense, const std::string& name) {
    std::vector<std::string> arguments = figure;
    arguments.insert(arguments.end(), {"--iterations", iterations, "--stats", "-o", scratch.File(name)});
    if (dense) arguments.insert(arguments.end(), {"--capacity", "unlimited"});
    std::ostringstream out, errors;
    EXPECT_EQ(RunGen(arguments, out, errors), kExitSuccess) << errors.str();
    return out.str();
  };
  // Both runs are complete before the files are read on the next line. The reports must agree in
  // full, and then the files byte for byte.
  EXPECT_EQ(run("3", false, "tables.stl"), run("3", true, "dense.stl"));
  EXPECT_EQ(ReadBytes(scratch.File("tables.stl")), ReadBytes(scratch.File("dense.stl")));
  const std::string beyond = run("5", true, "beyond.stl");
  // The pyramid's 4 faces become 6 each at every step, so five steps give 4 * 6^5 = 31104
  // triangles. The three steps compared above give 864.
  EXPECT_NE(beyond.find("triangles: 31104\n"), std::string::npos) << beyond;
  EXPECT_NE(beyond.find("min z: 0\n"), std::string::npos) << beyond;
  EXPECT_NE(beyond.find("closed: yes\n"), std::string::npos) << beyond;
}

}  // namespace
}  // namespace veltrix::gen
