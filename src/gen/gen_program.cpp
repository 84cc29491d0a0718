// veltrix-gen: build the figure the arguments ask for, write it, report on it.
#include "gen/gen_program.h"

#include <optional>

#include "gen/face_colours.h"
#include "gen/figure.h"
#include "gen/frame_files.h"
#include "gen/gen_options.h"
#include "gen/glb_format.h"
#include "gen/indexed_mesh.h"
#include "gen/mesh_formats.h"
#include "gen/mesh_stats.h"
#include "gen/output_file.h"
#include "gen/picture.h"
#include "gen/pov_mesh2.h"
#include "gen/rest_on_base.h"
#include "gen/three_mf.h"
#include "gen/written_mesh.h"

namespace veltrix::gen {

namespace {

constexpr char kProgramName[] = "veltrix-gen";

// The mesh as the file holds it: on its base for --rest, then in the format's axes, size and place.
std::optional<std::string> MakeWrittenMesh(const GenOptions& options, const MeshStore& store, bool weld,
                                           IndexedMesh& mesh) {
  mesh = MakeIndexedMesh(store, weld);
  if (options.restOnBase) TurnOntoBase(mesh, store);
  return PrepareMesh(mesh, options);
}

// The mesh in the colours of --colours. PLY and glb carry a colour a vertex, so
// their vertices are split by colour; OBJ's materials go first into their own file.
std::optional<std::string> WriteColouredMesh(const GenOptions& options, const IndexedMesh& mesh,
                                             const std::vector<ColourIndex>& faceColours) {
  const std::string& path = *options.outputPath;
  const MeshColours colours{faceColours, {}};
  switch (options.format) {
    case MeshFormat::kObj: {
      const std::string materialPath = MaterialPathBeside(path);
      if (std::optional<std::string> problem = WriteFileReplacing(materialPath, MtlText(faceColours)))
        return materialPath + ": " + *problem;
      const std::string materialFile = materialPath.substr(materialPath.find_last_of('/') + 1);
      return WriteFileReplacing(path, ObjText(mesh, &colours, materialFile));
    }
    case MeshFormat::k3mf: return WriteFileReplacing(path, ThreeMfBytes(mesh, &colours));
    case MeshFormat::kPly: {
      const ColouredMesh split = SplitByColour(mesh, faceColours);
      return WriteFileReplacing(path, PlyBytes(split.mesh, &split.colours));
    }
    case MeshFormat::kGlb: {
      const ColouredMesh split = SplitByColour(mesh, faceColours);
      return WriteFileReplacing(path, GlbBytes(split.mesh, &split.colours));
    }
    default: return "the format carries no colours";
  }
}

// In the scene file's own coordinates, as the L key writes them: no turn into a tool's axes.
std::optional<std::string> WritePovMesh2(const GenOptions& options, const Figure& figure) {
  const IndexedMesh mesh = MakeIndexedMesh(figure.surface.store, options.weld);
  if (!options.colours) return WriteFileReplacing(*options.outputPath, PovMesh2Text(mesh));
  const MeshColours colours{FaceColoursOf(figure, *options.colours, options.picture.seed), {}};
  return WriteFileReplacing(*options.outputPath, PovMesh2Text(mesh, &colours));
}

std::optional<std::string> WriteOutput(const GenOptions& options, Figure& figure) {
  const std::string& path = *options.outputPath;
  const MeshStore& store = figure.surface.store;
  if (options.format == MeshFormat::kPov) return WriteSceneFileTo(path, store);
  if (options.format == MeshFormat::kPng && options.picture.turntableFrames)
    return WriteFrameFiles(path, figure, options.picture);
  if (options.format == MeshFormat::kPng) return WriteFileReplacing(path, PictureBytes(figure, options.picture));
  if (options.format == MeshFormat::kGif) return WriteFileReplacing(path, TurntableBytes(figure, options.picture));
  if (options.format == MeshFormat::kPovMesh2) return WritePovMesh2(options, figure);
  IndexedMesh mesh;
  if (std::optional<std::string> problem = MakeWrittenMesh(options, store, Welds(options), mesh)) return problem;
  if (options.colours)
    return WriteColouredMesh(options, mesh, FaceColoursOf(figure, *options.colours, options.picture.seed));
  switch (options.format) {
    case MeshFormat::kObj: return WriteFileReplacing(path, ObjText(mesh));
    case MeshFormat::kStl: return WriteFileReplacing(path, StlBytes(mesh));
    case MeshFormat::kPly: return WriteFileReplacing(path, PlyBytes(mesh));
    case MeshFormat::k3mf: return WriteFileReplacing(path, ThreeMfBytes(mesh));
    case MeshFormat::kGlb: return WriteFileReplacing(path, GlbBytes(mesh));
    case MeshFormat::kPov:
    case MeshFormat::kPng:
    case MeshFormat::kGif:
    case MeshFormat::kPovMesh2: break;
  }
  return std::nullopt;
}

// The report describes the file's numbers, so its mesh takes the file's axes,
// size and placement; it is made before the file, so a refusal writes nothing.
std::optional<std::string> StatsReport(const GenOptions& options, const MeshStore& store, std::string& report) {
  IndexedMesh welded;
  if (std::optional<std::string> problem = MakeWrittenMesh(options, store, true, welded)) return problem;
  report = StatsText(ComputeStats(store, welded));
  return std::nullopt;
}

int Generate(const GenOptions& options, std::ostream& out, std::ostream& errors) {
  Figure figure;
  BuildFigure(figure, options.figure);
  if (options.restOnBase) {
    if (const std::optional<std::string> problem = CheckRestOnBase(options.figure.shape, figure.surface.store)) {
      errors << kProgramName << ": " << *problem << "\n";
      return kExitBadArguments;
    }
  }
  // The report is of the figure as built, before a turntable turns it.
  std::string report;
  if (options.stats) {
    if (const std::optional<std::string> problem = StatsReport(options, figure.surface.store, report)) {
      errors << kProgramName << ": --stats: " << *problem << "\n";
      return kExitCannotWrite;
    }
  }
  if (options.outputPath) {
    if (const std::optional<std::string> reason = WriteOutput(options, figure)) {
      errors << kProgramName << ": cannot write " << *options.outputPath << ": " << *reason << "\n";
      return kExitCannotWrite;
    }
  }
  out << report;
  return kExitSuccess;
}

// As the core utilities do: output that did not arrive is a failure.
int Reported(int exitCode, std::ostream& out, std::ostream& errors) {
  if (out.flush()) return exitCode;
  errors << kProgramName << ": cannot write standard output\n";
  return kExitCannotWrite;
}

}  // namespace

int RunGen(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
  const ParsedArguments parsed = ParseArguments(arguments);
  switch (parsed.action) {
    case Action::kHelp: out << HelpText(); return Reported(kExitSuccess, out, errors);
    case Action::kVersion:
      // The label of the coprocessor build, whose numbers it writes.
      out << kProgramName << " 2.0mc (Veltrix " << VELTRIX_GEN_VERSION << ")\n";
      return Reported(kExitSuccess, out, errors);
    case Action::kError: errors << kProgramName << ": " << parsed.error << "\n"; return kExitBadArguments;
    case Action::kRun: break;
  }
  return Reported(Generate(parsed.options, out, errors), out, errors);
}

}  // namespace veltrix::gen
