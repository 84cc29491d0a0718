// The command line of veltrix-gen: what figure to build, how to turn it, and
// where and in which format to write it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gen/picture_request.h"
#include "numeric/real.h"

namespace veltrix::gen {

// kPovMesh2: the surface as a POV-Ray mesh2 under the scene file's names.
enum class MeshFormat { kPov, kObj, kStl, kPly, k3mf, kGlb, kPng, kGif, kPovMesh2 };
enum class Orientation { kStart, kNone };
// upright: right-handed, screen up as the format's up; stored: the coordinates as the program keeps them.
enum class Axes { kUpright, kStored };

// Degrees about x, y and z of the one further rotation after the iterations.
struct ExtraTurn {
  Real x{};
  Real y{};
  Real z{};
};

struct FigureRequest {
  std::uint16_t shape = 1;
  std::uint16_t fractalType = 1;
  Real triangleFactor{};
  int iterations = 0;
  Orientation orientation = Orientation::kStart;
  std::optional<ExtraTurn> turn;
  // The triangles veltrix-gen's own tables may grow to, every triangle divided
  // at every iteration; none: the program's tables and their refusals.
  std::optional<std::uint64_t> capacity;
};

struct GenOptions {
  FigureRequest figure;
  std::optional<std::string> outputPath;
  MeshFormat format = MeshFormat::kPov;
  bool weld = false;
  bool stats = false;
  // OBJ, STL, PLY: the surface scaled uniformly so that its largest extent
  // along x, y or z is this many units (millimetres to a slicer).
  std::optional<double> size;
  Axes axes = Axes::kUpright;
  // --rest base: the mesh turned to stand on the Pyramid's base, on the format's ground.
  bool restOnBase = false;
  // OBJ, PLY, 3MF, glb: the display mode whose colours the faces take, with
  // the random colours of picture.seed.
  std::optional<std::uint16_t> colours;
  // PNG and GIF: the picture's size, display mode, colours, samples, turntable.
  PictureRequest picture;
  bool pictureOptionGiven = false;
  // Threads for the iterations, the sort and the writing; 0: one per core. The bytes never depend on it.
  int jobs = 0;
  bool quiet = false;  // no progress line
};

inline constexpr double kLargestSize = 1e6;

// The point table is full after a handful of iterations, so more only repeat
// refused steps; the bound keeps a typo from running for minutes.
inline constexpr int kMostIterations = 1000;
inline constexpr int kMostJobs = 1024;

enum class Action { kRun, kHelp, kVersion, kError };

struct ParsedArguments {
  Action action = Action::kRun;
  GenOptions options;
  std::string error;  // for kError: names the argument and the accepted values
};

// The arguments after the program name.
ParsedArguments ParseArguments(const std::vector<std::string>& arguments);

std::string HelpText();

}  // namespace veltrix::gen
