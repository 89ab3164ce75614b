/*
 * Holds the game's texts as constants, and as small functions where a line carries numbers, so
 * that a test can join them into the exact output it expects. Spelling, blanks and newlines are
 * part of each text: they have to follow what the game prints, oddities included, or comparisons
 * of whole dialogues fail.
 */
#pragma once

#include <string>

// What Skyquell prints, for building whole expected dialogues.

namespace skyquell {

inline const std::string title = "\nSkyquell\n\n";
inline const std::string difficultyMenu =
    "Please select a difficulty:\n(1) Easy\n(2) Medium\n(3) Hard\n(4) Exit Game\n";
inline const std::string turnMenu =
    "Choose an option for this turn:\n(1) Fire the Cannon\n(2) Consult the Radar\n"
    "(3) Adjust the Cannon's Horizontal Angle\n(4) Adjust the Cannon's Elevation Angle\n"
    "(5) Let this ET Go\n(6) Quit the Game\n";
// Ends in an empty line, unlike the complaints of the cannon's prompts below, which end in a
// single newline.
inline const std::string turnComplaint =
    "That entry was not from 1 to 6. Please enter a choice from 1 to 6.\n\n";

inline const std::string projectileMenu =
    "Which do you want to fire?\n(1) Flash Grenade\n(2) Marshmallow\n";
inline const std::string projectileComplaint = "Please enter either 1 or 2.\n";
// Ends in a blank without a newline, as both questions about degrees do, so the next text of an
// expected dialogue follows on the same line.
inline const std::string velocityQuestion =
    "What percentage of the maximum velocity to you want to use? (1-100) ";
inline const std::string velocityComplaint = "Please enter a value from 1 to 100.\n";
inline const std::string directionMenu =
    "Which direction do you want to shift?\n(1) Left\n(2) Right\n";
inline const std::string directionComplaint = "Please enter a 1 or 2.\n";
inline const std::string degreesQuestion = "How many degrees do you want to shift? (0>30) ";
inline const std::string degreesComplaint = "Please enter a value between 0 and 30.\n";
inline const std::string elevationQuestion = "How many degrees do you want to shift? (-30>30) ";
inline const std::string elevationComplaint = "Please enter a value between -30 and 30.\n";

inline const std::string gobbled = "The alien gobbles up the marshmallow and leaves the planet.\n";
inline const std::string missed = "You missed the alien and it still approaches.\n";
inline const std::string nothingRevealed = "Nothing is revealed in the flash.\n";
inline const std::string malfunction = "The radar malfunctioned.\n";
inline const std::string gotPast = "The alien got past you.\n\n";
inline const std::string tripwire = "The tripwire has been activated again!\n\n";

// Built by appending: GCC 12 at -O3 takes `"(" + std::to_string(x)` for a
// memcpy of overlapping bytes and warns (-Wrestrict, GCC bug 105329).
inline std::string point(int x, int y) {
  std::string text = "(";
  text += std::to_string(x);
  text += ", ";
  text += std::to_string(y);
  text += ").\n";
  return text;
}
// The point closes the sentence and the line: position(2500, -600) gives "The alien is located at
// (2500, -600)." and a newline.
inline std::string position(int x, int y) { return "The alien is located at " + point(x, y); }
inline std::string sighted(int x, int y) { return "The target has been sighted at " + point(x, y); }
// Takes the angle as text, so the caller settles its digits; "90" gives "90degrees", with no blank
// between.
inline std::string radarAngle(const std::string& angle) {
  return "The alien is at " + angle + "degrees.\n";
}

// All three counts are ints, so swapped arguments still compile: lossSummary(1, 10, 2) means 1
// fed, 10 past and 2 marshmallows shot.
inline std::string lossSummary(int fed, int past, int shot) {
  return "You lost the game.\n\nYou successfully fed " + std::to_string(fed) +
         " aliens and sent them home.\n" + std::to_string(past) +
         " got across the border and infected the world.\nYou shot " + std::to_string(shot) +
         " marshmallows at the aliens.\n\n";
}

}  // namespace skyquell
