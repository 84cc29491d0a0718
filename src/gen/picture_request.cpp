// Reading the options of veltrix-gen's pictures and turntables; every refusal
// names the option and the values it accepts.
#include "gen/picture_request.h"

#include <array>
#include <charconv>

#include "platform/text_case.h"
#include "view/render.h"

namespace veltrix::gen {

namespace {

// Reads picture options from text into a PictureRequest. ReadPictureOption handles one option at a
// time and stores a value only once it has passed its checks, so a refused option leaves the
// request as it was. CheckPictureFormat belongs after the last option, since it weighs them
// against each other and the output format. In both, nullopt means accepted and a string is the
// refusal.
template <typename Number>
std::optional<Number> Digits(std::string_view text) {
  Number value{};
  // Digits only: from_chars alone would take a minus sign for a signed type and would stop quietly
  // at trailing letters. Leading zeros pass, so "007" reads as 7.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for the type ends here: 4294967296 is refused for a 32-bit seed rather than
  // wrapped to 0.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string Refusal(std::string_view option, std::string_view value, std::string_view accepted) {
  return std::string(option) + " '" + std::string(value) + "': accepted values are " + std::string(accepted);
}

std::optional<std::string> ReadSide(std::string_view name, std::string_view value, int& side) {
  const std::optional<int> number = Digits<int>(value);
  // Zero passes Digits, so the lower bound is tested here; `side` keeps its old value on refusal.
  if (!number || *number < 1 || *number > kLargestPictureSide)
    return Refusal(name, value, "whole numbers of pixels from 1 to " + std::to_string(kLargestPictureSide));
  side = *number;
  return std::nullopt;
}

std::optional<TurntableAxis> AxisOfName(std::string_view text) {
  const std::string name = platform::LowerCase(text);
  if (name == "x") return TurntableAxis::kX;
  if (name == "y") return TurntableAxis::kY;
  if (name == "z") return TurntableAxis::kZ;
  return std::nullopt;
}

}  // namespace

std::uint16_t FrameCentiseconds(const PictureRequest& request) {
  const int rate = request.framesPerSecond.value_or(kDefaultFramesPerSecond);
  // Hundredths of a second per frame, 100 / rate rounded to nearest with halves up, in whole
  // numbers: 30 gives 230 / 60 = 3, and 40 gives 240 / 80 = 3 for 2.5. The rate must not be zero,
  // which ReadPictureOption ensures for a given one.
  return static_cast<std::uint16_t>((200 + rate) / (2 * rate));
}

std::optional<std::uint16_t> DisplayModeOfName(std::string_view text) {
  constexpr std::array<std::string_view, kDisplayModeCount> kNames = {"filled", "bordered", "solid", "transparent"};
  for (std::uint16_t mode = 1; mode <= kDisplayModeCount; ++mode) {
    // Modes count from 1 and the names from 0, so "Bordered" and "2" both give mode 2. The number
    // must match exactly: "02" is refused.
    if (platform::LowerCase(text) == kNames[mode - 1] || text == std::to_string(mode)) return mode;
  }
  return std::nullopt;
}

std::optional<std::string> ReadPictureOption(std::string_view name, std::string_view value, PictureRequest& request) {
  if (name == "--width") return ReadSide(name, value, request.width);
  if (name == "--height") return ReadSide(name, value, request.height);
  if (name == "--mode") {
    const std::optional<std::uint16_t> mode = DisplayModeOfName(value);
    if (!mode) return Refusal(name, value, kDisplayModeChoices);
    request.displayMode = *mode;
    return std::nullopt;
  }
  if (name == "--seed") {
    const std::optional<std::uint32_t> seed = Digits<std::uint32_t>(value);
    if (!seed) return Refusal(name, value, "whole numbers from 0 to 4294967295");
    request.seed = *seed;
    return std::nullopt;
  }
  if (name == "--samples") {
    const std::optional<int> samples = Digits<int>(value);
    if (!samples || *samples < 1 || *samples > kMostSamples)
      return Refusal(name, value, "whole numbers from 1 to " + std::to_string(kMostSamples));
    request.samples = *samples;
    // Records that the option was given, so that CheckPictureFormat can refuse it for a GIF even
    // when its value equals the default.
    request.samplesGiven = true;
    return std::nullopt;
  }
  if (name == "--turntable") {
    const std::optional<int> frames = Digits<int>(value);
    if (!frames || *frames < 1 || *frames > kMostTurntableFrames)
      return Refusal(name, value, "whole numbers of frames from 1 to " + std::to_string(kMostTurntableFrames));
    request.turntableFrames = *frames;
    return std::nullopt;
  }
  if (name == "--turntable-axis") {
    const std::optional<TurntableAxis> axis = AxisOfName(value);
    if (!axis) return Refusal(name, value, "x, y (the vertical axis, the default), z (the line of sight)");
    request.turntableAxis = *axis;
    request.turntableAxisGiven = true;
    return std::nullopt;
  }
  if (name == "--fps") {
    const std::optional<int> rate = Digits<int>(value);
    if (!rate || *rate < 1 || *rate > kMostFramesPerSecond)
      return Refusal(name, value, "whole numbers of frames a second from 1 to " + std::to_string(kMostFramesPerSecond));
    // Needs no separate flag: the optional itself tells a given rate from the default.
    request.framesPerSecond = *rate;
    return std::nullopt;
  }
  return std::string(name) + " is not an option of the picture";
}

std::optional<std::string> CheckPictureFormat(const PictureRequest& request, bool gif) {
  if (gif && request.samplesGiven) return "--samples applies to the png format only";
  if (!gif && request.framesPerSecond)
    return "--fps applies to the gif format only; numbered png frames carry no rate: give it to the video tool "
           "(ffmpeg -framerate F -i frame-%04d.png)";
  // A GIF may name an axis without a frame count, because the turntable then falls back on its
  // default number of frames; a PNG without one is a single picture with nothing to turn.
  if (!gif && request.turntableAxisGiven && !request.turntableFrames)
    return "--turntable-axis applies to turntables only: give --turntable N with -o FRAME-%04d.png, or the gif format";
  return std::nullopt;
}

}  // namespace veltrix::gen
