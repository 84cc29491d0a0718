// veltrix-gen: build the figure the arguments ask for, write it, report on it.
#include "gen/gen_program.h"

#include <optional>

#include "gen/figure.h"
#include "gen/gen_options.h"
#include "gen/indexed_mesh.h"
#include "gen/mesh_formats.h"
#include "gen/mesh_stats.h"
#include "gen/output_file.h"

namespace veltrix::gen {

namespace {

constexpr char kProgramName[] = "veltrix-gen";

std::optional<std::string> WriteOutput(const GenOptions& options, const MeshStore& store) {
  const std::string& path = *options.outputPath;
  switch (options.format) {
    case MeshFormat::kPov:
      return WriteSceneFileTo(path, store);
    case MeshFormat::kObj:
      return WriteFileReplacing(path, ObjText(MakeIndexedMesh(store, options.weld)));
    case MeshFormat::kStl:
      return WriteFileReplacing(path, StlBytes(MakeIndexedMesh(store, options.weld)));
    case MeshFormat::kPly:
      return WriteFileReplacing(path, PlyBytes(MakeIndexedMesh(store, options.weld)));
  }
  return std::nullopt;
}

int Generate(const GenOptions& options, std::ostream& out, std::ostream& errors) {
  Figure figure;
  BuildFigure(figure, options.figure);
  const MeshStore& store = figure.surface.store;
  if (options.outputPath) {
    if (const std::optional<std::string> reason = WriteOutput(options, store)) {
      errors << kProgramName << ": cannot write " << *options.outputPath << ": " << *reason << "\n";
      return kExitCannotWrite;
    }
  }
  if (options.stats) out << StatsText(ComputeStats(store));
  return kExitSuccess;
}

}  // namespace

int RunGen(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
  const ParsedArguments parsed = ParseArguments(arguments);
  switch (parsed.action) {
    case Action::kHelp:
      out << HelpText();
      return kExitSuccess;
    case Action::kVersion:
      out << kProgramName << " " << VELTRIX_GEN_VERSION << "\n";
      return kExitSuccess;
    case Action::kError:
      errors << kProgramName << ": " << parsed.error << "\n";
      return kExitBadArguments;
    case Action::kRun:
      break;
  }
  return Generate(parsed.options, out, errors);
}

}  // namespace veltrix::gen
