// The driver images linked into the program, their registration, and user
// drivers installed by name.
//
// An image is: the magic "VXGD", the version as two bytes (2, 0), the name's
// length and its characters, then a 16-bit little-endian sum of every byte
// before it.
#include <algorithm>
#include <array>
#include <numeric>
#include <span>

#include "platform/graphics_modes.h"

namespace veltrix::platform {
namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'V', 'X', 'G', 'D'};
constexpr std::uint8_t kVersionMajor = 2;
constexpr std::uint8_t kVersionMinor = 0;
constexpr std::size_t kNameOffset = kMagic.size() + 3;

struct LinkedDriver {
  std::string_view name;
  std::span<const int> drivers;  // the driver numbers the image serves, lowest first
};

constexpr int kAttDrivers[] = {kAtt400};
constexpr int kCgaDrivers[] = {kCga, kMcga};
constexpr int kEgaVgaDrivers[] = {kEga, kEga64, kEgaMono, kVga};
constexpr int kHercDrivers[] = {kHercMono};
constexpr int kIbm8514Drivers[] = {kIbm8514};
constexpr int kPc3270Drivers[] = {kPc3270};

constexpr LinkedDriver kLinkedDrivers[] = {
    {"ATT", kAttDrivers},   {"CGA", kCgaDrivers},         {"EGAVGA", kEgaVgaDrivers},
    {"HERC", kHercDrivers}, {"IBM8514", kIbm8514Drivers}, {"PC3270", kPc3270Drivers},
};

std::uint16_t Checksum(std::span<const std::uint8_t> bytes) {
  return static_cast<std::uint16_t>(std::accumulate(bytes.begin(), bytes.end(), 0u));
}

std::vector<std::uint8_t> ImageOf(std::string_view name) {
  std::vector<std::uint8_t> bytes(kMagic.begin(), kMagic.end());
  bytes.push_back(kVersionMajor);
  bytes.push_back(kVersionMinor);
  bytes.push_back(static_cast<std::uint8_t>(name.size()));
  bytes.insert(bytes.end(), name.begin(), name.end());
  const std::uint16_t sum = Checksum(bytes);
  bytes.push_back(static_cast<std::uint8_t>(sum & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(sum >> 8));
  return bytes;
}

const LinkedDriver* LinkedDriverNamed(std::string_view name) {
  for (const LinkedDriver& linked : kLinkedDrivers) {
    if (linked.name == name) return &linked;
  }
  return nullptr;
}

// The driver the image carries, or the error that makes it unusable.
const LinkedDriver* ReadImage(const std::vector<std::uint8_t>& bytes, int& error) {
  error = grInvalidDriver;
  if (bytes.size() < kNameOffset + 2 || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) return nullptr;
  const std::size_t nameLength = bytes[kNameOffset - 1];
  if (bytes.size() != kNameOffset + nameLength + 2) return nullptr;
  const std::span<const std::uint8_t> covered(bytes.data(), kNameOffset + nameLength);
  const unsigned stored = bytes[covered.size()] | (bytes[covered.size() + 1] << 8);
  if (Checksum(covered) != stored) return nullptr;
  if (bytes[4] != kVersionMajor || bytes[5] != kVersionMinor) {
    error = grInvalidVersion;
    return nullptr;
  }
  const std::string_view name(reinterpret_cast<const char*>(bytes.data() + kNameOffset), nameLength);
  const LinkedDriver* linked = LinkedDriverNamed(name);
  if (linked != nullptr) error = grOk;
  return linked;
}

}  // namespace

std::vector<DriverImage> BuiltInDriverImages(const std::vector<std::string>& corrupted) {
  std::vector<DriverImage> images;
  for (const LinkedDriver& linked : kLinkedDrivers) {
    DriverImage image{linked.name, ImageOf(linked.name)};
    // A damaged checksum: only the check of the sum can tell.
    if (std::find(corrupted.begin(), corrupted.end(), linked.name) != corrupted.end()) image.bytes.back() ^= 0x01;
    images.push_back(std::move(image));
  }
  return images;
}

int Graphics::RegisterBGIdriver(const DriverImage& image) {
  int error = grOk;
  const LinkedDriver* linked = ReadImage(image.bytes, error);
  if (linked == nullptr) {
    error_ = error;
    return error;
  }
  for (int driver : linked->drivers) registered_[driver] = true;
  return linked->drivers.front();
}

// Numbers follow the built-in drivers; a name installed before keeps its
// number. The detect routine is asked only when InitGraph is given that number.
int Graphics::InstallUserDriver(std::string_view name, std::function<int()> detect) {
  auto installed = std::find_if(userDrivers_.begin(), userDrivers_.end(),
                                [name](const UserDriver& user) { return user.name == name; });
  if (installed == userDrivers_.end()) installed = userDrivers_.insert(installed, {std::string(name), {}});
  installed->detect = std::move(detect);
  return kDriverCount + 1 + static_cast<int>(installed - userDrivers_.begin());
}

}  // namespace veltrix::platform
