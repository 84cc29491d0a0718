// veltrix-gen: build the figure the arguments ask for, write it, report on it.
#include "gen/gen_program.h"

#include <unistd.h>

#include <new>
#include <optional>
#include <thread>

#include "gen/dense_figure.h"
#include "gen/dense_scene.h"
#include "gen/face_colours.h"
#include "gen/figure.h"
#include "gen/format_limits.h"
#include "gen/frame_files.h"
#include "gen/gen_options.h"
#include "gen/indexed_mesh.h"
#include "gen/mesh_stats.h"
#include "gen/output_file.h"
#include "gen/picture.h"
#include "gen/pov_mesh2.h"
#include "gen/progress_line.h"
#include "gen/rest_on_base.h"
#include "gen/written_mesh.h"
#include "meshfile/glb_format.h"
#include "meshfile/mesh_formats.h"
#include "meshfile/three_mf.h"

namespace veltrix::gen {

namespace {

constexpr char kProgramName[] = "veltrix-gen";

int Jobs(const GenOptions& options) {
  if (options.jobs > 0) return options.jobs;
  return std::max(1U, std::thread::hardware_concurrency());
}

// The mesh as the file holds it: on its base for --rest, then in the format's axes, size and place.
std::optional<std::string> MakeWrittenMesh(const GenOptions& options, const DenseStore& store, bool weld,
                                           IndexedMesh& mesh) {
  mesh = MakeIndexedMesh(store, weld, Jobs(options));
  if (options.restOnBase) TurnOntoBase(mesh, store);
  return PrepareMesh(mesh, options);
}

// A streamed format's file, once the mesh is within the format's limits.
std::optional<std::string> WriteStreamedMesh(const GenOptions& options, const IndexedMesh& mesh,
                                             const MeshColours* colours, ProgressLine& progress,
                                             const std::function<void(ByteStream&)>& write) {
  if (std::optional<std::string> problem = FormatLimitProblem(options.format, mesh, {}, colours)) return problem;
  return WriteStreamed(*options.outputPath, progress, Jobs(options), write);
}

// The package measured first: its length is checked, and its model's CRC
// written into the local header, before a byte of it is written.
std::optional<std::string> WriteThreeMfFile(const GenOptions& options, const IndexedMesh& mesh,
                                            const MeshColours* colours, ProgressLine& progress) {
  const meshfile::ThreeMfPlan plan = meshfile::PlanThreeMf(mesh, colours, Jobs(options));
  if (std::optional<std::string> problem = ArchiveLimitProblem(plan.packageBytes)) return problem;
  return WriteStreamed(*options.outputPath, progress, Jobs(options),
                       [&](ByteStream& out) { meshfile::WriteThreeMf(mesh, colours, plan, out); });
}

// The mesh in the colours of --colours. PLY and glb carry a colour a vertex, so
// their vertices are split by colour; OBJ's materials go first into their own file.
std::optional<std::string> WriteColouredMesh(const GenOptions& options, const IndexedMesh& mesh,
                                             const std::vector<ColourIndex>& faceColours, ProgressLine& progress) {
  const std::string& path = *options.outputPath;
  const MeshColours colours{faceColours, {}, ShadePalette()};
  switch (options.format) {
    case MeshFormat::kObj: {
      const std::string materialPath = meshfile::MaterialPathBeside(path);
      if (std::optional<std::string> problem = WriteFileReplacing(materialPath, MtlText(colours)))
        return materialPath + ": " + *problem;
      const std::string materialFile = materialPath.substr(materialPath.find_last_of('/') + 1);
      return WriteStreamedMesh(options, mesh, &colours, progress,
                               [&](ByteStream& out) { WriteObj(mesh, out, &colours, materialFile); });
    }
    case MeshFormat::k3mf: return WriteThreeMfFile(options, mesh, &colours, progress);
    case MeshFormat::kPly: {
      const ColouredMesh split = SplitByColour(mesh, colours);
      return WriteStreamedMesh(options, split.mesh, &split.colours, progress,
                               [&](ByteStream& out) { WritePly(split.mesh, out, &split.colours); });
    }
    case MeshFormat::kGlb: {
      const ColouredMesh split = SplitByColour(mesh, colours);
      return WriteStreamedMesh(options, split.mesh, &split.colours, progress,
                               [&](ByteStream& out) { WriteGlb(split.mesh, out, &split.colours); });
    }
    default: return "the format carries no colours";
  }
}

// The mesh formats, each streamed by its own writer once its limits are checked.
std::optional<std::string> WriteMesh(const GenOptions& options, const Figure& figure, const DenseStore& store,
                                     ProgressLine& progress) {
  IndexedMesh mesh;
  if (std::optional<std::string> problem = MakeWrittenMesh(options, store, Welds(options), mesh)) return problem;
  if (options.colours)
    return WriteColouredMesh(options, mesh, FaceColoursOf(figure, *options.colours, options.picture.seed), progress);
  switch (options.format) {
    case MeshFormat::kObj:
      return WriteStreamedMesh(options, mesh, nullptr, progress, [&](ByteStream& out) { WriteObj(mesh, out); });
    case MeshFormat::kStl:
      return WriteStreamedMesh(options, mesh, nullptr, progress, [&](ByteStream& out) { WriteStl(mesh, out); });
    case MeshFormat::kPly:
      return WriteStreamedMesh(options, mesh, nullptr, progress, [&](ByteStream& out) { WritePly(mesh, out); });
    case MeshFormat::kGlb:
      return WriteStreamedMesh(options, mesh, nullptr, progress, [&](ByteStream& out) { WriteGlb(mesh, out); });
    case MeshFormat::k3mf: return WriteThreeMfFile(options, mesh, nullptr, progress);
    case MeshFormat::kPov:
    case MeshFormat::kPng:
    case MeshFormat::kGif:
    case MeshFormat::kPovMesh2: break;
  }
  return std::nullopt;
}

// In the scene file's own coordinates, as the L key writes them: no turn into a tool's axes.
std::optional<std::string> WritePovMesh2File(const GenOptions& options, const Figure& figure, const DenseStore& store,
                                             ProgressLine& progress) {
  const IndexedMesh mesh = MakeIndexedMesh(store, options.weld, Jobs(options));
  if (!options.colours) {
    return WriteStreamedMesh(options, mesh, nullptr, progress, [&](ByteStream& out) { WritePovMesh2(mesh, out); });
  }
  const MeshColours colours{FaceColoursOf(figure, *options.colours, options.picture.seed), {}, ShadePalette()};
  return WriteStreamedMesh(options, mesh, &colours, progress,
                           [&](ByteStream& out) { WritePovMesh2(mesh, out, &colours); });
}

// A PNG picture, its turntable's numbered files or a GIF turntable of the figure on `store`.
template <typename Store>
std::optional<std::string> WritePicture(const GenOptions& options, ViewState& view, Store& store) {
  const std::string& path = *options.outputPath;
  PictureRequest picture = options.picture;
  picture.jobs = Jobs(options);
  if (options.format == MeshFormat::kGif) return WriteFileReplacing(path, TurntableBytes(view, store, picture));
  if (picture.turntableFrames) return WriteFrameFiles(path, view, store, picture);
  return WriteFileReplacing(path, PictureBytes(view, store, picture));
}

std::optional<std::string> WriteOutput(const GenOptions& options, Figure& figure, DenseStore& store,
                                       ProgressLine& progress) {
  const std::string& path = *options.outputPath;
  if (options.format == MeshFormat::kPov && options.figure.capacity) {
    return WriteStreamed(path, progress, Jobs(options), [&store](ByteStream& out) { WriteDenseScene(store, out); });
  }
  if (options.format == MeshFormat::kPov) return WriteSceneFileTo(path, figure.surface.store);
  if (options.format == MeshFormat::kPng || options.format == MeshFormat::kGif) {
    if (options.figure.capacity) return WritePicture(options, figure.view, store);
    return WritePicture(options, figure.view, figure.surface.store);
  }
  if (options.format == MeshFormat::kPovMesh2) return WritePovMesh2File(options, figure, store, progress);
  return WriteMesh(options, figure, store, progress);
}

// A memory limit reached while the file is made leaves the old file as it
// was: the safe writer drops its temporary as the stack unwinds.
std::optional<std::string> WriteOutputWithin(const GenOptions& options, Figure& figure, DenseStore& store,
                                             ProgressLine& progress) {
  try {
    return WriteOutput(options, figure, store, progress);
  } catch (const std::bad_alloc&) {
    return "the memory is used up; nothing written";
  }
}

// The report describes the file's numbers, so its mesh takes the file's axes,
// size and placement; it is made before the file, so a refusal writes nothing.
std::optional<std::string> StatsReport(const GenOptions& options, const DenseStore& store, std::string& report) {
  IndexedMesh welded;
  if (std::optional<std::string> problem = MakeWrittenMesh(options, store, true, welded)) return problem;
  report = StatsText(ComputeStats(store, welded));
  return std::nullopt;
}

// The figure on the program's tables, or with --capacity on growable ones;
// `store` is the surface the mesh formats and the report take.
std::optional<std::string> Build(const GenOptions& options, Figure& figure, ProgressLine& progress, DenseStore& store) {
  if (options.figure.capacity) {
    DenseLimits limits;
    limits.triangles = *options.figure.capacity;
    return BuildDenseFigure(figure, options.figure, limits, Jobs(options), progress, store);
  }
  BuildFigure(figure, options.figure);
  store = DenseCopyOf(figure.surface.store);
  return std::nullopt;
}

int Generate(const GenOptions& options, std::ostream& out, std::ostream& errors) {
  Figure figure;
  ProgressLine progress(errors, !options.quiet && isatty(STDERR_FILENO) == 1);
  DenseStore store;
  if (const std::optional<std::string> problem = Build(options, figure, progress, store)) {
    progress.Finish();
    errors << kProgramName << ": nothing written: " << *problem << "\n";
    return kExitCannotWrite;
  }
  if (options.restOnBase) {
    if (const std::optional<std::string> problem = CheckRestOnBase(options.figure.shape, store)) {
      progress.Finish();
      errors << kProgramName << ": " << *problem << "\n";
      return kExitBadArguments;
    }
  }
  // The report is of the figure as built, before a turntable turns it.
  std::string report;
  if (options.stats) {
    if (const std::optional<std::string> problem = StatsReport(options, store, report)) {
      progress.Finish();
      errors << kProgramName << ": --stats: " << *problem << "\n";
      return kExitCannotWrite;
    }
  }
  if (options.outputPath) {
    if (const std::optional<std::string> reason = WriteOutputWithin(options, figure, store, progress)) {
      progress.Finish();
      errors << kProgramName << ": cannot write " << *options.outputPath << ": " << *reason << "\n";
      return kExitCannotWrite;
    }
  }
  progress.Finish();
  out << report;
  return kExitSuccess;
}

// As the core utilities do: output that did not arrive is a failure.
int Reported(int exitCode, std::ostream& out, std::ostream& errors) {
  // A stream keeps its failed state, so this also catches an earlier write to out that went wrong,
  // not just the flush.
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
    // Nothing has gone to out on this path, so it skips the check in Reported and keeps the
    // bad-arguments code.
    case Action::kError: errors << kProgramName << ": " << parsed.error << "\n"; return kExitBadArguments;
    case Action::kRun: break;
  }
  return Reported(Generate(parsed.options, out, errors), out, errors);
}

}  // namespace veltrix::gen
