/*
 * Gives tests the expected side of a comparison with captured console output, as strings they join
 * with + into a dialogue. Typed input does not appear in that output, so one prompt runs straight
 * into the next and every space and newline counts. Fixed texts are inline const strings, one
 * object across the test program however many files include the header; texts that carry numbers
 * are functions returning a new string. A constant built from another stands below it, since
 * initialization follows that order. The header takes no wording from the program, so a change of
 * text there needs the same change here.
 */
#pragma once

#include <string>

// What the program prints, for building whole expected dialogues: every
// text that more than one test file expects is written here once.

namespace texts {

// ---------------------------------------------------------------- the program
inline const std::string title =
    "Skyquell, Gloamstalk, and Calculations\n\n"
    "This program provides a list of games that can be played.\n\n";
// Ends with a newline, so the answer is typed on a line of its own. The range named in
// mainComplaint has to match the options listed here.
inline const std::string mainMenu =
    "Please choose one of the following options: \n(1) Basic Calculations\n(2) Artillery Table\n"
    "(3) TargetPractice\n(4) Skyquell\n(5) Gloamstalk\n(6) Quit the program\n";
// Opens with a newline and closes with an empty line, which sets it off from a menu printed after
// it. difficultyComplaint has no such opening newline, so the two patterns are not
// interchangeable.
inline const std::string mainComplaint =
    "\nThat value was not from 1 to 6, please enter a value that is from 1 to 6. \n\n";
inline const std::string farewell = "\nYou have chosen to quit.  Goodbye\n\n";

// ---------------------------------------------------------------- the command line
// What --help and -h print, the whole text.
inline const std::string help =
    "Usage: skyquell [--seed N]\n"
    "       skyquell --help | --version\n"
    "A ballistics toolbox and three text games at the console.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "      --seed N   seed the games with N (0 to 4294967295) to replay them\n"
    "\n"
    "The rules of the games: man skyquell\n"
    "\n"
    "Report bugs to: bug-skyquell@example.org\n"
    "skyquell home page: <https://example.org/skyquell/>\n";
// What --version prints, the whole text.
inline const std::string version =
    "skyquell " SKYQUELL_VERSION
    "\n"
    "Copyright (C) 2026 The Skyquell developers\n"
    "License MIT: <https://opensource.org/licenses/MIT>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// ---------------------------------------------------------------- the shared prompts
inline const std::string number = "Please enter a number. ";
// Ends with a space and no newline: the new entry is typed on the same line, and in captured
// output the next text follows directly.
inline const std::string distance =
    "Distance must be a positive number, please enter a positive number. ";
inline const std::string horizontalAngle =
    "The angle must be from 0 to 360 degrees.\nPlease enter an angle from 0 to 360 degrees. ";
inline const std::string positiveEntry =
    "The entry must be a positive number, please enter a positive number. ";
// Both ends are refused: an elevation of 0 or of 90 brings this text, 45 does not. The heading
// range in horizontalAngle differs, as 0 is accepted there.
inline const std::string elevationAngle =
    "The angle must be between 0 and 90 degrees.\nPlease enter an angle between 0 and 90 "
    "degrees. ";
// Zero is not positive here, so a velocity of 0 brings this text just as -3 does.
inline const std::string velocity =
    "Velocity must be a positive number, please enter a positive number. ";
// Shared between games: alien_defence::difficultyMenu refers to this string and the Target
// Practice tests expect it too, so an edit here changes the expected dialogues of both.
inline const std::string difficultyMenu =
    "Please select a difficulty:\n(1) Easy\n(2) Medium\n(3) Hard\n(4) Exit Game\n";
// Closes with an empty line because the menu is printed again after it. One wrong choice is
// therefore expected as difficultyComplaint + difficultyMenu.
inline const std::string difficultyComplaint =
    "That choice was not from 1 to 4. Please enter a choice from 1 to 4.\n\n";

// ---------------------------------------------------------------- Basic Calculations
inline const std::string submenu =
    "\nBasic Calculations\n\n"
    "Please choose one of the following options: \n"
    "(1) Compute distance between 2 points\n"
    "(2) Compute horizontal angle between 2 points\n"
    "(3) Compute horizontal distance an object travels\n"
    "(4) Compute a destination point\n"
    "(5) Exit Menu\n";
inline const std::string submenuComplaint =
    "\nThat value was not from 1 to 5, please enter a value that is from 1 to 5. \n\n";
// Does not say which point is meant, so the same pair of questions serves for any point being
// entered.
inline const std::string xQuestion = "What is the x coordinate of the point? (ft) ";
inline const std::string yQuestion = "What is the y coordinate of the point? (ft) ";

// ---------------------------------------------------------------- Artillery Table
inline const std::string varyMenu = "Which do you want to vary? Enter:\n(1) Angle\n(2) Velocity\n";
inline const std::string varyComplaint = "You must enter 1 or 2. ";

// ---------------------------------------------------------------- Target Practice
inline const std::string barrelDirection =
    "Please enter the direction to face the barrel (horizontal angle in degrees): ";
inline const std::string barrelElevation = "Please enter the elevation of the barrel in degrees: ";
// The velocity is in miles per hour, while the coordinate questions above are in feet.
inline const std::string barrelVelocity = "Please enter the velocity of the projectile in MPH: ";

}  // namespace texts

// ---------------------------------------------------------------- Skyquell
namespace alien_defence {

inline const std::string title = "\nSkyquell\n\n";
// A reference and not a copy, so both names give the same object and cannot drift apart.
inline const std::string& difficultyMenu = texts::difficultyMenu;
inline const std::string turnMenu =
    "Choose an option for this turn:\n(1) Fire the Cannon\n(2) Consult the Radar\n"
    "(3) Adjust the Cannon's Horizontal Angle\n(4) Adjust the Cannon's Elevation Angle\n"
    "(5) Let this ET Go\n(6) Quit the Game\n";
inline const std::string turnComplaint =
    "That entry was not from 1 to 6. Please enter a choice from 1 to 6.\n\n";

inline const std::string projectileMenu =
    "Which do you want to fire?\n(1) Flash Grenade\n(2) Marshmallow\n";
inline const std::string projectileComplaint = "Please enter either 1 or 2.\n";
inline const std::string velocityQuestion =
    "What percentage of the maximum velocity to you want to use? (1-100) ";
inline const std::string velocityComplaint = "Please enter a value from 1 to 100.\n";
inline const std::string directionMenu =
    "Which direction do you want to shift?\n(1) Left\n(2) Right\n";
// Worded differently from projectileComplaint although both ask for 1 or 2, so neither can stand
// in for the other in an exact comparison.
inline const std::string directionComplaint = "Please enter a 1 or 2.\n";
// The amount has no sign, because directionMenu settles left or right. The elevation question
// below has no such menu and lets the sign give the direction, hence its range from -30.
inline const std::string degreesQuestion = "How many degrees do you want to shift? (0>30) ";
inline const std::string degreesComplaint = "Please enter a value between 0 and 30.\n";
inline const std::string elevationQuestion = "How many degrees do you want to shift? (-30>30) ";
inline const std::string elevationComplaint = "Please enter a value between -30 and 30.\n";

inline const std::string gobbled = "The alien gobbles up the marshmallow and leaves the planet.\n";
inline const std::string missed = "You missed the alien and it still approaches.\n";
inline const std::string nothingRevealed = "Nothing is revealed in the flash.\n";
inline const std::string malfunction = "The radar malfunctioned.\n";
// Closes with an empty line, as tripwire does; the four outcomes above end with a single newline.
inline const std::string gotPast = "The alien got past you.\n\n";
inline const std::string tripwire = "The tripwire has been activated again!\n\n";

// Built by appending: GCC 12 at -O3 takes `"(" + std::to_string(x)` for a
// memcpy of overlapping bytes and warns (-Wrestrict, GCC bug 105329).
inline std::string point(int x, int y) {
  std::string text = "(";
  text += std::to_string(x);
  text += ", ";
  text += std::to_string(y);
  // The full stop and the newline belong to the point, so a sentence that ends in one adds nothing
  // after it.
  text += ").\n";
  return text;
}
// position(3, -4) gives "The alien is located at (3, -4)." and a newline, both supplied by
// point().
inline std::string position(int x, int y) { return "The alien is located at " + point(x, y); }
inline std::string sighted(int x, int y) { return "The target has been sighted at " + point(x, y); }
// Takes the angle as text, so the caller decides how many digits it has; std::to_string on a
// double would turn 45 into 45.000000. Nothing is inserted between the angle and the word after
// it.
inline std::string radarAngle(const std::string& angle) {
  return "The alien is at " + angle + "degrees.\n";
}

// Three ints in a row, so swapped arguments still compile: the order is fed, past, shot, the same
// as in the text. The wording does not change with the number, and a count of 1 still reads "1
// aliens".
inline std::string lossSummary(int fed, int past, int shot) {
  return "You lost the game.\n\nYou successfully fed " + std::to_string(fed) +
         " aliens and sent them home.\n" + std::to_string(past) +
         " got across the border and infected the world.\nYou shot " + std::to_string(shot) +
         " marshmallows at the aliens.\n\n";
}

}  // namespace alien_defence

// ---------------------------------------------------------------- Gloamstalk

namespace monster_adventure {

// The parameters come in the opposite order to the text, which shows the bullets first.
// weaponMenu(3, 6) gives "[6 silvered bullets]" on the second option and "[3 left]" on the third.
inline std::string weaponMenu(int stakes, int bullets) {
  return "Which weapon will you use to defend yourself? \n(1) Magic Knife\n(2) Clockwork Gun [" +
         std::to_string(bullets) + " silvered bullets]\n(3) Wooden Stake [" +
         std::to_string(stakes) + " left]\n";
}
inline const std::string weaponComplaint = "You must enter an option from 1 to 3.\n";
// Has neither a newline nor a space at its end, so whatever is printed next joins on right after
// "MPH.".
inline const std::string superhuman =
    "You are not superhuman yet, please enter a velocity that is less than 90 MPH.";

// Matches texts::barrelDirection except for "gun" in place of "barrel", so the two cannot be
// shared.
inline const std::string gunDirection =
    "Please enter the direction to face the gun (horizontal angle in degrees): ";
inline const std::string gunElevation = "Please enter the elevation of the gun in degrees: ";
inline const std::string gunVelocity = "Please enter the velocity setting of the gun in MPH: ";
// Names no weapon, unlike the elevation and velocity prompts below it, which speak of the knife.
inline const std::string throwDirection =
    "Please enter the direction you want to face (horizontal angle in degrees): ";
inline const std::string knifeElevation =
    "Please enter the angle you want to throw the knife in degrees: ";
inline const std::string knifeVelocity = "Please enter the velocity to throw the knife in MPH: ";

// The death screen after its key has been typed: the message and the
// GAME OVER banner.
inline const std::string afterDeathKey =
    "\n"
    "You have died... \n\n"
    " XXXXXX    X      X   X    XXXXX\n"
    " X        X X    X X X X   X    \n"
    " X  XXX  XXXXX  X   X   X  XXX  \n"
    " X    X  X   X  X       X  X    \n"
    " XXXXXX  X   X  X       X  XXXXX\n"
    "\n"
    "  XXX   X    X  XXXXX  XXX  \n"
    " X   X  X    X  X      X  X \n"
    " X   X  X    X  XXX    XXX  \n"
    " X   X   X  X   X      X  X \n"
    "  XXX     XX    XXXXX  X   X\n"
    "\n";

// The whole death screen as an in-process dialogue shows it.
inline const std::string deathScreen = "Enter any letter to continue... " + afterDeathKey;

}  // namespace monster_adventure
