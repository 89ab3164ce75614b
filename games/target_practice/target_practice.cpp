#include "target_practice.h"

#include "ballistics.h"
#include "console.h"
#include "prompts.h"

namespace {

constexpr GridPoint cannon{.x = 2500, .y = 0};
// Targets lie in the square from 0 to 5000 feet on both axes.
constexpr int fieldLow = 0;
constexpr int fieldHigh = 5001;

// Any character answers; only n or N declines.
constexpr Question<char> anotherShot{"Would you like to take another shot? (y/n) ", {}};

// Reads the aim and fires; returns how far from the target the shell lands.
double fireAt(GridPoint target) {
  double direction = getHorizontalAngle(
      "Please enter the direction to face the barrel (horizontal angle in "
      "degrees): ");
  double elevation = getElevationAngle("Please enter the elevation of the barrel in degrees: ");
  double velocity = getVelocity("Please enter the velocity of the projectile in MPH: ");

  double range = projectileRange(elevation, velocity);
  Point shellHit = destinationPoint(toPoint(cannon), range, direction);
  return distanceBetweenPoints(shellHit, toPoint(target));
}

}  // namespace

void targetPractice() {
  int hitCount = 0;
  int missCount = 0;
  endLine();
  printLine("Target Practice");
  endLine();
  for (auto level = selectDifficulty(); level.has_value(); level = selectDifficulty()) {
    targetPracticeGame(level->hitRadius, hitCount, missCount);
  }
  printLine("You have chosen to exit to the main menu.");
  endLine();
  printLine("You hit the target ", hitCount, " times.");
  printLine("You missed the target ", missCount, " times.");
  endLine();
}

void targetPracticeGame(int hitRadius, int& hitCount, int& missCount) {
  GridPoint target = randomLocation(fieldLow, fieldHigh, fieldLow, fieldHigh);
  char repeat = 'y';
  while (repeat != 'n' && repeat != 'N') {
    printLine("The target is located at (", target.x, ", ", target.y, ").");
    double missDistance = fireAt(target);
    if (missDistance <= hitRadius) {
      printLine("You have hit the target. You can now choose a new target.");
      endLine();
      ++hitCount;
      repeat = 'n';
    } else {
      printLine("Sorry, you missed the target by a distance of ", missDistance, " feet.");
      repeat = ask(anotherShot);
      ++missCount;
      endLine();
    }
  }
}
