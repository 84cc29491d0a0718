// Reading the command line of veltrix-gen into a figure request and an output;
// every refusal names the argument and the values it accepts.
#include "gen/gen_options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <span>
#include <string_view>

#include "arguments/argument_reader.h"
#include "gen/face_colours.h"
#include "gen/frame_files.h"
#include "gen/output_file.h"
#include "mesh/dense_store.h"
#include "mesh/surface.h"
#include "numeric/decimal_text.h"
#include "platform/text_case.h"

namespace veltrix::gen {

namespace {

using Problem = std::optional<std::string>;

// One row of kFormats, which is searched both ways: FormatOfName goes from a name to its format,
// CheckColours from a format back to the name for its message. The name must be in lower case,
// since FormatOfName folds only the user's text.
struct FormatEntry {
  MeshFormat format;
  const char* name;
};

// pov-mesh2 has no extension of its own: .pov is the program's scene file.
constexpr std::array<FormatEntry, 9> kFormats = {
    FormatEntry{MeshFormat::kPov, "pov"},           FormatEntry{MeshFormat::kObj, "obj"},
    FormatEntry{MeshFormat::kStl, "stl"},           FormatEntry{MeshFormat::kPly, "ply"},
    FormatEntry{MeshFormat::k3mf, "3mf"},           FormatEntry{MeshFormat::kGlb, "glb"},
    FormatEntry{MeshFormat::kPng, "png"},           FormatEntry{MeshFormat::kGif, "gif"},
    FormatEntry{MeshFormat::kPovMesh2, "pov-mesh2"}};

// Only shown in refusals. Matching goes by kFormats, so a format added there has to be added to
// this text and to HelpText by hand.
constexpr char kFormatChoices[] = "pov, obj, stl, ply, 3mf, glb, png, gif, pov-mesh2";

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Gives the refusals of a value one wording, for example: --axes 'up': accepted values are
// upright, stored.
std::string Refusal(std::string_view option, std::string_view value, std::string_view accepted) {
  return std::string(option) + " " + Quoted(value) + ": accepted values are " + std::string(accepted);
}

// Digits only: no sign, no blanks, no fraction.
std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  // from_chars alone would take a leading minus and stop quietly at a blank or a point, so every
  // character is checked first. The lambda takes unsigned char because isdigit is undefined for
  // negative values other than EOF.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for int is reported as an error, so 2147483648 is refused and not wrapped.
  // Leading zeros do no harm: 007 reads as 7.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A selection by its number or by the name the options screen shows, in any case.
std::optional<std::uint16_t> Selection(std::string_view text, std::uint16_t count,
                                       const char* (*nameOf)(std::uint16_t)) {
  // Text that reads as a whole number is settled here and never tried as a name. Anything else, a
  // number too large for int included, goes on to the names and is refused there if none matches.
  if (const std::optional<int> number = WholeNumber(text)) {
    // The range is tested on the int, before the cast: cast first, 65537 would become 1 and pass
    // for the first entry.
    if (*number >= 1 && *number <= count) return static_cast<std::uint16_t>(*number);
    return std::nullopt;
  }
  // Numbers start at 1, as the user writes them. The whole name must match; a part of it is not
  // enough.
  for (std::uint16_t number = 1; number <= count; ++number) {
    if (platform::LowerCase(nameOf(number)) == platform::LowerCase(text)) return number;
  }
  return std::nullopt;
}

// Lists what Selection accepts, given the same count and nameOf, so the two must be called with
// the same pair. For two names A and B the text is: 1 to 2 or the names "A", "B" (any case).
std::string SelectionChoices(std::uint16_t count, const char* (*nameOf)(std::uint16_t)) {
  std::string choices = "1 to " + std::to_string(count) + " or the names";
  for (std::uint16_t number = 1; number <= count; ++number) {
    choices += number == 1 ? " \"" : ", \"";
    choices += nameOf(number);
    choices += '"';
  }
  return choices + " (any case)";
}

// Serves both --format and the extension of the output, so both take any case: STL and Stl find
// stl. Empty text matches no entry.
std::optional<MeshFormat> FormatOfName(std::string_view name) {
  for (const FormatEntry& entry : kFormats) {
    if (platform::LowerCase(name) == entry.name) return entry.format;
  }
  return std::nullopt;
}

// Takes what follows the last dot of the path as a format name, so part.v2.STL is read as stl. A
// path that ends in a dot gives an empty name, for which FormatOfName returns nullopt.
std::optional<MeshFormat> FormatOfPath(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  const std::size_t slash = path.find_last_of('/');
  // A dot before the last slash belongs to a directory: out.d/mesh has no extension, although it
  // contains a dot.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
  return FormatOfName(std::string_view(path).substr(dot + 1));
}

// Three numbers of degrees, "X,Y,Z", each read like the triangle factor.
std::optional<ExtraTurn> TurnList(std::string_view text) {
  std::array<Real, 3> degrees{};
  for (std::size_t axis = 0; axis < degrees.size(); ++axis) {
    const std::size_t comma = text.find(',');
    const bool last = axis + 1 == degrees.size();
    // A comma must follow each of the first two numbers and none may follow the third. So 1,2
    // fails at the second number, where the comma is missing, and 1,2,3,4 fails at the third,
    // where there is one too many.
    if (last != (comma == std::string_view::npos)) return std::nullopt;
    // For the last number comma is npos, and substr then takes all the text that is left.
    const std::optional<Real> value = ParseNumber(text.substr(0, comma));
    if (!value) return std::nullopt;
    degrees[axis] = *value;
    // Drops the number just read and its comma: 30,0,-15 becomes 0,-15 and then -15. This is
    // skipped for the last number, where comma is npos and there is nothing to step over.
    if (!last) text.remove_prefix(comma + 1);
  }
  return ExtraTurn{degrees[0], degrees[1], degrees[2]};
}

// The options read so far, and whether --format named the format (else the
// extension of the output tells it).
struct Reading {
  GenOptions options;
  bool formatGiven = false;
  // Whether --axes was given at all, even with the default value upright; the stored value alone
  // could not tell.
  bool axesGiven = false;
  // Kept apart from pictureOptionGiven, because a seed is also in place with a mesh file that has
  // --colours. CheckColours decides on it.
  bool seedGiven = false;
};

using GenOption = arguments::Option<Problem (*)(Reading&, std::string_view)>;

// A count of triangles from 1 up to what the growable tables can number, or "unlimited" for that.
Problem ReadCapacity(Reading& reading, std::string_view text) {
  std::uint64_t capacity = 0;
  const bool digits =
      !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
  // This runs on any text, before it is known to be a number. For unlimited it fails and leaves
  // capacity at 0, to be set below; for 12x it would leave 12, which the tests on digits and end
  // then refuse.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), capacity);
  if (platform::LowerCase(text) == "unlimited") {
    // Unlimited is stored as the largest count accepted, not as a special value, so it means the
    // same as giving that number.
    capacity = kDenseTriangleLimit;
  } else if (!digits || error != std::errc{} || end != text.data() + text.size() || capacity < 1 ||
             capacity > kDenseTriangleLimit) {
    return Refusal("--capacity", text,
                   "whole numbers of triangles from 1 to " + std::to_string(kDenseTriangleLimit) + ", or unlimited");
  }
  // What is stored here is at least 1. CheckCapacity takes a capacity that is set as the sign that
  // the option was given.
  reading.options.figure.capacity = capacity;
  return std::nullopt;
}

// A picture's option, read by the picture's own reader.
Problem PictureOption(Reading& reading, std::string_view name, std::string_view value) {
  // Records that the option was given, whatever its value, so that CheckOutput can refuse it when
  // the output is no picture. The picture request alone would not show an option given with its
  // default value.
  reading.options.pictureOptionGiven = true;
  return ReadPictureOption(name, value, reading.options.picture);
}

// Each row holds an option's name, whether it takes a value, and the function that checks the
// value and stores it in the Reading. A function judges its own option only; rules between options
// wait for CheckOutput, so that the order on the command line does not matter to them. The size
// must follow the number of rows: too many rows do not compile, but too few do and leave empty
// ones at the end.
constexpr std::array<GenOption, 25> kOptions{{
    {"--shape", true,
     [](Reading& r, std::string_view v) -> Problem {
       const auto shape = Selection(v, kShapeCount, ShapeName);
       if (!shape) return Refusal("--shape", v, SelectionChoices(kShapeCount, ShapeName));
       r.options.figure.shape = *shape;
       return std::nullopt;
     }},
    {"--type", true,
     [](Reading& r, std::string_view v) -> Problem {
       const auto type = Selection(v, kFractalTypeCount, FractalTypeName);
       if (!type) return Refusal("--type", v, SelectionChoices(kFractalTypeCount, FractalTypeName));
       r.options.figure.fractalType = *type;
       return std::nullopt;
     }},
    {"--factor", true,
     [](Reading& r, std::string_view v) -> Problem {
       // No range is tested here: negative factors are accepted, as the example -2 in the refusal
       // says.
       const std::optional<Real> factor = ParseNumber(v);
       if (!factor) return Refusal("--factor", v, "decimal numbers such as 1, 0.5, -2 or 2.5E-1");
       r.options.figure.triangleFactor = *factor;
       return std::nullopt;
     }},
    {"--iterations", true,
     [](Reading& r, std::string_view v) -> Problem {
       const std::optional<int> count = WholeNumber(v);
       // WholeNumber takes no sign, so a count cannot be below 0 and only the upper bound needs a
       // test.
       if (!count || *count > kMostIterations)
         return Refusal("--iterations", v, "whole numbers from 0 to " + std::to_string(kMostIterations));
       r.options.figure.iterations = *count;
       return std::nullopt;
     }},
    {"--orient", true,
     [](Reading& r, std::string_view v) -> Problem {
       if (platform::LowerCase(v) == "start") {
         r.options.figure.orientation = Orientation::kStart;
       } else if (platform::LowerCase(v) == "none") {
         r.options.figure.orientation = Orientation::kNone;
       } else {
         return Refusal("--orient", v, "start, none");
       }
       return std::nullopt;
     }},
    {"--turn", true,
     [](Reading& r, std::string_view v) -> Problem {
       const std::optional<ExtraTurn> turn = TurnList(v);
       if (!turn) return Refusal("--turn", v, "three numbers of degrees X,Y,Z such as 30,0,-15");
       r.options.figure.turn = turn;
       return std::nullopt;
     }},
    {"--format", true,
     [](Reading& r, std::string_view v) -> Problem {
       const std::optional<MeshFormat> format = FormatOfName(v);
       if (!format) return Refusal("--format", v, kFormatChoices);
       r.options.format = *format;
       // Keeps CheckOutput from going by the extension: --format stl -o mesh.txt writes STL, in
       // whichever order the two are given.
       r.formatGiven = true;
       return std::nullopt;
     }},
    {"-o", true,
     [](Reading& r, std::string_view v) -> Problem {
       // Any text is taken here, - for standard output included. What the path must hold depends
       // on the format, so CheckOutput judges it at the end.
       r.options.outputPath = std::string(v);
       return std::nullopt;
     }},
    {"--weld", false,
     [](Reading& r, std::string_view) -> Problem {
       r.options.weld = true;
       return std::nullopt;
     }},
    {"--size", true,
     [](Reading& r, std::string_view v) -> Problem {
       // strtod, since libc++ has no from_chars for floating point; only
       // decimal characters reach it, so no blanks, hex digits or "inf".
       const std::string text(v);
       // This tests the characters, not their order: e5 and 1-2 pass it. strtod then stops before
       // the end of the text, and the comparison with end refuses them.
       const bool decimal = !text.empty() && text.find_first_not_of("0123456789.eE+-") == std::string::npos;
       char* end = nullptr;
       const double size = decimal ? std::strtod(text.c_str(), &end) : 0;
       // Overflow and underflow are caught by the bounds: 1e999 comes back as infinity and is
       // above kLargestSize, 1e-999 comes back as 0 and is not greater than 0.
       if (!decimal || end != text.c_str() + text.size() || !(size > 0) || size > kLargestSize) {
         // The upper bound is written out in this text, so it has to change together with
         // kLargestSize.
         return Refusal("--size", v, "a length in millimetres greater than 0, up to 1000000");
       }
       r.options.size = size;
       return std::nullopt;
     }},
    {"--axes", true,
     [](Reading& r, std::string_view v) -> Problem {
       if (platform::LowerCase(v) == "upright") {
         r.options.axes = Axes::kUpright;
       } else if (platform::LowerCase(v) == "stored") {
         r.options.axes = Axes::kStored;
       } else {
         return Refusal("--axes", v, "upright, stored");
       }
       // Set for upright as well as stored, since CheckOutput refuses the option itself for scenes
       // and pictures.
       r.axesGiven = true;
       return std::nullopt;
     }},
    {"--rest", true,
     [](Reading& r, std::string_view v) -> Problem {
       if (platform::LowerCase(v) != "base") return Refusal("--rest", v, "base");
       r.options.restOnBase = true;
       return std::nullopt;
     }},
    {"--stats", false,
     [](Reading& r, std::string_view) -> Problem {
       r.options.stats = true;
       return std::nullopt;
     }},
    {"--width", true, [](Reading& r, std::string_view v) { return PictureOption(r, "--width", v); }},
    {"--height", true, [](Reading& r, std::string_view v) { return PictureOption(r, "--height", v); }},
    {"--mode", true, [](Reading& r, std::string_view v) { return PictureOption(r, "--mode", v); }},
    {"--seed", true,
     [](Reading& r, std::string_view v) {
       // Also the seed of --colours, so not a picture's option alone.
       r.seedGiven = true;
       // Calls the reader directly and not through PictureOption, which would set
       // pictureOptionGiven; CheckOutput would then refuse --seed together with --colours for a
       // mesh file.
       return ReadPictureOption("--seed", v, r.options.picture);
     }},
    {"--colours", true,
     [](Reading& r, std::string_view v) -> Problem {
       const std::optional<std::uint16_t> mode = DisplayModeOfName(v);
       if (!mode) return Refusal("--colours", v, kDisplayModeChoices);
       r.options.colours = mode;
       return std::nullopt;
     }},
    {"--samples", true, [](Reading& r, std::string_view v) { return PictureOption(r, "--samples", v); }},
    {"--turntable", true, [](Reading& r, std::string_view v) { return PictureOption(r, "--turntable", v); }},
    {"--turntable-axis", true, [](Reading& r, std::string_view v) { return PictureOption(r, "--turntable-axis", v); }},
    {"--fps", true, [](Reading& r, std::string_view v) { return PictureOption(r, "--fps", v); }},
    {"--capacity", true, ReadCapacity},
    {"--jobs", true,
     [](Reading& r, std::string_view v) -> Problem {
       const std::optional<int> jobs = WholeNumber(v);
       // Unlike --iterations this needs a lower bound too, because WholeNumber accepts 0.
       if (!jobs || *jobs < 1 || *jobs > kMostJobs)
         return Refusal("--jobs", v, "whole numbers from 1 to " + std::to_string(kMostJobs));
       r.options.jobs = *jobs;
       return std::nullopt;
     }},
    {"--quiet", false,
     [](Reading& r, std::string_view) -> Problem {
       r.options.quiet = true;
       return std::nullopt;
     }},
}};

// --help, -h and --version are whole words outside the table: each ends the
// reading where it stands, and written with '=' it is as unknown as any other.
std::optional<Action> ActionOfWord(std::string_view word) {
  // --help-all as the programs accept it; veltrix-gen has no options for testing to add.
  if (word == "--help" || word == "-h" || word == "--help-all") return Action::kHelp;
  if (word == "--version") return Action::kVersion;
  // For any other word ParseArguments reports an unknown option.
  return std::nullopt;
}

// Only the action and the message are filled in; the options stay at their defaults, so a caller
// must look at the action before using them.
ParsedArguments Failure(std::string message) {
  ParsedArguments parsed;
  parsed.action = Action::kError;
  parsed.error = std::move(message);
  return parsed;
}

// A png turntable writes numbered files: its name must hold one frame number.
Problem CheckFrameFiles(const GenOptions& options) {
  if (options.format != MeshFormat::kPng || !options.picture.turntableFrames) return std::nullopt;
  // Tested before the pattern is read: - holds no percent sign, so Read would only complain of a
  // missing frame number and not say that standard output cannot take several files.
  if (options.outputPath == kStandardOutputName)
    return "-o -: the frames of a png turntable are numbered files; give -o FRAME-%04d.png, or the gif format";
  std::string problem;
  // Only the verdict is used here; WriteFrameFiles reads the pattern again when it writes. The
  // path may be dereferenced because CheckOutput returns before this call when there is none.
  if (!FramePattern::Read(*options.outputPath, problem)) return problem;
  return std::nullopt;
}

// The formats that --colours accepts. The refusal in CheckColours names them in its text, so the
// two lists must be kept alike.
bool CarriesColours(MeshFormat format) {
  return format == MeshFormat::kObj || format == MeshFormat::kPly || format == MeshFormat::k3mf ||
         format == MeshFormat::kGlb || format == MeshFormat::kPovMesh2;
}

// --colours needs a file of a format with colours; OBJ's materials go into a file of their own beside it.
Problem CheckColours(const Reading& reading) {
  const GenOptions& options = reading.options;
  const bool picture = options.format == MeshFormat::kPng || options.format == MeshFormat::kGif;
  // A seed needs a picture to be written or --colours: --seed 5 -o a.stl is refused, and so is
  // --seed 5 with --stats alone. When --colours is given, the tests below judge the rest.
  if (reading.seedGiven && !(options.outputPath && picture) && !options.colours)
    return "--seed applies to the png and gif formats and to --colours";
  if (!options.colours) return std::nullopt;
  // From here on the output path holds a value, which the lines below rely on when they
  // dereference it.
  if (!options.outputPath) return "--colours applies to a file written: give -o FILE";
  if (!CarriesColours(options.format)) {
    // The result is dereferenced without a test for the end, so each format that can get here
    // needs its row in kFormats.
    const auto entry = std::find_if(kFormats.begin(), kFormats.end(),
                                    [&](const FormatEntry& e) { return e.format == options.format; });
    return std::string("--colours: the ") + entry->name +
           " format carries no face colours; accepted formats are obj, ply, 3mf, glb, pov-mesh2" +
           (picture ? " (a picture takes --mode)" : "");
  }
  // The tests that follow concern the separate material file, which only OBJ has.
  if (options.format != MeshFormat::kObj) return std::nullopt;
  if (*options.outputPath == "-")
    return "--colours with obj writes the materials to a file beside the OBJ file, which -o - does not have";
  if (meshfile::MaterialPathBeside(*options.outputPath) == *options.outputPath)
    return "-o " + Quoted(*options.outputPath) + ": with --colours the material file would be the OBJ file itself";
  return std::nullopt;
}

// --rest turns the mesh itself, so it needs a mesh format in its tools' axes and a start figure with a base.
Problem CheckRest(const GenOptions& options) {
  if (!options.restOnBase) return std::nullopt;
  const bool mesh = options.format != MeshFormat::kPov && options.format != MeshFormat::kPng &&
                    options.format != MeshFormat::kGif && options.format != MeshFormat::kPovMesh2;
  // With --stats alone there is no file and the format says nothing, so --rest passes this test
  // and is judged by the axes and the shape only.
  if (options.outputPath && !mesh) return "--rest applies to the mesh formats only (obj, stl, ply, 3mf, glb)";
  // By this point CheckOutput has refused stored axes for 3MF and glb, so this is reached for obj,
  // stl, ply or --stats alone.
  if (options.axes == Axes::kStored) return "--rest base turns the figure, which --axes stored keeps as stored";
  // The shape is compared by its number, so renumbering the start figures would mean changing this
  // test and the text below it.
  if (options.figure.shape != 2)
    return std::string("--rest base: the start figure \"") + ShapeName(options.figure.shape) +
           "\" has no closed base; only the Pyramid (--shape 2) stands on one";
  return std::nullopt;
}

// The face colours are those the program's screen draws from its own tables.
Problem CheckCapacity(const GenOptions& options) {
  if (!options.figure.capacity) return std::nullopt;
  if (options.colours) return "--colours takes the colours the program's screen draws, so not with --capacity";
  return std::nullopt;
}

// After every option is read: an output is needed, and its format must be known.
Problem CheckOutput(Reading& reading) {
  GenOptions& options = reading.options;
  if (!options.outputPath && !options.stats) return "nothing to do: give -o FILE, --stats or both";
  // An output path that is not set compares unequal to the text, so --stats alone passes.
  if (options.stats && options.outputPath == "-") return "-o - and --stats would both write to standard output";
  // Without an output path the format stays as it was, and it then says nothing about a file. That
  // is why the tests below ask for the path as well as the format.
  if (options.outputPath && !reading.formatGiven) {
    const std::optional<MeshFormat> format = FormatOfPath(*options.outputPath);
    if (!format)
      return "-o " + Quoted(*options.outputPath) +
             ": the format cannot be told from the extension; accepted extensions are .pov, .obj, "
             ".stl, .ply, .3mf, .glb, .png, .gif, or give --format " +
             kFormatChoices;
    // Written back into the options, so the tests below and the caller see the same format. This
    // must come before any test that looks at it.
    options.format = *format;
  }
  const bool picture = options.format == MeshFormat::kPng || options.format == MeshFormat::kGif;
  // The scene files keep the program's own coordinates; a picture is drawn as the screen is.
  const bool scene = options.format == MeshFormat::kPov || options.format == MeshFormat::kPovMesh2;
  // --size needs a file to be written: it is refused with --stats alone, where --axes and --rest
  // are allowed.
  if (options.size && (!options.outputPath || scene || picture)) {
    return "--size applies to the mesh formats only (obj, stl, ply, 3mf, glb)";
  }
  if (reading.axesGiven && options.outputPath && (scene || picture)) {
    return "--axes applies to the mesh formats only; the pov scene and the pictures keep the program's own axes";
  }
  // The format itself fixes its axes and its winding.
  const bool fixedAxes = options.format == MeshFormat::k3mf || options.format == MeshFormat::kGlb;
  // Only stored is refused here; --axes upright names what these two formats do anyway and passes.
  if (options.axes == Axes::kStored && options.outputPath && fixedAxes) {
    return "--axes stored applies to obj, stl and ply only; 3mf and glb are always written upright";
  }
  // The missing path is tested too, so --width with --stats alone is refused even if --format png
  // is given.
  if (options.pictureOptionGiven && (!options.outputPath || !picture)) {
    return "--width, --height, --mode, --samples, --turntable, --turntable-axis and --fps apply to the png and gif "
           "formats only";
  }
  // The checks run in turn and the first problem ends them, so the user gets one message at a
  // time. They need the format settled above.
  if (Problem problem = CheckColours(reading)) return problem;
  if (Problem problem = CheckRest(options)) return problem;
  if (Problem problem = CheckCapacity(options)) return problem;
  // Past this line there is a picture format and an output path; CheckFrameFiles depends on the
  // path being there.
  if (!options.outputPath || !picture) return std::nullopt;
  if (Problem problem = CheckPictureFormat(options.picture, options.format == MeshFormat::kGif)) return problem;
  return CheckFrameFiles(options);
}

}  // namespace

// Reads the arguments in turn and stops at the first refusal or at a word such as --help, so what
// follows that point is not looked at. Only when all of them have been read does CheckOutput judge
// the options together.
ParsedArguments ParseArguments(const std::vector<std::string>& arguments) {
  Reading reading;
  // The default factor 1, set before the loop so that a --factor on the command line replaces it.
  reading.options.figure.triangleFactor = StoreReal(Constant(1.0));
  for (const auto& argument : arguments::ReadArguments(arguments, "-", std::span(kOptions))) {
    const std::string name(argument.name);
    switch (argument.kind) {
      case arguments::Kind::kOption:
        // The function has already stored its value in reading when it returns nullopt, so there
        // is nothing more to do for this option.
        if (Problem problem = argument.option->apply(reading, argument.value)) return Failure(*problem);
        break;
      case arguments::Kind::kUnknownOption:
        // These words are not in kOptions and therefore arrive as unknown options. The result
        // carries the action alone; options read before the word are dropped.
        if (const std::optional<Action> action = ActionOfWord(argument.text)) return ParsedArguments{*action, {}, {}};
        return Failure("unknown option " + Quoted(argument.text) + " (see --help)");
      case arguments::Kind::kPositional:
        return Failure("unexpected argument " + Quoted(argument.text) + " (see --help)");
      case arguments::Kind::kMissingValue: return Failure(name + " needs a value (see --help)");
      case arguments::Kind::kUnwantedValue: return Failure(name + " takes no value");
    }
  }
  // CheckOutput may still fill in the format from the extension, so it has to run before the
  // options are copied into the result.
  if (Problem problem = CheckOutput(reading)) return Failure(*problem);
  return ParsedArguments{Action::kRun, reading.options, {}};
}

namespace {

// One line per selection, "N NAME", under the option's own line; the first is the default.
std::string NumberedNames(std::uint16_t count, const char* (*nameOf)(std::uint16_t)) {
  std::string lines;
  for (std::uint16_t number = 1; number <= count; ++number) {
    // Lines up the numbers when the list reaches 10: 1 to 9 then get a blank in front, so that 9
    // stands above the 0 of 10. Shorter lists need none.
    const char* alignment = count >= 10 && number < 10 ? " " : "";
    lines += "                      " + std::string(alignment) + std::to_string(number) + " " + nameOf(number) +
             (number == 1 ? " (default)\n" : "\n");
  }
  return lines;
}

}  // namespace

// The names of shapes and types and the largest capacity come from the same sources that the
// options are checked against. The other ranges, such as 0 to 1000 iterations or 1 to 16384
// pixels, are plain text here and have to be changed by hand along with the checks.
std::string HelpText() {
  return "Usage: veltrix-gen [OPTION]... -o FILE\n"
         "       veltrix-gen [OPTION]... --stats [-o FILE]\n"
         "Builds a Veltrix fractal surface without the window and writes it to FILE.\n"
         "\n"
         "  --shape N|NAME      start figure by number or name (any case):\n" +
         NumberedNames(kShapeCount, ShapeName) + "  --type N|NAME       fractal type by number or name (any case):\n" +
         NumberedNames(kFractalTypeCount, FractalTypeName) +
         "  --factor F          triangle factor, the height of the raised pyramids (default 1)\n"
         "  --iterations N      iterations of the fractal type, 0 to 1000 (default 0)\n"
         "  --orient start|none start: turned to the program's start view, as its first\n"
         "                      display (default); none: as the start figure is built\n"
         "  --turn X,Y,Z        one more rotation after the iterations, in degrees about\n"
         "                      the x, y and z axes\n"
         "  --format pov|obj|stl|ply|3mf|glb|png|gif|pov-mesh2\n"
         "                      output format (default: from the extension of FILE);\n"
         "                      pov-mesh2: the surface as a POV-Ray mesh2 (no extension)\n"
         "  --weld              OBJ, PLY, glb, pov-mesh2: one vertex for points with\n"
         "                      identical coordinates (3MF is always welded)\n"
         "  --size MM           mesh formats: scale the surface uniformly so that its\n"
         "                      largest extent is MM (slicers read millimetres)\n"
         "  --axes upright|stored\n"
         "                      upright (default): right-handed, the screen's up as the\n"
         "                      format's up (+y OBJ, glb; +z STL, PLY, 3MF), faces outward;\n"
         "                      stored: the program's own coordinates and winding\n"
         "  --width W, --height H  PNG, GIF: the picture's size in pixels, 1 to 16384\n"
         "                      (default 640x350, the program's screen)\n"
         "  --mode filled|bordered|solid|transparent\n"
         "                      PNG, GIF: the display mode (default solid)\n"
         "  --seed N            PNG, GIF, --colours: the seed of the random colours, as\n"
         "                      the program's --seed gives them (default 0)\n"
         "  --colours MODE      obj, ply, 3mf, glb, pov-mesh2: each face in the colour\n"
         "                      that display mode (filled|bordered|solid|transparent or\n"
         "                      1 to 4) gives it in the first frame with --seed's\n"
         "                      colours; obj writes them to FILE.mtl beside it\n"
         "  --samples K         PNG: K x K samples a pixel, 1 to 8 (default 4)\n"
         "  --turntable N       GIF, or PNG files numbered from 0 by the %04d (%d, %0Nd) in\n"
         "                      FILE: N frames of one turn, 1 to 3600 (default 36)\n"
         "  --turntable-axis x|y|z\n"
         "                      the turntable's axis: y vertical (default), x across,\n"
         "                      z the line of sight\n"
         "  --fps F             GIF: F frames a second, 1 to 50 (default 25); a frame lasts\n"
         "                      100 / F centiseconds to the nearest\n"
         "  --rest base         mesh formats: the Pyramid turned to stand on its base, on\n"
         "                      the format's ground (z = 0, or y = 0 for OBJ and glb);\n"
         "                      the base must have stayed flat\n"
         "  --capacity N|unlimited\n"
         "                      mesh formats, pov scenes, pictures and --stats: tables\n"
         "                      of up to N triangles (unlimited: " +
         std::to_string(kDenseTriangleLimit) +
         "), every\n"
         "                      triangle divided at every iteration; one that would pass\n"
         "                      N, or the memory, is an error (default: the program's\n"
         "                      tables)\n"
         "  --jobs N            threads for the iterations, the sort, the writing and the\n"
         "                      pictures (default: one per core); the output is the same\n"
         "                      for every N\n"
         "  --quiet             no progress line on standard error\n"
         "  --stats             print counts, edges, bounding box, closedness, volume and\n"
         "                      whether the normals point outwards, of the file's numbers\n"
         "  -o FILE             the file to write; - for standard output (with --format)\n"
         "  --help, --version   this text (also --help-all); the version\n"
         "\n"
         "Exit status: 0 success, 1 the file or standard output could not be written,\n"
         "2 bad arguments.\n";
}

}  // namespace veltrix::gen
