// Test-side references for scene files: the number format made from a value's
// exact decimal expansion, a small mesh held in vectors, and file reading.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "mesh/mesh_store.h"
#include "numeric/real.h"

namespace veltrix::testing {

inline constexpr int kMantissaDigits = kSoftwareReal ? 11 : 15;
inline constexpr int kExponentDigits = kSoftwareReal ? 2 : 4;
inline constexpr std::size_t kNumberWidth = kSoftwareReal ? 17 : 23;

inline long double Exact(Wide value) { return static_cast<long double>(value); }

// glibc prints every digit of a long double exactly, so 300 places hold the
// whole expansion of every value these tests use; rounding is then half up.
inline std::string ReferenceNumber(long double value) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.300Le", value < 0 ? -value : value);
  const std::string text(buffer);
  const std::size_t e = text.find('e');
  const std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
  int exponent = value == 0 ? 0 : std::atoi(text.c_str() + e + 1);
  std::string kept = digits.substr(0, kMantissaDigits);
  if (digits[kMantissaDigits] >= '5') {
    int i = kMantissaDigits - 1;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    if (i >= 0) {
      ++kept[i];
    } else {
      kept = "1" + kept.substr(0, kMantissaDigits - 1);
      ++exponent;
    }
  }
  std::string exponentText = std::to_string(exponent < 0 ? -exponent : exponent);
  exponentText.insert(0, kExponentDigits - exponentText.size(), '0');
  return std::string(value < 0 ? "-" : " ") + kept[0] + "." + kept.substr(1) + "E" + (exponent < 0 ? "-" : "+") +
         exponentText;
}

inline Real R(double value) { return StoreReal(WideFromDouble(value)); }

struct TestMesh {
  std::vector<MeshPoint> points;
  std::vector<MeshTriangle> triangles;

  std::uint16_t AddPoint(double x, double y, double z) {
    points.push_back({R(x), R(y), R(z), 1});
    return static_cast<std::uint16_t>(points.size() - 1);
  }
  void AddTriangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) { triangles.push_back({a, b, c, 0, 7}); }
  MeshStore Store() {
    MeshStore store;
    store.points = points.data();
    store.triangles = triangles.data();
    store.lastPoint = static_cast<std::uint16_t>(points.size() - 1);
    store.lastTriangle = static_cast<std::uint16_t>(triangles.size() - 1);
    return store;
  }
};

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lines without their CR LF; a line end of any other kind stays in the line.
inline std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start != text.size()) lines.push_back(text.substr(start));  // text after the last CR LF
  return lines;
}

}  // namespace veltrix::testing
