// Writing the local headers, the central directory and its end record of a
// ZIP archive whose entries are stored as they are.
#include "meshfile/zip_writer.h"

#include <array>

namespace veltrix::meshfile {

namespace {

constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr std::uint32_t kEndSignature = 0x06054B50;
constexpr std::uint16_t kVersionNeeded = 10;  // 1.0: stored entries, no other feature
constexpr std::uint16_t kVersionMadeBy = 20;
constexpr std::uint16_t kStored = 0;
// Years since 1980 from bit 9, the month from bit 5, the day below it. Month and day count from 1,
// so a plain 0 would not be a valid date.
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01
constexpr std::uint16_t kDosTime = 0;
// The fixed parts of the three records, without names; StoredZipLength relies on them, so they
// must agree with the appends below. The common fields make 26 bytes: with the signature 30 for a
// local header, and with the signature, the version made by and 14 more bytes 46 for a central
// one.
constexpr std::uint64_t kLocalHeaderBytes = 30;
constexpr std::uint64_t kCentralHeaderBytes = 46;
constexpr std::uint64_t kEndRecordBytes = 22;

// Each entry is what eight single-bit steps, low bit first, make of that byte value, so that the
// CRC needs one lookup per byte instead of eight steps.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t index = 0; index < table.size(); ++index) {
    std::uint32_t value = index;
    for (int bit = 0; bit < 8; ++bit) value = (value & 1) ? (value >> 1) ^ 0xEDB88320U : value >> 1;
    table[index] = value;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

void Append16(std::string& bytes, std::uint16_t value) {
  bytes += static_cast<char>(value & 0xFF);
  bytes += static_cast<char>(value >> 8);
}

// Low half first, so the local header's signature 0x04034B50 comes out as 50 4B 03 04, the "PK"
// that ZIP files start with.
void Append32(std::string& bytes, std::uint32_t value) {
  Append16(bytes, static_cast<std::uint16_t>(value & 0xFFFF));
  Append16(bytes, static_cast<std::uint16_t>(value >> 16));
}

// The fields that the local and the central header share, from the version needed on.
void AppendCommonFields(std::string& bytes, const std::string& name, ZipEntrySize size) {
  Append16(bytes, kVersionNeeded);
  Append16(bytes, 0);  // no flags
  Append16(bytes, kStored);
  Append16(bytes, kDosTime);
  Append16(bytes, kDosDate);
  Append32(bytes, size.crc);
  Append32(bytes, static_cast<std::uint32_t>(size.bytes));  // compressed
  Append32(bytes, static_cast<std::uint32_t>(size.bytes));
  Append16(bytes, static_cast<std::uint16_t>(name.size()));
  Append16(bytes, 0);  // no extra field
}

}  // namespace

std::uint32_t Crc32Continued(std::uint32_t crc, std::string_view bytes) {
  // Undoes the inversion that ended the previous call, so that the register carries on where it
  // stopped. A fresh start with crc 0 becomes all ones, and empty input gives back the crc
  // unchanged.
  crc ^= 0xFFFFFFFFU;
  for (const char byte : bytes) crc = kCrcTable[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFU;
}

std::uint32_t Crc32(std::string_view bytes) { return Crc32Continued(0, bytes); }

ZipEntrySize MeasureEntry(const EntryWriter& write, int jobs) {
  ZipEntrySize size;
  ByteStream stream(
      [&size](std::string_view block) {
        // The CRC depends on order, so the blocks must arrive in file order however many threads
        // format them. Nothing of a block is kept after it is counted.
        size.crc = Crc32Continued(size.crc, block);
        size.bytes += block.size();
        return 0;
      },
      jobs);
  write(stream);
  stream.Finish();
  return size;
}

std::uint64_t StoredZipLength(const std::vector<std::pair<std::string, std::uint64_t>>& entries) {
  std::uint64_t length = kEndRecordBytes;
  // A name is stored twice, in the local and in the central header. One entry "a" of 10 bytes
  // makes 22 + 30 + 46 + 2 + 10 = 110.
  for (const auto& [name, bytes] : entries) length += kLocalHeaderBytes + kCentralHeaderBytes + 2 * name.size() + bytes;
  return length;
}

void StoredZipWriter::AddLocalHeader(const std::string& name, ZipEntrySize size) {
  // The offset is taken before any of the header is appended, because the central directory must
  // point at the header's signature.
  written_.push_back({name, size, static_cast<std::uint32_t>(out_.Total())});
  std::string& bytes = out_.Buffer();
  Append32(bytes, kLocalHeaderSignature);
  AppendCommonFields(bytes, name, size);
  bytes += name;
}

void StoredZipWriter::Add(const std::string& name, std::string_view bytes) {
  AddLocalHeader(name, {Crc32(bytes), bytes.size()});
  out_.Buffer() += bytes;
  out_.Pass();
}

// `write` must produce exactly the bytes that were measured: the header with their CRC and length
// is made first and is not revised afterwards.
void StoredZipWriter::Add(const std::string& name, ZipEntrySize size, const EntryWriter& write) {
  AddLocalHeader(name, size);
  write(out_);
}

// Comes once, after the last Add: the directory repeats each entry's sizes and name from written_,
// with the offset of its local header, and readers find the entries through it.
void StoredZipWriter::Finish() {
  std::string& bytes = out_.Buffer();
  const std::uint32_t directoryOffset = static_cast<std::uint32_t>(out_.Total());
  for (const Written& entry : written_) {
    Append32(bytes, kCentralHeaderSignature);
    Append16(bytes, kVersionMadeBy);
    AppendCommonFields(bytes, entry.name, entry.size);
    Append16(bytes, 0);  // no comment
    Append16(bytes, 0);  // disk 0
    Append16(bytes, 0);  // internal attributes
    Append32(bytes, 0);  // external attributes
    Append32(bytes, entry.offset);
    bytes += entry.name;
  }
  // Measured before the end record's signature is appended, so that it covers the central headers
  // alone.
  const std::uint32_t directorySize = static_cast<std::uint32_t>(out_.Total()) - directoryOffset;
  Append32(bytes, kEndSignature);
  Append16(bytes, 0);  // this disk
  Append16(bytes, 0);  // the directory's disk
  // The entries on this disk and the entries in all, equal since the archive has one disk; both
  // fields are 16 bits wide.
  Append16(bytes, static_cast<std::uint16_t>(written_.size()));
  Append16(bytes, static_cast<std::uint16_t>(written_.size()));
  Append32(bytes, directorySize);
  Append32(bytes, directoryOffset);
  Append16(bytes, 0);  // no comment
}

std::string StoredZip(const std::vector<ZipEntry>& entries) {
  return Gathered([&entries](ByteStream& out) {
    StoredZipWriter archive(out);
    for (const ZipEntry& entry : entries) archive.Add(entry.name, entry.bytes);
    archive.Finish();
  });
}

}  // namespace veltrix::meshfile
