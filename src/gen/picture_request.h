// What a picture of veltrix-gen asks for: size, display mode, seed, samples
// and the turntable's frames, axis and rate, and the reading of their options.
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
// GIF: browsers show a frame of less than 2 centiseconds for 10, so 50 a second is the most that plays as asked.
inline constexpr int kMostFramesPerSecond = 50;
inline constexpr int kDefaultFramesPerSecond = 25;

// The axis a turntable turns about: the screen's horizontal, vertical or line of sight.
enum class TurntableAxis { kX, kY, kZ };

struct PictureRequest {
  int width = 640;  // the program's default screen, VGA 640x350
  int height = 350;
  std::uint16_t displayMode = 3;  // the program's default, the solid mesh
  std::uint32_t seed = 0;
  int samples = 4;  // per pixel along each axis
  bool samplesGiven = false;
  std::optional<int> turntableFrames;  // frames of one turn: a GIF, or numbered PNG files
  TurntableAxis turntableAxis = TurntableAxis::kY;
  bool turntableAxisGiven = false;
  std::optional<int> framesPerSecond;  // GIF only
  int jobs = 1;                        // the threads that draw and encode a PNG picture (--jobs)
};

// The GIF's delay of a frame: 100 / F centiseconds to the nearest, a half upwards.
std::uint16_t FrameCentiseconds(const PictureRequest& request);
// A display mode by its name (any case) or its number, 1 to 4, as the options
// screen counts them; --mode and --colours both read it.
std::optional<std::uint16_t> DisplayModeOfName(std::string_view text);
inline constexpr char kDisplayModeChoices[] = "filled, bordered, solid, transparent (or 1 to 4)";

// Reads one of --width, --height, --mode (any case), --seed, --samples,
// --turntable, --turntable-axis, --fps into `request`; the refusal when the
// value is not accepted.
std::optional<std::string> ReadPictureOption(std::string_view name, std::string_view value, PictureRequest& request);

// The refusal of an option the format does not take: --samples is for PNG
// only (a GIF frame keeps the screen's 16 colours), --fps for GIF only (PNG
// files carry no rate), --turntable-axis for a turntable only.
std::optional<std::string> CheckPictureFormat(const PictureRequest& request, bool gif);

}  // namespace veltrix::gen
