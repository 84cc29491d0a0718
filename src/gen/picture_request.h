// What a PNG picture of veltrix-gen asks for: size, display mode, seed and
// samples, and the reading of their options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veltrix::gen {

inline constexpr int kLargestPictureSide = 16384;
inline constexpr int kMostSamples = 8;
inline constexpr int kMostTurntableFrames = 3600;
inline constexpr int kDefaultTurntableFrames = 36;

struct PictureRequest {
  int width = 640;  // the program's default screen, VGA 640x350
  int height = 350;
  std::uint16_t displayMode = 3;  // the program's default, the solid mesh
  std::uint32_t seed = 0;
  int samples = 4;  // per pixel along each axis
  bool samplesGiven = false;
  std::optional<int> turntableFrames;  // GIF: frames of one turn
};

// A display mode by its name (any case) or its number, 1 to 4, as the options
// screen counts them; --mode and --colours both read it.
std::optional<std::uint16_t> DisplayModeOfName(std::string_view text);
inline constexpr char kDisplayModeChoices[] = "filled, bordered, solid, transparent (or 1 to 4)";

// Reads one of --width, --height, --mode (any case), --seed, --samples,
// --turntable into `request`; the refusal when the value is not accepted.
std::optional<std::string> ReadPictureOption(std::string_view name, std::string_view value, PictureRequest& request);

// The refusal of an option the format does not take: --samples is for PNG
// only (a GIF frame keeps the screen's 16 colours), --turntable for GIF only.
std::optional<std::string> CheckPictureFormat(const PictureRequest& request, bool gif);

}  // namespace veltrix::gen
