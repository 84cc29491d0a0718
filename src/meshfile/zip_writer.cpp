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
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01
constexpr std::uint16_t kDosTime = 0;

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

void Append32(std::string& bytes, std::uint32_t value) {
  Append16(bytes, static_cast<std::uint16_t>(value & 0xFFFF));
  Append16(bytes, static_cast<std::uint16_t>(value >> 16));
}

// The fields that the local and the central header share, from the version needed on.
void AppendCommonFields(std::string& bytes, const ZipEntry& entry) {
  Append16(bytes, kVersionNeeded);
  Append16(bytes, 0);  // no flags
  Append16(bytes, kStored);
  Append16(bytes, kDosTime);
  Append16(bytes, kDosDate);
  Append32(bytes, Crc32(entry.bytes));
  Append32(bytes, static_cast<std::uint32_t>(entry.bytes.size()));  // compressed
  Append32(bytes, static_cast<std::uint32_t>(entry.bytes.size()));
  Append16(bytes, static_cast<std::uint16_t>(entry.name.size()));
  Append16(bytes, 0);  // no extra field
}

void AppendCentralHeader(std::string& bytes, const ZipEntry& entry, std::uint32_t localOffset) {
  Append32(bytes, kCentralHeaderSignature);
  Append16(bytes, kVersionMadeBy);
  AppendCommonFields(bytes, entry);
  Append16(bytes, 0);  // no comment
  Append16(bytes, 0);  // disk 0
  Append16(bytes, 0);  // internal attributes
  Append32(bytes, 0);  // external attributes
  Append32(bytes, localOffset);
  bytes += entry.name;
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFU;
  for (const char byte : bytes) crc = kCrcTable[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFU;
}

std::string StoredZip(const std::vector<ZipEntry>& entries) {
  std::string archive;
  std::vector<std::uint32_t> offsets;
  for (const ZipEntry& entry : entries) {
    offsets.push_back(static_cast<std::uint32_t>(archive.size()));
    Append32(archive, kLocalHeaderSignature);
    AppendCommonFields(archive, entry);
    archive += entry.name;
    archive += entry.bytes;
  }
  const std::uint32_t directoryOffset = static_cast<std::uint32_t>(archive.size());
  for (std::size_t index = 0; index < entries.size(); ++index)
    AppendCentralHeader(archive, entries[index], offsets[index]);
  const std::uint32_t directorySize = static_cast<std::uint32_t>(archive.size()) - directoryOffset;
  Append32(archive, kEndSignature);
  Append16(archive, 0);  // this disk
  Append16(archive, 0);  // the directory's disk
  Append16(archive, static_cast<std::uint16_t>(entries.size()));
  Append16(archive, static_cast<std::uint16_t>(entries.size()));
  Append32(archive, directorySize);
  Append32(archive, directoryOffset);
  Append16(archive, 0);  // no comment
  return archive;
}

}  // namespace veltrix::meshfile
