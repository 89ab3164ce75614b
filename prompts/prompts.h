#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "console.h"

// The prompts that the tools and games share, above the console and below
// the features: the three answers that aim a shot, the calculators'
// coordinates, distances and counts, and the difficulty menu of the two
// cannon games. Angles are in degrees, distances in feet, velocities in
// miles per hour.

// ---------------------------------------------------------------- prompts (prompts.cpp)
//
// Each prints its question, then reads, complains and reads again until the
// value is in range, and returns it; the question is not asked again.

// A coordinate in feet: any number.
double getCoordinate(Console& console, std::string_view question);
// A distance in feet, greater than 0.
double getDistance(Console& console, std::string_view question);
// A horizontal angle from 0 to 360 degrees, both included.
double getHorizontalAngle(Console& console, std::string_view question);
// A real greater than 0.
double getPositiveDouble(Console& console, std::string_view question);
// An integer of 1 or more.
int getPositiveInteger(Console& console, std::string_view question);
// An elevation strictly between 0 and 90 degrees.
double getElevationAngle(Console& console, std::string_view question);
// A velocity in mph, greater than 0.
double getVelocity(Console& console, std::string_view question);

// ---------------------------------------------------------------- the difficulty menu
// (prompts.cpp)

// The levels of the difficulty menu, in its order. The menu gives them no
// meaning: each game that asks keeps a table of its own presets, one row a
// level in this order, and looks the chosen level up with presetAt.
enum class Level { easy, medium, hard };
constexpr std::size_t levelCount = 3;

// Shows the difficulty menu until 1 (Easy) to 4 (Exit Game) is chosen;
// returns the level, or none for Exit Game.
std::optional<Level> selectDifficulty(Console& console);

// The row of `presets` for `level`. A table with a row more or less than
// there are levels does not compile.
template <typename Preset>
constexpr const Preset& presetAt(const Preset (&presets)[levelCount], Level level) {
  return presets[static_cast<std::size_t>(level)];
}
