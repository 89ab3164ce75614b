#pragma once

#include <optional>
#include <string_view>

#include "console.h"
#include "reports.h"

struct Draws;  // ballistics.h

// The session that every feature is handed, and the prompts that the tools
// and games share, above the console and below the features: the three answers that aim a shot, the
// calculators' coordinates, distances and counts, and the difficulty menu of the two cannon games
// with its presets. Angles are in degrees, distances in feet, velocities in miles per hour.

// ---------------------------------------------------------------- the session
//
// What a feature works with, handed down from the shell: the console it
// talks through, the draws its games take, and who hears its reports.
// Nothing of it is kept anywhere else, so a test or the fuzzer runs a
// session of its own by making one.
struct Session {
  Console& console;
  Draws& draws;
  Listener listener;
};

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

// What a level sets: the hit radius in feet and the uses of the radar.
struct Difficulty {
  int hitRadius;
  int radarCharges;
};

// Shows the difficulty menu until 1 (Easy) to 4 (Exit Game) is chosen;
// returns the chosen level's preset, or none for Exit Game.
std::optional<Difficulty> selectDifficulty(Console& console);
