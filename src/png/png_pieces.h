// PNG files of 8-bit RGB assembled from bands of rows deflated apart, so that
// threads can compress a picture's bands at once and still give one file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace veltrix::png {

// The compression level of the pieces: zlib's own default, which on the
// figure's flat colours gives smaller files than a faster level at about
// twice the time, a time the threads share.
inline constexpr int kPieceLevel = 6;

// Rows already filtered (each begins with its filter type), deflated as one
// piece of the picture's stream.
struct DeflatedRows {
  std::string bytes;       // raw deflate, ending byte-aligned; the last piece ends the stream
  std::uint32_t adler;     // the Adler-32 of the rows
  std::size_t rowsLength;  // the bytes of the rows
};

// The rows as a piece: a piece that is not the last ends in a sync flush, so
// the next one can follow it in the same stream.
DeflatedRows DeflateRows(const std::uint8_t* rows, std::size_t length, bool last);

// The file's bytes from its pieces, top band first. Throws std::runtime_error
// when zlib refuses.
std::string PngBytesOfPieces(int width, int height, const std::vector<DeflatedRows>& pieces);

}  // namespace veltrix::png
