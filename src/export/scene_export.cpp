// The scene file export of the L key: the file name prompt with its overwrite
// question, the POV-Ray 1.0 file written straight from the tables, the report.
#include "export/scene_export.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "export/file_error.h"
#include "numeric/decimal_text.h"
#include "options/field_input.h"
#include "state/program.h"

namespace veltrix {

namespace {

constexpr std::size_t kLongestName = 80;
constexpr int kIoInvalidFunction = 1;
constexpr std::string_view kLineEnd = "\r\n";

// Kept: byte for byte ("Zmax", padding, CR LF), a fixed format; scenes/render.pov reads its names.
constexpr std::string_view kHeader =
    "/*Fractal Object exported from Veltrix by the Veltrix project*/\r\n"
    "/*The fractal is declared in POV (Persistence of Vision) 1.0 format            */\r\n"
    "\r\n";

constexpr std::string_view kExtentsComment =
    "/*These lines define the maximum and minimum values found in the fractal    */\r\n";

constexpr std::string_view kCameraComment =
    "/*Mid is simply the average of Max and Min. <XMid YMid ZMid> is a convenient*/\r\n"
    "/*spot to have the camera point at.                                         */\r\n"
    "/*ZLoc=ZMax + (Zmax - ZMin).  <XMid YMid ZLoc> is a convenient spot for     */\r\n"
    "/*the location of the camera.                                               */\r\n";

constexpr std::string_view kUnionStart = "#declare fractal = \r\nunion {\r\n";
constexpr std::string_view kUnionEnd = "}\r\n";
constexpr std::string_view kTriangleStart = "  triangle {\r\n";
constexpr std::string_view kTriangleEnd = "  }\r\n";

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

struct Extents {
  Real xMax, yMax, zMax, xMin, yMin, zMin;
};

// Over the corners written only: a point no triangle uses does not count.
Extents CornerExtents(const MeshStore& store) {
  const MeshPoint& first = store.points[store.triangles[0].a];
  Extents e{first.x, first.y, first.z, first.x, first.y, first.z};
  for (std::uint32_t t = 0; t <= store.lastTriangle; ++t) {
    const MeshTriangle& triangle = store.triangles[t];
    for (std::uint16_t corner : {triangle.a, triangle.b, triangle.c}) {
      const MeshPoint& q = store.points[corner];
      if (q.x > e.xMax) e.xMax = q.x;
      if (q.y > e.yMax) e.yMax = q.y;
      if (q.z > e.zMax) e.zMax = q.z;
      if (q.x < e.xMin) e.xMin = q.x;
      if (q.y < e.yMin) e.yMin = q.y;
      if (q.z < e.zMin) e.zMin = q.z;
    }
  }
  return e;
}

void AppendDeclare(std::string& text, std::string_view name, Wide value) {
  text += "#declare ";
  text += name;
  text += " = ";
  AppendSceneNumber(text, value);
  text += kLineEnd;
}

// Lines 4 to 20. Kept: the mid points and ZLoc stay in the evaluation type, so
// the coprocessor build writes them unrounded to single precision.
void WriteExtents(platform::TextFile& file, const MeshStore& store) {
  const Extents e = CornerExtents(store);
  const Wide two = Constant(2.0);
  std::string text(kExtentsComment);
  AppendDeclare(text, "XMax", Widen(e.xMax));
  AppendDeclare(text, "YMax", Widen(e.yMax));
  AppendDeclare(text, "ZMax", Widen(e.zMax));
  AppendDeclare(text, "XMin", Widen(e.xMin));
  AppendDeclare(text, "YMin", Widen(e.yMin));
  AppendDeclare(text, "ZMin", Widen(e.zMin));
  text += kLineEnd;
  text += kCameraComment;
  AppendDeclare(text, "XMid", (Widen(e.xMax) + Widen(e.xMin)) / two);
  AppendDeclare(text, "YMid", (Widen(e.yMax) + Widen(e.yMin)) / two);
  AppendDeclare(text, "ZMid", (Widen(e.zMax) + Widen(e.zMin)) / two);
  AppendDeclare(text, "ZLoc", two * Widen(e.zMax) - Widen(e.zMin));
  text += kLineEnd;
  file.Write(text);
}

char* CopyInto(char* cursor, std::string_view piece) {
  std::memcpy(cursor, piece.data(), piece.size());
  return cursor + piece.size();
}

// Composed in place and appended once.
void AppendCorner(std::string& text, const MeshPoint& point) {
  constexpr std::string_view kStart = "    <";
  char line[kStart.size() + 3 * (kSceneNumberRoom + 1) + kLineEnd.size()];
  char* end = WriteSceneVector(CopyInto(line, kStart), point.x, point.y, point.z);
  *end++ = '>';
  end = CopyInto(end, kLineEnd);
  text.append(line, end);
}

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

// All the triangles as one text, each corner line copied once into place,
// and handed to the file in one write.
void WriteTriangles(platform::TextFile& file, const MeshStore& store) {
  CornerLines corners(store);
  std::size_t size = 0;
  for (std::uint32_t t = 0; t <= store.lastTriangle; ++t) {
    const MeshTriangle& triangle = store.triangles[t];
    size += kTriangleStart.size() + kTriangleEnd.size();
    for (std::uint16_t corner : {triangle.a, triangle.b, triangle.c}) size += corners.Line(corner).size();
  }
  std::string text(size, '\0');
  char* cursor = text.data();
  for (std::uint32_t t = 0; t <= store.lastTriangle; ++t) {
    const MeshTriangle& triangle = store.triangles[t];
    cursor = CopyInto(cursor, kTriangleStart);
    for (std::uint16_t corner : {triangle.a, triangle.b, triangle.c}) cursor = CopyInto(cursor, corners.Line(corner));
    cursor = CopyInto(cursor, kTriangleEnd);
  }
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
  file.Write(kHeader);
  WriteExtents(file, store);
  file.Write(kUnionStart);
  WriteTriangles(file, store);
  file.Write(kUnionEnd);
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
