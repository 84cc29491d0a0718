// Decimal text of the coordinate reals: the scene-file number, the fixed-point
// field, the number reader of the field editor, and integers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/real.h"

namespace veltrix {

// Kept: every text below, width and rounding included; scene files and the options screen depend on them.

// Scene-file number: blank or '-', one digit, '.', then 14 digits, 'E', sign and
// 4 exponent digits (23 characters) in the coprocessor build; 10 digits and 2
// exponent digits (17 characters) in the software build. Taken from the exact
// binary value, rounded half up on the decimal digits.
std::string SceneNumber(Wide value);
// The same text appended to `text`, for writers of many numbers; the second
// form is for a stored coordinate, which it takes apart without widening.
void AppendSceneNumber(std::string& text, Wide value);
void AppendStoredSceneNumber(std::string& text, Real value);
// The significant digits of a scene-file number, and the room that any one
// number needs.
inline constexpr int kSceneNumberDigits = kSoftwareReal ? 11 : 15;
inline constexpr std::size_t kSceneNumberRoom = kSceneNumberDigits + 16;
// The numbers of three stored coordinates, one blank between them, written at
// `at`, which has room for three numbers and two blanks; returns their end.
char* WriteSceneVector(char* at, Real x, Real y, Real z);
// The same text through the exact decimal expansion alone, without the
// integer shortcut, which the tests hold to it.
std::string SceneNumberExactly(Wide value);

// Fixed point with exactly `decimals` digits after the point, no padding, '-'
// for a negative value; the first dropped digit 5 rounds the magnitude up.
std::string FixedNumber(Wide value, int decimals);

// Reads optional leading blanks, a sign, digits with an optional point and
// fraction, an optional exponent, and nothing after. nullopt when the text is
// not of that form; a number beyond the build's range saturates.
std::optional<Real> ParseNumber(std::string_view text);

// A plain decimal integer: '-' for negative values, no padding.
std::string IntegerToText(std::int32_t value);

}  // namespace veltrix
