// The scene file checker itself: a one-triangle file written by hand after the
// layout passes, and each kind of damage is found and named.
#include <gtest/gtest.h>

#include <string>

#include "numeric/real.h"
#include "scene_file_check.h"

namespace veltrix::hardening {
namespace {

// N(v) of the build from a short mantissa such as "1.5" and a decimal exponent.
std::string Number(char sign, const std::string& mantissa, int exponent) {
  // The digit counts are written out again instead of shared with the checker, so a change of the
  // number format has to be made in both places.
  const std::size_t digits = kSoftwareReal ? 10 : 14;
  const std::size_t width = kSoftwareReal ? 2 : 4;
  std::string text(1, sign);
  // The mantissa must bring its point and fit in digits + 2 characters, otherwise the subtraction
  // wraps. "1.5" with 10 digits gets 12 - 3 = 9 zeros and becomes "1.5000000000".
  text += mantissa + std::string(digits + 2 - mantissa.size(), '0');
  std::string power = std::to_string(exponent < 0 ? -exponent : exponent);
  // Pads on the left: exponent -1 gives "01" or "0001", and its sign goes into "E-".
  power.insert(0, width - power.size(), '0');
  return text + (exponent < 0 ? "E-" : "E+") + power;
}

std::string Corner(const std::string& x, const std::string& y, const std::string& z) {
  return "    <" + x + " " + y + " " + z + ">";
}

// Corners (1.5, -0.25, 0), (0, 1, 0) and (0, 0, 1), lines joined by CR LF.
std::string OneTriangleFile() {
  const std::string zero = Number(' ', "0.", 0);
  const std::string one = Number(' ', "1.", 0);
  const std::vector<std::string> lines = {
      "/*Fractal Object exported from Veltrix by the hardening test*/",
      "/*The fractal is declared in POV (Persistence of Vision) 1.0 format            */",
      "",
      "/*These lines define the maximum and minimum values found in the fractal    */",
      "#declare XMax = " + Number(' ', "1.5", 0),
      "#declare YMax = " + one,
      "#declare ZMax = " + one,
      "#declare XMin = " + zero,
      "#declare YMin = " + Number('-', "2.5", -1),
      "#declare ZMin = " + zero,
      "",
      "/*Mid is simply the average of Max and Min. <XMid YMid ZMid> is a convenient*/",
      "/*spot to have the camera point at.                                         */",
      "/*ZLoc=ZMax + (Zmax - ZMin).  <XMid YMid ZLoc> is a convenient spot for     */",
      "/*the location of the camera.                                               */",
      "#declare XMid = " + Number(' ', "7.5", -1),
      "#declare YMid = " + Number(' ', "3.75", -1),
      "#declare ZMid = " + Number(' ', "5.", -1),
      "#declare ZLoc = " + Number(' ', "2.", 0),
      "",
      "#declare fractal = ",
      "union {",
      "  triangle {",
      Corner(Number(' ', "1.5", 0), Number('-', "2.5", -1), zero),
      Corner(zero, one, zero),
      Corner(zero, zero, one),
      "  }",
      "}",
  };
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Changes the first occurrence only and works on a copy. A pattern that is not in the text makes
// replace throw std::out_of_range, so a mistyped case cannot pass as an undamaged file.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

TEST(SceneFileCheck, AcceptsAFileLaidOutAsTheExportWritesIt) {
  const SceneFileCheck check = CheckSceneFile(OneTriangleFile());
  EXPECT_TRUE(check.wellFormed) << check.problem;
  EXPECT_EQ(check.triangles, 1u);
}

struct DamageCase {
  const char* name;
  std::string text;
  const char* problem;  // a part of the message
};

// GoogleTest finds this overload by its name and prints the case name for the parameter.
void PrintTo(const DamageCase& damage, std::ostream* os) { *os << damage.name; }

class SceneFileDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(SceneFileDamage, IsFoundAndNamed) {
  const SceneFileCheck check = CheckSceneFile(GetParam().text);
  EXPECT_FALSE(check.wellFormed);
  EXPECT_NE(check.problem.find(GetParam().problem), std::string::npos) << check.problem;
}

// Defined ahead of the suite because its cases are cut from these two strings.
const std::string kFile = OneTriangleFile();
const std::string kZero = Number(' ', "0.", 0);

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileDamage,
    testing::Values(
        DamageCase{"LineFeedAlone", Replaced(kFile, "union {\r\n", "union {\n"), "line 22: not ended by CR LF"},
        DamageCase{"ClosingBraceMissing", kFile.substr(0, kFile.size() - 3), "27 lines"},
        DamageCase{"TruncatedInATriangle", kFile.substr(0, kFile.find("  }\r\n")), "26 lines"},
        DamageCase{"NotANumber", Replaced(kFile, "    <" + kZero, "    <" + std::string(kZero.size() - 3, ' ') + "nan"),
                   "line 25: not a number field"},
        DamageCase{"WiderExponent", Replaced(kFile, "    <" + kZero, "    <" + kZero + "0"),
                   "line 25: not a corner line"},
        DamageCase{"ExtentNotTheCorners", Replaced(kFile, "XMax = " + Number(' ', "1.5", 0), "XMax = " + kZero),
                   "line 5: extent"},
        DamageCase{"CommentChanged", Replaced(kFile, "camera point at. ", "camera point at.!"), "line 13: expected"}),
    [](const testing::TestParamInfo<DamageCase>& test_case) { return test_case.param.name; });

}  // namespace
}  // namespace veltrix::hardening
