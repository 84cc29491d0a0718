// The scene file export of the L key: the file name prompt with its overwrite
// question, the POV-Ray 1.0 file written straight from the tables, the report.
#include "export/scene_export.h"

#include <string_view>
#include <vector>

#include "export/file_error.h"
#include "export/scene_text.h"
#include "options/field_input.h"
#include "state/program.h"

namespace veltrix {

namespace {

constexpr std::size_t kLongestName = 80;
constexpr int kIoInvalidFunction = 1;

// The file under way, so that the error screen can close it.
struct ExportContext {
  explicit ExportContext(Program& exporting) : program(exporting) {}
  Program& program;
  platform::TextFile file;
};

enum class Outcome { kName, kCancelled, kErrorShown };

struct FileNameAnswer {
  Outcome outcome;
  std::string name;
};

// Every point's corner line, each written once: a point is a corner of
// several triangles (nearly four on average in the largest surfaces), and its
// line depends on the point alone.
class CornerLines {
 public:
  static constexpr std::size_t kSlackBytes = 256;

  explicit CornerLines(const MeshStore& store) : store_(store) {
    const std::size_t count = std::size_t{store.lastPoint} + 1;
    starts_.reserve(count + 1);
    for (std::size_t i = 0; i < count; ++i) {
      starts_.push_back(text_.size());
      AppendCorner(text_, store.points[i]);
      // The numbers have one width (but for rare wide exponents): room for
      // every line at once, so that the text is not moved as it grows.
      if (i == 0) text_.reserve(count * text_.size() + kSlackBytes);
    }
    starts_.push_back(text_.size());
  }

  // Valid until the next call; a corner beyond the last point is written when asked for.
  std::string_view Line(std::uint16_t index) {
    if (std::size_t{index} + 1 >= starts_.size()) {
      beyond_.clear();
      AppendCorner(beyond_, store_.points[index]);
      return beyond_;
    }
    return std::string_view(text_).substr(starts_[index], starts_[std::size_t{index} + 1] - starts_[index]);
  }

 private:
  const MeshStore& store_;
  std::string text_;
  std::vector<std::size_t> starts_;
  std::string beyond_;
};

// All the triangles as one text, handed to the file in one write.
void WriteTriangles(platform::TextFile& file, const MeshStore& store) {
  CornerLines corners(store);
  const std::size_t count = TriangleCount(store);
  std::string text;
  text.reserve(count * (kTriangleStart.size() + kTriangleEnd.size() + 3 * corners.Line(0).size()) +
               CornerLines::kSlackBytes);
  AppendTriangles(text, store, 0, count - 1, corners);
  file.Write(text);
}

// The codes the run time gives for a file that is simply not there.
bool MeansNoFile(int code) { return code == kIoInvalidFunction || code == platform::kIoFileNotFound; }

// 0: the file exists; 1 or 2: it does not; anything else stops the export.
int ExistenceCode(platform::TextFile& file, const std::string& name) {
  file.Assign(name);
  file.Reset();
  const int code = file.IOResult();
  if (code == platform::kIoOk) {
    file.Close();
    file.IOResult();
  }
  return code;
}

std::string PromptForName(platform::Pc& pc, const std::string& defaultName) {
  pc.console.GotoXY(1, 4);
  pc.console.ClrEol();
  pc.console.Write("Filename? ");
  return EditText(pc, defaultName).substr(0, kLongestName);
}

std::uint8_t AskOverwrite(platform::Pc& pc, const std::string& name) {
  pc.console.GotoXY(1, 9);
  pc.console.Write("The file '" + name + "' exists. Overwrite it? (y/n) ");
  const std::uint8_t answer = EditLetter(pc, 'N');
  pc.console.GotoXY(1, 9);
  pc.console.ClrEol();
  return answer;
}

// Kept: every round offers the same default, not the name typed last.
FileNameAnswer AskFileName(ExportContext& context, const std::string& defaultName) {
  const std::string offered = defaultName.substr(0, kLongestName);
  platform::Pc& pc = context.program.pc;
  while (true) {
    const std::string name = PromptForName(pc, offered);
    const int code = ExistenceCode(context.file, name);
    if (MeansNoFile(code)) return {Outcome::kName, name};
    if (code != platform::kIoOk) {
      ShowFileError(context.program, context.file, code, name);
      return {Outcome::kErrorShown, name};
    }
    const std::uint8_t answer = AskOverwrite(pc, name);
    if (answer == 'Y') return {Outcome::kName, name};
    if (answer == platform::kEscCode) return {Outcome::kCancelled, name};
  }
}

// False when the error screen was shown, which has returned to the figure itself.
bool WriteAndReport(ExportContext& context, const std::string& name) {
  platform::Console& console = context.program.pc.console;
  console.WriteLn();
  console.WriteLn();
  console.WriteLn();
  console.WriteLn("Writing to file . . . ");
  context.file.Assign(name);
  context.file.Rewrite();
  WriteSceneFile(context.file, context.program.surface.store);
  context.file.Close();
  const int code = context.file.IOResult();
  // Kept: 1 and 2 after the close are not reported, as at the existence test.
  if (code != platform::kIoOk && !MeansNoFile(code)) {
    ShowFileError(context.program, context.file, code, name);
    return false;
  }
  platform::ReportSceneWritten(context.program.pc.scenes, name);
  console.WriteLn("Done!");
  return true;
}

}  // namespace

void WriteSceneFile(platform::TextFile& file, const MeshStore& store) {
  file.Write(SceneOpening(CornerBox(store)));
  WriteTriangles(file, store);
  file.Write(kSceneClosing);
}

void ExportScene(Program& program) {
  ExportContext context{program};
  program.pc.console.TextMode(3);
  program.pc.console.WriteLn("Write data points to a file");
  program.pc.console.WriteLn();
  const FileNameAnswer answer = AskFileName(context, kDefaultSceneName);
  if (answer.outcome == Outcome::kErrorShown) return;
  if (answer.outcome == Outcome::kName && !WriteAndReport(context, answer.name)) return;
  ReturnFromFileScreen(program);
}

}  // namespace veltrix
