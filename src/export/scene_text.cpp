// The fixed lines of the scene file, its box and its corner lines.
#include "export/scene_text.h"

#include <cstring>

#include "numeric/decimal_text.h"

namespace veltrix {

namespace {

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

void AppendDeclare(std::string& text, std::string_view name, Wide value) {
  text += "#declare ";
  text += name;
  text += " = ";
  AppendSceneNumber(text, value);
  text += kLineEnd;
}

char* CopyInto(char* cursor, std::string_view piece) {
  std::memcpy(cursor, piece.data(), piece.size());
  return cursor + piece.size();
}

}  // namespace

// Kept: the mid points and ZLoc stay in the evaluation type, so the
// coprocessor build writes them unrounded to single precision.
std::string SceneOpening(const SceneBox& e) {
  const Wide two = Constant(2.0);
  std::string text(kHeader);
  text += kExtentsComment;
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
  text += kUnionStart;
  return text;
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

}  // namespace veltrix
