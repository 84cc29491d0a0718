// Shared pieces of the veltrix-gen tests: a scratch directory, whole-file
// reads, figure requests, dense builds and little-endian field readers for the binary formats.
#pragma once

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "gen/dense_figure.h"
#include "gen/figure.h"
#include "gen/gen_options.h"
#include "gen/gen_program.h"
#include "gen/progress_line.h"
#include "mesh/surface.h"

namespace veltrix::gen::testing_support {

// Owns one directory for its lifetime: the constructor creates it under a unique name and the
// destructor deletes it with all its contents. Files must be read back before the object goes out
// of scope.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    // A writable array, not a pointer to a literal, because mkdtemp replaces the X characters in
    // place.
    char pattern[] = "/tmp/veltrix-gen-test-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~ScratchDirectory() { std::filesystem::remove_all(path_); }
  // A copy would name the same directory, and the first destructor to run would delete it under
  // the other object.
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  // Counts direct entries only, without descending into subdirectories; the empty braces make the
  // end iterator.
  std::size_t EntryCount() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path_), {}));
  }

 private:
  std::filesystem::path path_;
};

// A PNG file's pixels as 8-bit RGB, read by libpng; nothing when it cannot
// be read or is not of width x height.
inline std::optional<std::vector<std::uint8_t>> DecodedRgb(const std::string& file, int width, int height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return std::nullopt;
  if (static_cast<int>(image.width) != width || static_cast<int>(image.height) != height) {
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return std::nullopt;
  return rgb;
}

// Binary mode and the stream buffer iterators keep every byte, whitespace included. A file that
// cannot be opened yields an empty string, so callers must check for that where it matters.
inline std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The file veltrix-gen writes as `name` in the scratch directory with these
// arguments and -o; a run that fails is a test failure.
inline std::string Written(const ScratchDirectory& scratch, const std::string& name,
                           std::vector<std::string> arguments) {
  arguments.insert(arguments.end(), {"-o", scratch.File(name)});
  std::ostringstream out, errors;
  EXPECT_EQ(RunGen(arguments, out, errors), kExitSuccess) << errors.str();
  return ReadBytes(scratch.File(name));
}

// Fields not set here keep the defaults of FigureRequest; tests change others, such as turn, on
// the returned copy.
inline FigureRequest Request(std::uint16_t shape, std::uint16_t type, int iterations,
                             Orientation orientation = Orientation::kStart) {
  FigureRequest request;
  request.shape = shape;
  request.fractalType = type;
  request.triangleFactor = StoreReal(Constant(1.0));
  request.iterations = iterations;
  request.orientation = orientation;
  return request;
}

// How often `piece` occurs in `text`, overlapping ones counted.
inline std::size_t Occurrences(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

// The figure of `request` on growable tables, without a progress line; the
// problem that stopped it, if any.
inline std::optional<std::string> BuildDense(const FigureRequest& request, DenseStore& dense, int jobs = 1,
                                             DenseLimits limits = {}) {
  Figure figure;
  std::ostringstream errors;
  ProgressLine progress(errors, false);
  return BuildDenseFigure(figure, request, limits, jobs, progress, dense);
}

// Whether the program's tables would hold the dense build whole.
inline bool ProgramHadRoom(const DenseStore& dense) {
  return dense.points.size() <= kPointCapacity && dense.triangles.size() <= kTriangleCapacity;
}

// Every type and start figure in both orientations (the one without the
// start's turn at `unturnedFactor`, every third type turned), iteration after
// iteration while the program's tables would hold it: body(request, dense,
// program, iterations) with the dense build on `jobs` threads and the
// program's own figure. Returns how many figures it gave.
template <typename Body>
int ForEachFigureTheTablesHold(double unturnedFactor, int jobs, Body body) {
  const ExtraTurn turn{StoreReal(Constant(10.0)), StoreReal(Constant(20.0)), StoreReal(Constant(30.0))};
  int figures = 0;
  for (std::uint16_t type = 1; type <= kFractalTypeCount; ++type) {
    for (std::uint16_t shape = 1; shape <= kShapeCount; ++shape) {
      for (const Orientation orientation : {Orientation::kStart, Orientation::kNone}) {
        for (int iterations = 0;; ++iterations) {
          FigureRequest request = Request(shape, type, iterations, orientation);
          request.triangleFactor = StoreReal(Constant(orientation == Orientation::kStart ? 1.0 : unturnedFactor));
          if (type % 3 == 0) request.turn = turn;
          DenseStore dense;
          if (const std::optional<std::string> problem = BuildDense(request, dense, jobs)) {
            ADD_FAILURE() << "type " << type << " shape " << shape << ": " << *problem;
            return figures;
          }
          if (!ProgramHadRoom(dense)) break;
          Figure program;
          BuildFigure(program, request);
          body(request, dense, program, iterations);
          ++figures;
        }
      }
    }
  }
  return figures;
}

// Starts at the highest byte and shifts, so the result does not depend on the byte order of the
// host: 78 56 34 12 in hex gives 0x12345678. The cast prevents sign extension of bytes from 0x80
// up, and at() throws when the string is too short.
inline std::uint32_t Uint32At(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int byte = 3; byte >= 0; --byte) value = value << 8 | static_cast<unsigned char>(bytes.at(at + byte));
  return value;
}

inline std::uint16_t Uint16At(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes.at(at)) |
                                    static_cast<unsigned char>(bytes.at(at + 1)) << 8);
}

inline double Float32At(const std::string& bytes, std::size_t at) {
  // Copies the bit pattern, not the number, into a float; the widening to double on return is
  // exact, so callers may compare with ==.
  const std::uint32_t bits = Uint32At(bytes, at);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace veltrix::gen::testing_support
