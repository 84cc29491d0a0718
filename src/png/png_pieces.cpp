// The PNG container written directly: signature, IHDR, the zlib stream of the
// pieces in IDAT chunks, IEND, each chunk with its CRC-32.
#include "png/png_pieces.h"

#include <zlib.h>

#include <limits>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace veltrix::png {
namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
// Long enough that the chunks' own bytes do not count, short enough for any reader's buffer.
constexpr std::size_t kLongestIdat = std::size_t{1} << 20;
constexpr int kWindowBits = 15;
constexpr int kMemoryLevel = 8;

void AppendBigEndian(std::string& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void AppendChunk(std::string& file, std::string_view type, std::string_view data) {
  AppendBigEndian(file, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = file.size();
  file.append(type);
  file.append(data);
  const auto* checked = reinterpret_cast<const Bytef*>(file.data() + start);
  AppendBigEndian(
      file, static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), checked, static_cast<uInt>(file.size() - start))));
}

std::string HeaderData(int width, int height) {
  std::string data;
  AppendBigEndian(data, static_cast<std::uint32_t>(width));
  AppendBigEndian(data, static_cast<std::uint32_t>(height));
  // 8 bits a channel, colour type 2 (RGB), deflate, adaptive filters, no interlace.
  data.append(std::string_view("\x08\x02\x00\x00\x00", 5));
  return data;
}

// The zlib header of a 32 KiB window, its level field as zlib sets it for the pieces' level.
std::string ZlibHeader() {
  const unsigned method = 0x78;
  const unsigned levelField = kPieceLevel < 2 ? 0 : kPieceLevel < 6 ? 1 : kPieceLevel == 6 ? 2 : 3;
  unsigned flags = levelField << 6;
  flags += 31 - (method * 256 + flags) % 31;
  return {static_cast<char>(method), static_cast<char>(flags)};
}

[[noreturn]] void Refuse(const char* what) { throw std::runtime_error(std::string("cannot encode PNG: ") + what); }

class RawDeflater {
 public:
  RawDeflater() {
    if (deflateInit2(&stream_, kPieceLevel, Z_DEFLATED, -kWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
      Refuse("no memory for zlib");
  }
  RawDeflater(const RawDeflater&) = delete;
  RawDeflater& operator=(const RawDeflater&) = delete;
  ~RawDeflater() { deflateEnd(&stream_); }

  std::string Deflate(const std::uint8_t* data, std::size_t length, int flush) {
    // Room for the whole piece at once: the bound of a finished stream, and the flush's empty block.
    std::vector<Bytef> out(deflateBound(&stream_, static_cast<uLong>(length)) + 16);
    stream_.next_in = const_cast<Bytef*>(data);
    stream_.avail_in = static_cast<uInt>(length);
    std::size_t used = 0;
    for (;;) {
      stream_.next_out = out.data() + used;
      stream_.avail_out = static_cast<uInt>(out.size() - used);
      const int result = deflate(&stream_, flush);
      used = out.size() - stream_.avail_out;
      if (result == Z_STREAM_ERROR) Refuse("zlib refused the rows");
      if (stream_.avail_out > 0 && (flush != Z_FINISH || result == Z_STREAM_END)) break;
      out.resize(out.size() * 2);
    }
    return {reinterpret_cast<const char*>(out.data()), used};
  }

 private:
  z_stream stream_{};
};

}  // namespace

DeflatedRows DeflateRows(const std::uint8_t* rows, std::size_t length, bool last) {
  // zlib counts a call's input in 32 bits; a band's rows are far fewer.
  if (length > std::numeric_limits<uInt>::max()) Refuse("a piece of more than 4 GiB");
  RawDeflater deflater;
  DeflatedRows piece;
  piece.bytes = deflater.Deflate(rows, length, last ? Z_FINISH : Z_SYNC_FLUSH);
  piece.adler = static_cast<std::uint32_t>(adler32(adler32(0, nullptr, 0), rows, static_cast<uInt>(length)));
  piece.rowsLength = length;
  return piece;
}

std::string PngBytesOfPieces(int width, int height, const std::vector<DeflatedRows>& pieces) {
  std::string stream = ZlibHeader();
  uLong adler = adler32(0, nullptr, 0);
  for (const DeflatedRows& piece : pieces) {
    stream += piece.bytes;
    adler = adler32_combine(adler, piece.adler, static_cast<z_off_t>(piece.rowsLength));
  }
  AppendBigEndian(stream, static_cast<std::uint32_t>(adler));
  std::string file(kSignature);
  AppendChunk(file, "IHDR", HeaderData(width, height));
  for (std::size_t start = 0; start < stream.size(); start += kLongestIdat)
    AppendChunk(file, "IDAT", std::string_view(stream).substr(start, kLongestIdat));
  AppendChunk(file, "IEND", {});
  return file;
}

}  // namespace veltrix::png
