// A ZIP archive of stored (uncompressed) entries, as the 3MF package needs:
// small, exact and free of a compression library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltrix::meshfile {

struct ZipEntry {
  std::string name;  // the path inside the archive, '/' between folders
  std::string bytes;
};

// The CRC-32 of ZIP (reflected polynomial 0xEDB88320), over the whole text.
std::uint32_t Crc32(std::string_view bytes);

// Local headers and data in the order given, then the central directory and
// its end record. Every entry dated 1980-01-01 00:00, so equal entries give equal
// archives. The entries stay far below the 4 GiB that ZIP without ZIP64 holds.
std::string StoredZip(const std::vector<ZipEntry>& entries);

}  // namespace veltrix::meshfile
