// The scene file checker: the layout of the POV-Ray 1.0 file the L key writes,
// taken from the file's own lines, with the number width of the build.
#include "scene_file_check.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "numeric/real.h"

namespace veltrix::hardening {
namespace {

// The width is the sum of the parts: sign place, leading digit, point, 'E' and exponent sign make
// 5, so 5 + 10 + 2 = 17 or 5 + 14 + 4 = 23. IsNumberField cuts a field at places worked out from
// the digit counts, so the three constants have to change together.
constexpr std::size_t kNumberWidth = kSoftwareReal ? 17 : 23;
constexpr std::size_t kMantissaDigits = kSoftwareReal ? 10 : 14;
constexpr std::size_t kExponentDigits = kSoftwareReal ? 2 : 4;
constexpr std::size_t kHeaderLines = 22;
constexpr std::size_t kLinesPerTriangle = 5;

constexpr std::string_view kFirstLineStart = "/*Fractal Object exported from Veltrix by ";
// Fixed lines by their number (1-based); the extents lines are checked apart.
constexpr std::array<std::pair<std::size_t, std::string_view>, 10> kFixedLines{{
    {2, "/*The fractal is declared in POV (Persistence of Vision) 1.0 format            */"},
    {3, ""},
    {4, "/*These lines define the maximum and minimum values found in the fractal    */"},
    {11, ""},
    {12, "/*Mid is simply the average of Max and Min. <XMid YMid ZMid> is a convenient*/"},
    {13, "/*spot to have the camera point at.                                         */"},
    {14, "/*ZLoc=ZMax + (Zmax - ZMin).  <XMid YMid ZLoc> is a convenient spot for     */"},
    {15, "/*the location of the camera.                                               */"},
    {20, ""},
    {21, "#declare fractal = "},
}};
constexpr std::array<std::string_view, 6> kExtentNames{"XMax", "YMax", "ZMax", "XMin", "YMin", "ZMin"};
constexpr std::array<std::string_view, 4> kMidNames{"XMid", "YMid", "ZMid", "ZLoc"};

bool IsDigit(char character) { return character >= '0' && character <= '9'; }

// True for an empty text, so IsNumberField settles the lengths itself.
bool AllDigits(std::string_view text) {
  for (char character : text) {
    if (!IsDigit(character)) return false;
  }
  return true;
}

// Blank or '-', a digit, '.', the mantissa digits, 'E', a sign and the
// exponent digits; the leading digit is 0 only for the value 0.
bool IsNumberField(std::string_view field) {
  // Comes first because the fixed positions below rely on it; substr throws when its start lies
  // beyond the end of a short field.
  if (field.size() != kNumberWidth) return false;
  const std::string_view mantissa = field.substr(3, kMantissaDigits);
  const std::string_view exponent = field.substr(5 + kMantissaDigits);
  const bool shape = (field[0] == ' ' || field[0] == '-') && IsDigit(field[1]) && field[2] == '.' &&
                     AllDigits(mantissa) && field[3 + kMantissaDigits] == 'E' &&
                     (field[4 + kMantissaDigits] == '+' || field[4 + kMantissaDigits] == '-') &&
                     exponent.size() == kExponentDigits && AllDigits(exponent);
  // A leading digit other than 0 is settled by the shape alone. With a leading 0 only one spelling
  // passes, " 0.0000000000E+00" at width 17, so a negative zero or an unnormalised 0.5 is refused.
  if (!shape || field[1] != '0') return shape;
  return field == std::string(" 0.") + std::string(kMantissaDigits, '0') + "E+" + std::string(kExponentDigits, '0');
}

// The copy gives strtold the terminating null that a view lacks, and strtold skips the blank in
// the sign place. Four exponent digits can go past the range of a double, hence the wider type.
long double ValueOf(std::string_view field) { return std::strtold(std::string(field).c_str(), nullptr); }

// The lines are views into the text given to CheckSceneFile, so that text has to outlive the
// reader; the problem is a string of its own and can be handed out.
struct Reader {
  std::vector<std::string_view> lines;
  std::string problem;

  // Returns false in every case, so that a check can record its message and give up in one return
  // statement.
  bool Fail(std::size_t line, const std::string& what) {
    problem = "line " + std::to_string(line) + ": " + what;
    return false;
  }
  // Takes the 1-based number used in the messages and does no range check; CheckSceneFile compares
  // the line count with the layout before any check calls it.
  std::string_view Line(std::size_t number) const { return lines[number - 1]; }
};

bool SplitLines(std::string_view text, Reader& reader) {
  if (text.size() < 2 || text.substr(text.size() - 2) != "\r\n") return reader.Fail(0, "does not end in CR LF");
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line = text.substr(start, end - start);
    // The line still holds its CR here. The first CR must also be the last character, which
    // refuses a bare line feed as well as a stray CR inside the line.
    if (line.empty() || line.back() != '\r' || line.find('\r') != line.size() - 1) {
      return reader.Fail(reader.lines.size() + 1, "not ended by CR LF alone");
    }
    reader.lines.push_back(line.substr(0, line.size() - 1));
    start = end + 1;
  }
  return true;
}

bool CheckHeader(Reader& reader) {
  const std::string_view first = reader.Line(1);
  if (!first.starts_with(kFirstLineStart) || !first.ends_with("*/")) return reader.Fail(1, "first comment line");
  for (const auto& [number, text] : kFixedLines) {
    if (reader.Line(number) != text) return reader.Fail(number, "expected \"" + std::string(text) + "\"");
  }
  if (reader.Line(22) != "union {") return reader.Fail(22, "expected \"union {\"");
  return true;
}

// "#declare NAME = " and one number field.
bool CheckDeclaration(Reader& reader, std::size_t number, std::string_view name, std::string_view& field) {
  const std::string prefix = "#declare " + std::string(name) + " = ";
  const std::string_view line = reader.Line(number);
  if (!line.starts_with(prefix)) return reader.Fail(number, "expected " + prefix);
  // All that follows the prefix counts as the field, so a trailing blank or comment fails by its
  // width. A positive number shows two blanks after '=', one from the prefix and one in the sign
  // place.
  field = line.substr(prefix.size());
  if (!IsNumberField(field)) return reader.Fail(number, "not a number field: " + std::string(field));
  return true;
}

// "    <" x " " y " " z ">".
bool CheckCorner(Reader& reader, std::size_t number, std::array<std::string_view, 3>& fields) {
  const std::string_view line = reader.Line(number);
  // Four blanks and the two brackets make 6, the separators 2: 59 characters at width 17. The
  // length is tested first so that the indexing after it stays inside the line; the fields then
  // start at 5, 23 and 41.
  if (line.size() != 6 + 3 * kNumberWidth + 2 || !line.starts_with("    <") || line.back() != '>' ||
      line[5 + kNumberWidth] != ' ' || line[6 + 2 * kNumberWidth] != ' ') {
    return reader.Fail(number, "not a corner line: " + std::string(line));
  }
  for (std::size_t axis = 0; axis < 3; ++axis) {
    fields[axis] = line.substr(5 + axis * (kNumberWidth + 1), kNumberWidth);
    if (!IsNumberField(fields[axis])) return reader.Fail(number, "not a number field: " + std::string(fields[axis]));
  }
  return true;
}

// Keeps the fields as written instead of their values, so that CheckExtents can compare character
// by character without a rounding tolerance.
struct Extents {
  std::array<std::string_view, 3> maximum{};
  std::array<std::string_view, 3> minimum{};
  bool any = false;

  void Add(const std::array<std::string_view, 3>& corner) {
    for (std::size_t axis = 0; axis < 3; ++axis) {
      if (!any || ValueOf(corner[axis]) > ValueOf(maximum[axis])) maximum[axis] = corner[axis];
      if (!any || ValueOf(corner[axis]) < ValueOf(minimum[axis])) minimum[axis] = corner[axis];
    }
    // Set after the loop, so that the first corner fills all three axes. Set inside it, a first Y
    // of -2 would be compared with an empty field, which reads as 0, and would never become the
    // maximum.
    any = true;
  }
};

bool CheckTriangles(Reader& reader, Extents& extents) {
  // Stops before the last line, the closing brace: with 28 lines it visits 23 and ends at 28. The
  // count test in CheckSceneFile ensures that first + 4 exists.
  for (std::size_t first = kHeaderLines + 1; first < reader.lines.size(); first += kLinesPerTriangle) {
    if (reader.Line(first) != "  triangle {") return reader.Fail(first, "expected \"  triangle {\"");
    for (std::size_t corner = 1; corner <= 3; ++corner) {
      std::array<std::string_view, 3> fields{};
      if (!CheckCorner(reader, first + corner, fields)) return false;
      extents.Add(fields);
    }
    if (reader.Line(first + 4) != "  }") return reader.Fail(first + 4, "expected \"  }\"");
  }
  return true;
}

bool CheckExtents(Reader& reader, const Extents& extents) {
  for (std::size_t index = 0; index < kExtentNames.size(); ++index) {
    std::string_view field;
    if (!CheckDeclaration(reader, 5 + index, kExtentNames[index], field)) return false;
    const std::string_view expected = index < 3 ? extents.maximum[index] : extents.minimum[index - 3];
    if (field != expected) return reader.Fail(5 + index, "extent is not that of the corners: " + std::string(expected));
  }
  // These four lines are held to their name and number form; their values are not compared with
  // the extents.
  for (std::size_t index = 0; index < kMidNames.size(); ++index) {
    std::string_view field;
    if (!CheckDeclaration(reader, 16 + index, kMidNames[index], field)) return false;
  }
  return true;
}

}  // namespace

SceneFileCheck CheckSceneFile(std::string_view text) {
  Reader reader;
  SceneFileCheck check;
  if (!SplitLines(text, reader)) {
    check.problem = reader.problem;
    return check;
  }
  const std::size_t count = reader.lines.size();
  // The smallest count is 28, so a file without triangles is refused. Testing that first also
  // keeps the unsigned subtraction from wrapping.
  if (count < kHeaderLines + kLinesPerTriangle + 1 || (count - kHeaderLines - 1) % kLinesPerTriangle != 0) {
    check.problem = std::to_string(count) + " lines, not 23 + 5T";
    return check;
  }
  Extents extents;
  // The order matters: CheckExtents needs the corners that CheckTriangles collects, and evaluation
  // stops at the first failure.
  if (!CheckHeader(reader) || reader.lines.back() != "}" || !CheckTriangles(reader, extents) ||
      !CheckExtents(reader, extents)) {
    // The brace test is the one condition that records no message, so an empty problem means that
    // it failed.
    check.problem = reader.problem.empty() ? "line " + std::to_string(count) + ": expected \"}\"" : reader.problem;
    return check;
  }
  check.wellFormed = true;
  check.triangles = (count - kHeaderLines - 1) / kLinesPerTriangle;
  return check;
}

}  // namespace veltrix::hardening
