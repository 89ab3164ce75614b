#pragma once

#include <optional>
#include <string_view>

// The prompts that the tools and games share, above the console and below
// the features: the three answers that aim a shot, the calculators'
// coordinates, distances and counts, and the difficulty menu of the two
// cannon games with its presets. Angles are in degrees, distances in feet,
// velocities in miles per hour.

// ---------------------------------------------------------------- prompts (prompts.cpp)
//
// Each prints its question, then reads, complains and reads again until the
// value is in range, and returns it; the question is not asked again.

// A coordinate in feet: any number.
double getCoordinate(std::string_view question);
// A distance in feet, greater than 0.
double getDistance(std::string_view question);
// A horizontal angle from 0 to 360 degrees, both included.
double getHorizontalAngle(std::string_view question);
// A real greater than 0.
double getPositiveDouble(std::string_view question);
// An integer of 1 or more.
int getPositiveInteger(std::string_view question);
// An elevation strictly between 0 and 90 degrees.
double getElevationAngle(std::string_view question);
// A velocity in mph, greater than 0.
double getVelocity(std::string_view question);

// ---------------------------------------------------------------- the difficulty menu
// (prompts.cpp)

// What a level sets: the hit radius in feet and the uses of the radar.
struct Difficulty {
  int hitRadius;
  int radarCharges;
};

// Shows the difficulty menu until 1 (Easy) to 4 (Exit Game) is chosen;
// returns the chosen level's preset, or none for Exit Game.
std::optional<Difficulty> selectDifficulty();
