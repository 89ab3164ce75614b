/*
 * Reads the player's numbers and menu choices. The prompts that have a range hand a test and a
 * complaint to the console's helpers, while getNumber and selectDifficulty loop here until they
 * have an answer. getNumber prints nothing before its first read, so its question has to be on the
 * screen before the call.
 */
#include "console.h"

namespace {

constexpr std::string_view positiveEntry =
    "The entry must be a positive number, please enter a positive number. ";

bool isPositive(double value) { return value > 0; }

void printDifficultyMenu() {
  printLine("Please select a difficulty:");
  printLine("(1) Easy");
  printLine("(2) Medium");
  printLine("(3) Hard");
  printLine("(4) Exit Game");
}

}  // namespace

double getNumber() {
  double value;
  while (!readReal(value)) {
    print("Please enter a number. ");
  }
  return value;
}

double getCoordinate() { return getNumber(); }

double getDistance() {
  return readRealUntil(isPositive,
                       "Distance must be a positive number, please enter a positive number. ");
}

double getHorizontalAngle() {
  // Both ends pass here, while getElevationAngle refuses its own ends, 0 and 90.
  return readRealUntil([](double angle) { return angle >= 0 && angle <= 360; },
                       "The angle must be from 0 to 360 degrees.\n"
                       "Please enter an angle from 0 to 360 degrees. ");
}

double getPositiveDouble() { return readRealUntil(isPositive, positiveEntry); }

int getPositiveInteger() {
  return readIntUntil([](int value) { return value > 0; }, positiveEntry);
}

double getElevationAngle() {
  return readRealUntil([](double angle) { return angle > 0 && angle < 90; },
                       "The angle must be between 0 and 90 degrees.\n"
                       "Please enter an angle between 0 and 90 degrees. ");
}

double getVelocity() {
  return readRealUntil(isPositive,
                       "Velocity must be a positive number, please enter a positive number. ");
}

int selectDifficulty() {
  for (;;) {
    printDifficultyMenu();
    int playerChoice = readChoice();
    // The exit, 4, comes back just like a difficulty, so the caller has to tell it from 1 to 3.
    if (playerChoice >= 1 && playerChoice <= 4) {
      return playerChoice;
    }
    printLine("That choice was not from 1 to 4. Please enter a choice from 1 to 4.");
    endLine();
  }
}
