// The command line of veltrix-gen: what each option sets, the refusals with
// exit code 2 and no file, and the write failures with exit code 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "gen/gen_program.h"
#include "gen_test_support.h"
#include "mesh/surface.h"

namespace veltrix::gen {
namespace {

using testing_support::ScratchDirectory;

// The command line is driven inside the test process at two levels. The ParseArguments tests take
// the option values or the exact error text straight from the parser; the RunGen tests go through
// RunWith, which hands the program two string streams and returns their text with the exit code.
// Where files matter, a ScratchDirectory supplies the paths and its entry count shows what a run
// left behind, so a stray temporary file fails a test just as a missing result does.
struct GenRun {
  int exitCode;
  std::string out;
  std::string errors;
};

GenRun RunWith(const std::vector<std::string>& arguments) {
  // Two separate streams, so that a test can require one of them to stay empty while the other is
  // filled.
  std::ostringstream out, errors;
  const int exitCode = RunGen(arguments, out, errors);
  return {exitCode, out.str(), errors.str()};
}

// The tests compare the result with ==. That holds because the values used, such as -0.25, 30 and
// 0.5, are short sums of powers of two and survive the change of number format without rounding.
double AsDouble(Real value) { return ToDouble(Widen(value)); }

TEST(ParseArguments, DefaultsToTheProgramsFirstFigureInTheFormatOfTheExtension) {
  // The extension is in capitals on purpose: the format is found from it whatever its case.
  const ParsedArguments parsed = ParseArguments({"-o", "surface.PLY"});
  // ASSERT, not EXPECT: after a refusal the options mean nothing, and the parser's own message
  // explains the failure better than a row of wrong values.
  ASSERT_EQ(parsed.action, Action::kRun) << parsed.error;
  const GenOptions& o = parsed.options;
  EXPECT_EQ(o.figure.shape, 1);
  EXPECT_EQ(o.figure.fractalType, 1);
  EXPECT_EQ(AsDouble(o.figure.triangleFactor), 1.0);
  EXPECT_EQ(o.figure.iterations, 0);
  EXPECT_EQ(o.figure.orientation, Orientation::kStart);
  EXPECT_FALSE(o.figure.turn.has_value());
  EXPECT_EQ(o.format, MeshFormat::kPly);
  EXPECT_FALSE(o.weld);
  EXPECT_FALSE(o.stats);
  EXPECT_EQ(o.axes, Axes::kUpright);
}

TEST(ParseArguments, ReadsEveryOption) {
  // One call mixes the forms a value can take: names in odd case, a value attached with '=', a
  // value with blanks inside, and a keyword in capitals. The output name ends in .stl while the
  // format asked is OBJ, to set the two against each other.
  const ParsedArguments parsed = ParseArguments(
      {"--shape", "pyramid WITH no base", "--type=holey moley", "--factor", " -2.5E-1", "--iterations", "7", "--orient",
       "none", "--turn", "30,-45,0.5", "--format", "OBJ", "--weld", "--stats", "--axes", "Stored", "-o", "out.stl"});
  ASSERT_EQ(parsed.action, Action::kRun) << parsed.error;
  const GenOptions& o = parsed.options;
  EXPECT_EQ(o.figure.shape, 3);
  EXPECT_EQ(o.figure.fractalType, 11);
  // The text was " -2.5E-1": a blank in front and an exponent are both accepted here, while --size
  // refuses a leading blank.
  EXPECT_EQ(AsDouble(o.figure.triangleFactor), -0.25);
  EXPECT_EQ(o.figure.iterations, 7);
  EXPECT_EQ(o.figure.orientation, Orientation::kNone);
  ASSERT_TRUE(o.figure.turn.has_value());
  EXPECT_EQ(AsDouble(o.figure.turn->x), 30.0);
  EXPECT_EQ(AsDouble(o.figure.turn->y), -45.0);
  EXPECT_EQ(AsDouble(o.figure.turn->z), 0.5);
  EXPECT_EQ(o.format, MeshFormat::kObj);  // --format wins over the extension
  EXPECT_TRUE(o.weld);
  EXPECT_TRUE(o.stats);
  EXPECT_EQ(o.axes, Axes::kStored);
  // The path is kept as typed; the format chosen does not change its extension.
  EXPECT_EQ(o.outputPath, "out.stl");
  // Without --capacity the option stays empty, which is a different state from any number the user
  // could give.
  EXPECT_FALSE(o.figure.capacity);
  EXPECT_FALSE(o.quiet);
}

TEST(ParseArguments, ReadsTheCapacityTheJobsAndQuiet) {
  const ParsedArguments parsed = ParseArguments({"--capacity", "186624", "--jobs", "8", "--quiet", "-o", "a.stl"});
  ASSERT_EQ(parsed.action, Action::kRun) << parsed.error;
  EXPECT_EQ(parsed.options.figure.capacity, 186624U);
  EXPECT_EQ(parsed.options.jobs, 8);
  EXPECT_TRUE(parsed.options.quiet);
  // The word gives the largest number the option also takes in digits, 2^31 - 1, so "unlimited" is
  // still a limit and not the empty state. Its case does not matter.
  EXPECT_EQ(ParseArguments({"--capacity", "UNLIMITED", "--stats"}).options.figure.capacity, 2147483647U);
}

TEST(ParseArguments, TakesSelectionsByNumberAndByName) {
  // Each selection is tried by number and by name. The names with brackets and hyphens show that
  // punctuation has to be typed as it is listed, while the case is free.
  const struct {
    const char* option;
    const char* value;
    std::uint16_t number;
  } cases[] = {{"--shape", "4", 4}, {"--shape", "HALF PYRAMID", 4},         {"--shape", "triangle", 1},
               {"--type", "9", 9},  {"--type", "Cheese (Less Filling)", 9}, {"--type", "in-ies and out-ies", 7}};
  for (const auto& c : cases) {
    // --stats gives the run something to do; with neither it nor -o the arguments would be refused
    // before the selection could be checked.
    const ParsedArguments parsed = ParseArguments({c.option, c.value, "--stats"});
    ASSERT_EQ(parsed.action, Action::kRun) << c.value << ": " << parsed.error;
    // The option is made a std::string first, because == between two char pointers would compare
    // addresses and not the text.
    const std::uint16_t chosen =
        std::string(c.option) == "--shape" ? parsed.options.figure.shape : parsed.options.figure.fractalType;
    EXPECT_EQ(chosen, c.number) << c.value;
  }
}

// --help, -h and --version are whole words that end the reading where they
// stand; a value of an option is taken whatever it begins with.
TEST(ParseArguments, ReadsInOrderAndNamesTheFirstFaultExactly) {
  // The errors are compared whole, so a change of wording shows up here. Order decides: "--help
  // --bogus" gives the help, "--bogus --help" the fault. An empty value counts as missing for an
  // option that needs one ("-o=") but as unwanted for one that takes none ("--weld="). In the last
  // case "--help" is taken as the file name, and the fault is then its lack of an extension.
  const struct {
    std::vector<std::string> arguments;
    Action action;
    std::string error;
  } cases[] = {
      {{"--help", "--bogus"}, Action::kHelp, ""},
      {{"--stats", "-h", "extra"}, Action::kHelp, ""},
      {{"--version", "--help"}, Action::kVersion, ""},
      {{"--bogus", "--help"}, Action::kError, "unknown option '--bogus' (see --help)"},
      {{"--iterations", "x", "--help"},
       Action::kError,
       "--iterations 'x': accepted values are whole numbers from 0 to 1000"},
      {{"--help=x"}, Action::kError, "unknown option '--help=x' (see --help)"},
      {{"-h=x"}, Action::kError, "unknown option '-h=x' (see --help)"},
      {{"--version="}, Action::kError, "unknown option '--version=' (see --help)"},
      {{"--colour=red"}, Action::kError, "unknown option '--colour=red' (see --help)"},
      {{"-ofile.obj"}, Action::kError, "unknown option '-ofile.obj' (see --help)"},
      {{"-"}, Action::kError, "unknown option '-' (see --help)"},
      {{"--"}, Action::kError, "unknown option '--' (see --help)"},
      {{"--stats", "extra"}, Action::kError, "unexpected argument 'extra' (see --help)"},
      {{"a=b"}, Action::kError, "unexpected argument 'a=b' (see --help)"},
      {{""}, Action::kError, "unexpected argument '' (see --help)"},
      {{"--stats", "-o="}, Action::kError, "-o needs a value (see --help)"},
      {{"--stats", "--shape"}, Action::kError, "--shape needs a value (see --help)"},
      {{"--stats", "--weld="}, Action::kError, "--weld takes no value"},
      {{"-o", "--help"},
       Action::kError,
       "-o '--help': the format cannot be told from the extension; accepted extensions are .pov, .obj, .stl, .ply, "
       ".3mf, .glb, .png, .gif, or give --format pov, obj, stl, ply, 3mf, glb, png, gif, pov-mesh2"},
  };
  // front() names the failing case, so a case must hold at least one argument; an empty string
  // counts as one.
  for (const auto& c : cases) {
    const ParsedArguments parsed = ParseArguments(c.arguments);
    EXPECT_EQ(parsed.action, c.action) << c.arguments.front();
    EXPECT_EQ(parsed.error, c.error) << c.arguments.front();
  }
  // The attached spelling works for the short option as well as for the long one.
  const ParsedArguments attached = ParseArguments({"-o=a.obj", "--iterations=2"});
  ASSERT_EQ(attached.action, Action::kRun) << attached.error;
  EXPECT_EQ(attached.options.outputPath, "a.obj");
  EXPECT_EQ(attached.options.figure.iterations, 2);
}

// The two texts are looked for anywhere in the message, so the sentence around them may change as
// long as it still names the culprit and tells the user what would be taken.
struct Refusal {
  std::vector<std::string> arguments;
  std::string named;     // the argument the message must name
  std::string accepted;  // and a piece of what it accepts
};

TEST(RunGen, RefusesBadArgumentsWithExitCodeTwoAndWritesNothing) {
  // One directory serves the whole table, so a file written by one case also fails the cases after
  // it; the first failure reported is the one to look at.
  ScratchDirectory scratch;
  // A target that would be accepted on its own, so that in most cases below the refusal must come
  // from the other arguments.
  const std::string out = scratch.File("out.obj");
  // Ranges are tried just past their ends: 1001 iterations where 1000 is the most, a side of 16385
  // against 16384, a seed of 4294967296 against 2^32 - 1. --size takes plain decimal numbers, so
  // "0x14", "inf" and "nan" are refused although C's strtod would read them. In a frame name one
  // zero-padded number such as %03d is wanted: "%5d" lacks the zero, "%%" does not count as a
  // number, and two numbers are one too many. Many other cases pair an option with a format that
  // has no use for it.
  const std::vector<Refusal> cases = {
      {{"--colour", "red", "-o", out}, "'--colour'", "--help"},
      {{"-o", out, "extra"}, "'extra'", "--help"},
      {{"-o", out, "--shape"}, "--shape", "needs a value"},
      {{"-o"}, "-o", "needs a value"},
      {{"-o", out, "--factor", ""}, "--factor", "needs a value"},
      {{"-o", out, "--weld=yes"}, "--weld", "takes no value"},
      {{"-o", out, "--shape", "cube"}, "'cube'", "\"Half Pyramid\""},
      {{"-o", out, "--shape", "5"}, "'5'", "1 to 4"},
      {{"-o", out, "--type", "0"}, "'0'", "1 to 11"},
      {{"-o", out, "--type", "Swiss Cheese"}, "'Swiss Cheese'", "\"Holey Moley\""},
      {{"-o", out, "--factor", "big"}, "'big'", "decimal numbers"},
      {{"-o", out, "--factor", "1.5x"}, "'1.5x'", "decimal numbers"},
      {{"-o", out, "--iterations", "-1"}, "'-1'", "0 to 1000"},
      {{"-o", out, "--iterations", "1001"}, "'1001'", "0 to 1000"},
      {{"-o", out, "--iterations", "2.5"}, "'2.5'", "0 to 1000"},
      {{"-o", out, "--orient", "sideways"}, "'sideways'", "start, none"},
      {{"-o", out, "--axes", "z-up"}, "'z-up'", "upright, stored"},
      {{"-o", scratch.File("out.pov"), "--axes", "stored"}, "--axes", "mesh formats only"},
      {{"-o", out, "--turn", "30,0"}, "'30,0'", "X,Y,Z"},
      {{"-o", out, "--turn", "30,0,0,0"}, "'30,0,0,0'", "X,Y,Z"},
      {{"-o", out, "--turn", "a,b,c"}, "'a,b,c'", "X,Y,Z"},
      {{"-o", out, "--turn", "1,,2"}, "'1,,2'", "X,Y,Z"},
      {{"-o", out, "--format", "x3d"}, "'x3d'", "pov, obj, stl, ply, 3mf, glb, png, gif"},
      {{"-o", scratch.File("out.txt")}, "out.txt'", ".pov, .obj, .stl, .ply"},
      {{"-o", scratch.File("noextension")}, "noextension'", "--format"},
      {{"--weld"}, "-o FILE", "--stats"},
      {{"-o", out, "--size", "0"}, "'0'", "greater than 0"},
      {{"-o", out, "--size", "-5"}, "'-5'", "greater than 0"},
      {{"-o", out, "--size", "20mm"}, "'20mm'", "millimetres"},
      {{"-o", out, "--size", "nan"}, "'nan'", "millimetres"},
      {{"-o", out, "--size", "1e7"}, "'1e7'", "1000000"},
      {{"-o", out, "--size", " 20"}, "' 20'", "millimetres"},
      {{"-o", out, "--size", "0x14"}, "'0x14'", "millimetres"},
      {{"-o", out, "--size", "inf"}, "'inf'", "millimetres"},
      {{"-o", out, "--size", "2e"}, "'2e'", "millimetres"},
      {{"-o", scratch.File("out.pov"), "--size", "20"}, "--size", "mesh formats"},
      {{"--stats", "--size", "20"}, "--size", "mesh formats"},
      {{"-o", scratch.File("out.3mf"), "--axes", "stored"}, "--axes stored", "obj, stl and ply"},
      {{"-o", scratch.File("out.glb"), "--axes", "stored"}, "--axes stored", "obj, stl and ply"},
      {{"-o", scratch.File("out.png"), "--size", "20"}, "--size", "mesh formats"},
      {{"-o", scratch.File("out.png"), "--axes", "stored"}, "--axes", "mesh formats"},
      {{"-o", scratch.File("out.png"), "--width", "0"}, "--width '0'", "1 to 16384"},
      {{"-o", scratch.File("out.png"), "--height", "16385"}, "--height '16385'", "1 to 16384"},
      {{"-o", scratch.File("out.png"), "--width", "-640"}, "--width '-640'", "1 to 16384"},
      {{"-o", scratch.File("out.png"), "--height", "99999999999"}, "'99999999999'", "1 to 16384"},
      {{"-o", scratch.File("out.png"), "--mode", "wire"}, "--mode 'wire'", "filled, bordered, solid, transparent"},
      {{"-o", scratch.File("out.png"), "--mode", "5"}, "--mode '5'", "1 to 4"},
      {{"-o", scratch.File("out.png"), "--seed", "4294967296"}, "--seed '4294967296'", "0 to 4294967295"},
      {{"-o", scratch.File("out.stl"), "--colours", "filled"}, "--colours: the stl format", "obj, ply, 3mf, glb"},
      {{"-o", scratch.File("out.pov"), "--colours", "1"}, "--colours: the pov format", "obj, ply, 3mf, glb"},
      {{"-o", scratch.File("out.png"), "--colours", "1"}, "--colours: the png format", "--mode"},
      {{"-o", scratch.File("out.ply"), "--colours", "blue"},
       "--colours 'blue'",
       "filled, bordered, solid, transparent"},
      {{"-o", scratch.File("out.ply"), "--colours", "0"}, "--colours '0'", "1 to 4"},
      {{"--format", "obj", "-o", "-", "--colours", "2"}, "--colours with obj", "-o -"},
      {{"--format", "obj", "-o", scratch.File("out.mtl"), "--colours", "2"}, "out.mtl'", "material file"},
      {{"--stats", "--colours", "filled"}, "--colours", "-o FILE"},
      {{"-o", scratch.File("out.ply"), "--seed", "3"}, "--seed", "--colours"},
      {{"-o", scratch.File("out.stl"), "--shape", "2", "--rest", "floor"}, "--rest 'floor'", "base"},
      {{"-o", scratch.File("out.pov"), "--shape", "2", "--rest", "base"}, "--rest", "mesh formats only"},
      {{"-o", scratch.File("out.png"), "--shape", "2", "--rest", "base"}, "--rest", "mesh formats only"},
      {{"-o", scratch.File("out.stl"), "--rest", "base"}, "\"Triangle\"", "only the Pyramid"},
      {{"-o", scratch.File("out.stl"), "--shape", "4", "--rest", "base"}, "\"Half Pyramid\"", "only the Pyramid"},
      {{"-o", out, "--shape", "2", "--rest", "base", "--axes", "stored"}, "--rest base", "--axes stored"},
      {{"--format", "pov-mesh2", "-o", scratch.File("m.pov"), "--size", "20"}, "--size", "mesh formats only"},
      {{"--format", "pov-mesh2", "-o", scratch.File("m.pov"), "--axes", "stored"}, "--axes", "mesh formats only"},
      {{"--format", "pov-mesh2", "-o", scratch.File("m.pov"), "--shape", "2", "--rest", "base"},
       "--rest",
       "mesh formats"},
      {{"--format", "mesh2", "-o", scratch.File("m.pov")}, "'mesh2'", "pov-mesh2"},
      {{"-o", scratch.File("out.png"), "--samples", "0"}, "--samples '0'", "1 to 8"},
      {{"-o", scratch.File("out.png"), "--samples", "9"}, "--samples '9'", "1 to 8"},
      {{"-o", out, "--width", "800"}, "--width", "png and gif formats only"},
      {{"--stats", "--mode", "filled"}, "--mode", "png and gif formats only"},
      {{"-o", scratch.File("out.gif"), "--turntable", "0"}, "--turntable '0'", "1 to 3600"},
      {{"-o", scratch.File("out.gif"), "--turntable", "3601"}, "--turntable '3601'", "1 to 3600"},
      {{"-o", scratch.File("out.png"), "--turntable", "36"}, "out.png'", "needs a frame number"},
      {{"-o", scratch.File("out.gif"), "--samples", "2"}, "--samples", "png format only"},
      {{"-o", scratch.File("out-%s.png"), "--turntable", "3"}, "out-%s.png'", "%0Nd"},
      {{"-o", scratch.File("out-%d-%03d.png"), "--turntable", "3"}, "out-%d-%03d.png'", "two frame numbers"},
      {{"-o", scratch.File("out-%5d.png"), "--turntable", "3"}, "out-%5d.png'", "%0Nd"},
      {{"-o", scratch.File("out-%%.png"), "--turntable", "3"}, "out-%%.png'", "needs a frame number"},
      {{"-o", scratch.File("frame-%04d.png"), "--turntable", "3", "--fps", "25"}, "--fps", "gif format only"},
      {{"-o", scratch.File("out.gif"), "--fps", "0"}, "--fps '0'", "1 to 50"},
      {{"-o", scratch.File("out.gif"), "--fps", "60"}, "--fps '60'", "1 to 50"},
      {{"-o", scratch.File("out.gif"), "--turntable-axis", "v"}, "--turntable-axis 'v'", "x, y"},
      {{"-o", scratch.File("out.png"), "--turntable-axis", "x"}, "--turntable-axis", "turntables only"},
      {{"-o", out, "--fps", "25"}, "--fps", "png and gif formats only"},
      {{"-o", out, "--colours", "filled", "--capacity", "unlimited"}, "--colours", "not with --capacity"},
      {{"-o", out, "--capacity", "0"}, "--capacity '0'", "1 to 2147483647, or unlimited"},
      {{"-o", out, "--capacity", "2147483648"}, "'2147483648'", "or unlimited"},
      {{"-o", out, "--capacity", "-5"}, "'-5'", "or unlimited"},
      {{"-o", out, "--capacity", "1e6"}, "'1e6'", "or unlimited"},
      {{"-o", out, "--capacity", "infinite"}, "'infinite'", "or unlimited"},
      {{"-o", out, "--jobs", "0"}, "--jobs '0'", "1 to 1024"},
      {{"-o", out, "--jobs", "1025"}, "'1025'", "1 to 1024"},
      {{"-o", out, "--jobs", "two"}, "'two'", "1 to 1024"},
      {{"-o", out, "--quiet=yes"}, "--quiet", "takes no value"},
  };
  for (const Refusal& c : cases) {
    // The run goes through RunGen and not just the parser, because the promise under test includes
    // the exit code, the stream used and the untouched disk.
    const GenRun run = RunWith(c.arguments);
    EXPECT_EQ(run.exitCode, kExitBadArguments) << c.named;
    // rfind with position 0 can match at the very start only, which makes it a test for a prefix.
    EXPECT_EQ(run.errors.rfind("veltrix-gen: ", 0), 0u) << run.errors;
    EXPECT_NE(run.errors.find(c.named), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(c.accepted), std::string::npos) << run.errors;
    EXPECT_EQ(run.out, "");
    // The count covers any entry, so a temporary file left by a refused run would fail here too.
    EXPECT_EQ(scratch.EntryCount(), 0u) << c.named;
  }
}

TEST(RunGen, HelpAndVersionGoToStandardOutput) {
  const GenRun help = RunWith({"--help"});
  EXPECT_EQ(help.exitCode, kExitSuccess);
  EXPECT_NE(help.out.find("Usage: veltrix-gen"), std::string::npos);
  EXPECT_NE(help.out.find("--turn X,Y,Z"), std::string::npos);
  const GenRun version = RunWith({"--version"});
  EXPECT_EQ(version.exitCode, kExitSuccess);
  EXPECT_EQ(version.out.rfind("veltrix-gen ", 0), 0u);
  // The joined text is empty only if neither run wrote to the error stream.
  EXPECT_EQ(help.errors + version.errors, "");
}

// Every start figure and fractal type by its number and name, on a line of its own.
TEST(RunGen, HelpListsEveryShapeAndTypeAndTakesHelpAll) {
  const GenRun help = RunWith({"--help"});
  // Builds the line as the help prints it, with the number padded to two places: " 1 " for 1, but
  // "11 " for 11. The name must be followed by the line end or " (default)", so that a name which
  // begins another, such as Pyramid and Pyramid with No Base, is not found in the longer one's
  // line.
  const auto listed = [&](std::uint16_t number, const char* name) {
    const std::string line = (number < 10 ? " " : "") + std::to_string(number) + " " + name;
    return help.out.find(line + "\n") != std::string::npos || help.out.find(line + " (default)\n") != std::string::npos;
  };
  // The bounds come from the program's own counts, so a shape or type added without a help line
  // fails here.
  for (std::uint16_t shape = 1; shape <= kShapeCount; ++shape) EXPECT_TRUE(listed(shape, ShapeName(shape))) << shape;
  for (std::uint16_t type = 1; type <= kFractalTypeCount; ++type) {
    EXPECT_TRUE(listed(type, FractalTypeName(type))) << type;
  }
  const GenRun helpAll = RunWith({"--help-all"});
  EXPECT_EQ(helpAll.exitCode, kExitSuccess);
  EXPECT_EQ(helpAll.out, help.out);
}

// --size scales the mesh so that its largest extent is the size asked; the
// shape stays (every coordinate by one factor), the faces are untouched.
TEST(RunGen, SizeScalesTheMeshUniformlyToItsLargestExtent) {
  ScratchDirectory scratch;
  // Both runs share these arguments, so --size is the one difference between the two meshes
  // compared below.
  const std::vector<std::string> figure{"--shape", "2", "--iterations", "2", "--weld"};
  // Writes one OBJ file with the extra arguments and returns its vertices in file order.
  auto vertices = [&](const std::string& name, std::vector<std::string> extra) {
    std::vector<std::string> arguments = figure;
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    arguments.insert(arguments.end(), {"-o", scratch.File(name)});
    // EXPECT, because ASSERT returns without a value and would not compile in a function that has
    // to return one.
    EXPECT_EQ(RunWith(arguments).exitCode, kExitSuccess);
    std::istringstream text(testing_support::ReadBytes(scratch.File(name)));
    std::vector<std::array<double, 3>> points;
    for (std::string line; std::getline(text, line);) {
      std::istringstream fields(line);
      std::string kind;
      std::array<double, 3> point{};
      // The first word must be exactly "v", which leaves out faces, comments and any other kind of
      // line; a line with fewer than three numbers is left out as well.
      if (fields >> kind && kind == "v" && fields >> point[0] >> point[1] >> point[2]) points.push_back(point);
    }
    return points;
  };
  const auto plain = vertices("plain.obj", {});
  const auto sized = vertices("sized.obj", {"--size", "80"});
  // The vertices are paired by index further down, so the counts must agree before anything is
  // read from the second list.
  ASSERT_EQ(plain.size(), sized.size());
  // minmax_element on an empty list would give end iterators, which must not be dereferenced.
  ASSERT_FALSE(plain.empty());
  // The extent is measured along each axis as greatest minus least coordinate, and the largest of
  // the three is what --size sets.
  double largest = 0;
  for (int axis = 0; axis < 3; ++axis) {
    auto [least, most] = std::minmax_element(sized.begin(), sized.end(),
                                             [axis](const auto& a, const auto& b) { return a[axis] < b[axis]; });
    largest = std::max(largest, (*most)[axis] - (*least)[axis]);
  }
  EXPECT_NEAR(largest, 80.0, 1e-4);
  // 0 means not known yet. The first usable coordinate sets the factor and the others are held
  // against it, over all three axes, so a stretch along one axis would be found.
  double factor = 0;
  for (std::size_t index = 0; index < plain.size(); ++index) {
    for (int axis = 0; axis < 3; ++axis) {
      // Near zero the rounding of the written decimals weighs too much in a ratio, and an exact
      // zero could not be divided by.
      if (std::abs(plain[index][axis]) < 0.1) continue;
      double ratio = sized[index][axis] / plain[index][axis];
      if (factor == 0) factor = ratio;
      EXPECT_NEAR(ratio, factor, factor * 1e-6) << "vertex " << index;
    }
  }
  // Guards the loop above: had each coordinate been skipped, the factor would still be 0, and had
  // --size been ignored, it would be 1.
  EXPECT_GT(factor, 10.0);
  // STL and PLY take the same vertices; the pov scene stays as the program writes it.
  EXPECT_EQ(RunWith({"--size", "80", "-o", scratch.File("sized.stl")}).exitCode, kExitSuccess);
  EXPECT_EQ(RunWith({"--size", "80", "-o", scratch.File("sized.ply")}).exitCode, kExitSuccess);
  // The comma operator first writes the plain file and then yields its bytes. Both runs use the
  // default figure, so the difference comes from --size.
  EXPECT_NE(testing_support::ReadBytes(scratch.File("sized.stl")),
            (RunWith({"-o", scratch.File("plain.stl")}), testing_support::ReadBytes(scratch.File("plain.stl"))));
}

TEST(RunGen, StatsAloneWriteNoFile) {
  ScratchDirectory scratch;
  const GenRun run = RunWith({"--shape", "2", "--iterations", "1", "--stats"});
  EXPECT_EQ(run.exitCode, kExitSuccess);
  // An iteration makes six triangles of one, as the capacity test's 216 and 1296 also show, so the
  // four faces of the pyramid become 24.
  EXPECT_NE(run.out.find("triangles: 24\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("closed: yes\n"), std::string::npos) << run.out;
  EXPECT_EQ(scratch.EntryCount(), 0u);
}

TEST(RunGen, WritesEachFormatUnderTheNameGiven) {
  ScratchDirectory scratch;
  // The opening bytes alone are compared, enough to tell that the format followed the extension.
  const struct {
    const char* name;
    const char* start;
  } cases[] = {{"a.pov", "/*Fractal Object exported from Veltrix"},
               {"a.obj", "# Veltrix"},
               {"a.stl", "Veltrix"},
               {"a.ply", "ply\nformat binary_little_endian 1.0\n"}};
  for (const auto& c : cases) {
    const GenRun run = RunWith({"--iterations", "1", "-o", scratch.File(c.name)});
    EXPECT_EQ(run.exitCode, kExitSuccess) << run.errors;
    EXPECT_EQ(testing_support::ReadBytes(scratch.File(c.name)).rfind(c.start, 0), 0u) << c.name;
  }
  // Four runs, four entries: none of them leaves a second file beside its result.
  EXPECT_EQ(scratch.EntryCount(), 4u);
}

TEST(RunGen, ReplacesAnExistingFile) {
  ScratchDirectory scratch;
  const std::string path = scratch.File("old.obj");
  // The stream is a temporary and closes at the end of the statement, so the old text is on disk
  // before the run starts.
  std::ofstream(path) << "old contents that are much longer than nothing";
  EXPECT_EQ(RunWith({"-o", path}).exitCode, kExitSuccess);
  EXPECT_EQ(testing_support::ReadBytes(path).rfind("# Veltrix", 0), 0u);
  // One entry means the new file took the old one's place and nothing used on the way was left.
  EXPECT_EQ(scratch.EntryCount(), 1u);
}

// Every mesh format and scene of a dense surface: the same bytes for one thread and for eight.
TEST(RunGen, TheBytesDoNotDependOnTheThreadCount) {
  ScratchDirectory scratch;
  // These names also serve as extensions of the paths, and "pov-mesh2" is not an accepted
  // extension, so the format is always given with --format.
  for (const char* format : {"obj", "stl", "ply", "3mf", "glb", "pov", "pov-mesh2"}) {
    std::string first;
    for (const char* jobs : {"1", "8"}) {
      const std::string path = scratch.File(std::string("jobs") + jobs + "." + format);
      // Six iterations of the pyramid make 4 * 6^6 = 186624 triangles, a mesh large enough to give
      // eight threads real work to share.
      const GenRun run = RunWith({"--shape", "2", "--iterations", "6", "--capacity", "unlimited", "--weld", "--jobs",
                                  jobs, "--format", format, "-o", path});
      ASSERT_EQ(run.exitCode, kExitSuccess) << run.errors;
      const std::string bytes = testing_support::ReadBytes(path);
      // The run with one job comes first and becomes the reference. It cannot be taken for empty
      // on the second pass unless the file itself was empty.
      if (first.empty()) {
        first = bytes;
      } else {
        // A plain comparison inside EXPECT_TRUE, since EXPECT_EQ would print both files in full
        // when they differ.
        EXPECT_TRUE(bytes == first) << format;
      }
    }
  }
}

// A dense run stopped by its capacity: exit code 1, the limit named, the old file kept.
TEST(RunGen, TheCapacityReachedWritesNothing) {
  ScratchDirectory scratch;
  const std::string path = scratch.File("kept.stl");
  std::ofstream(path) << "old";
  // The triangles grow 1, 6, 36, 216, 1296. The limit of 1000 lies between the third and the
  // fourth iteration, so the run stops with 216 done and does not fall back to writing those.
  const GenRun run = RunWith({"--iterations", "4", "--capacity", "1000", "-o", path, "--stats"});
  EXPECT_EQ(run.exitCode, kExitCannotWrite);
  EXPECT_EQ(run.errors,
            "veltrix-gen: nothing written: the capacity of 1000 triangles is reached: iteration 4 of 4 would make "
            "1296; iteration 3 was the last done (216 triangles)\n");
  // The statistics were asked for, yet a failed run prints none.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(testing_support::ReadBytes(path), "old");
  // The old file is the single entry, so no partial output lies beside it.
  EXPECT_EQ(scratch.EntryCount(), 1u);
}

// A directory where the file should go, a missing directory, a full device.
TEST(RunGen, FileThatCannotBeWrittenGivesExitCodeOneAndLeavesNothing) {
  for (const char* format : {"pov", "obj", "stl", "ply", "glb"}) {
    // A new directory for each format, so that the count at the end speaks for that format alone.
    ScratchDirectory scratch;
    std::filesystem::create_directory(scratch.Path() / "taken");
    // The three targets fail at different points: a directory holds the name, the parent directory
    // does not exist, and /dev/full can be opened but on Linux refuses the data as if the disk
    // were full.
    const std::vector<std::string> targets = {scratch.File("taken"), scratch.File("missing/out"), "/dev/full"};
    for (const std::string& target : targets) {
      const GenRun run = RunWith({"--iterations", "2", "--format", format, "-o", target, "--stats"});
      EXPECT_EQ(run.exitCode, kExitCannotWrite) << format << " " << target;
      EXPECT_EQ(run.errors.rfind("veltrix-gen: cannot write " + target + ": ", 0), 0u) << run.errors;
      // The message must be longer than its fixed part with the line end, which proves that some
      // reason follows the colon without tying the test to the system's wording.
      EXPECT_GT(run.errors.size(), ("veltrix-gen: cannot write " + target + ": \n").size()) << run.errors;
      EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(scratch.EntryCount(), 1u) << format;  // only the directory in the way
    // Nothing may be placed inside the directory that holds the name either.
    EXPECT_TRUE(std::filesystem::is_empty(scratch.Path() / "taken")) << format;
  }
}

}  // namespace
}  // namespace veltrix::gen
