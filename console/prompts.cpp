#include "console.h"

namespace {

constexpr std::string_view positiveEntry =
    "The entry must be a positive number, please enter a positive number. ";

bool isPositive(double value) { return value > 0; }
bool isPositiveInteger(int value) { return value > 0; }
bool isAnyNumber(double /*value*/) { return true; }
bool isHorizontalAngle(double angle) { return angle >= 0 && angle <= 360; }
bool isElevationAngle(double angle) { return angle > 0 && angle < 90; }

constexpr Menu difficultyMenu{
    .lines =
        "Please select a difficulty:\n"
        "(1) Easy\n"
        "(2) Medium\n"
        "(3) Hard\n"
        "(4) Exit Game\n",
    .first = 1,
    .last = 4,
    .complaint = "That choice was not from 1 to 4. Please enter a choice from 1 to 4.\n\n",
};

}  // namespace

int chooseFrom(const Menu& menu) {
  for (;;) {
    printLines(menu.lines);
    int choice = readChoice();
    if (choice >= menu.first && choice <= menu.last) {
      return choice;
    }
    printLines(menu.complaint);
  }
}

double getNumber() { return readUntil(isAnyNumber, "Please enter a number. "); }

double getCoordinate() { return getNumber(); }

double getDistance() {
  return readUntil(isPositive,
                   "Distance must be a positive number, please enter a positive number. ");
}

double getHorizontalAngle() {
  return readUntil(isHorizontalAngle,
                   "The angle must be from 0 to 360 degrees.\n"
                   "Please enter an angle from 0 to 360 degrees. ");
}

double getPositiveDouble() { return readUntil(isPositive, positiveEntry); }

int getPositiveInteger() { return readUntil(isPositiveInteger, positiveEntry); }

double getElevationAngle() {
  return readUntil(isElevationAngle,
                   "The angle must be between 0 and 90 degrees.\n"
                   "Please enter an angle between 0 and 90 degrees. ");
}

double getVelocity() {
  return readUntil(isPositive,
                   "Velocity must be a positive number, please enter a positive number. ");
}

int selectDifficulty() { return chooseFrom(difficultyMenu); }
