// A ZIP archive of stored (uncompressed) entries, as the 3MF package needs:
// small, exact and free of a compression library; written as it goes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "meshfile/byte_stream.h"

namespace veltrix::meshfile {

struct ZipEntry {
  std::string name;  // the path inside the archive, '/' between folders
  std::string bytes;
};

// The CRC-32 of ZIP (reflected polynomial 0xEDB88320), over the whole text.
std::uint32_t Crc32(std::string_view bytes);
// The same carried on: Crc32(a + b) is Crc32Continued(Crc32(a), b).
std::uint32_t Crc32Continued(std::uint32_t crc, std::string_view bytes);

// What a local header holds of its data, known before the data is written.
struct ZipEntrySize {
  std::uint32_t crc = 0;
  std::uint64_t bytes = 0;
};

// An entry's bytes that `write` produces, measured by producing them once on `jobs` threads.
using EntryWriter = std::function<void(ByteStream&)>;
ZipEntrySize MeasureEntry(const EntryWriter& write, int jobs);

// The length of the archive of entries of these names and data lengths.
std::uint64_t StoredZipLength(const std::vector<std::pair<std::string, std::uint64_t>>& entries);

// Local headers and data in the order added, then at Finish the central
// directory and its end record, into `out`, which the archive begins. Every
// entry dated 1980-01-01 00:00, so equal entries give equal archives. The
// sizes and offsets are 32-bit (no ZIP64): the caller keeps the archive
// within 4 GiB (StoredZipLength).
class StoredZipWriter {
 public:
  explicit StoredZipWriter(ByteStream& out) : out_(out) {}
  void Add(const std::string& name, std::string_view bytes);
  // An entry of `size` (see MeasureEntry) whose bytes `write` then produces again.
  void Add(const std::string& name, ZipEntrySize size, const EntryWriter& write);
  void Finish();

 private:
  struct Written {
    std::string name;
    ZipEntrySize size;
    std::uint32_t offset;
  };
  void AddLocalHeader(const std::string& name, ZipEntrySize size);

  ByteStream& out_;
  std::vector<Written> written_;
};

// The whole archive of `entries` as one string.
std::string StoredZip(const std::vector<ZipEntry>& entries);

}  // namespace veltrix::meshfile
