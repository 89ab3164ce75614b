#include "target_practice.h"

#include "ballistics.h"
#include "console.h"

namespace {

constexpr int cannonX = 2500;
constexpr int cannonY = 0;
// Targets lie in the square from 0 to 5000 feet on both axes.
constexpr int fieldLow = 0;
constexpr int fieldHigh = 5001;
constexpr int exitChoice = 4;

// The hit radius in feet of Easy, Medium and Hard, in the order of the
// difficulty menu.
constexpr int hitRadii[] = {100, 25, 5};

struct Landing {
  double x;
  double y;
  double missDistance;
};

// Reads the aim and fires; returns where the shell lands, and how far from
// the target.
Landing fireAt(int targetX, int targetY) {
  print("Please enter the direction to face the barrel (horizontal angle in degrees): ");
  double direction = getHorizontalAngle();
  print("Please enter the elevation of the barrel in degrees: ");
  double elevation = getElevationAngle();
  print("Please enter the velocity of the projectile in MPH: ");
  double velocity = getVelocity();

  double range = projectileRange(elevation, velocity);
  double shellHitX;
  double shellHitY;
  destinationPoint(cannonX, cannonY, range, direction, shellHitX, shellHitY);
  return {shellHitX, shellHitY, distanceBetweenPoints(shellHitX, shellHitY, targetX, targetY)};
}

}  // namespace

void targetPractice() {
  int hitCount = 0;
  int missCount = 0;
  endLine();
  printLine("Target Practice");
  endLine();
  for (int choice = selectDifficulty(); choice != exitChoice; choice = selectDifficulty()) {
    targetPracticeGame(hitRadii[choice - 1], hitCount, missCount);
  }
  printLine("You have chosen to exit to the main menu.");
  endLine();
  printLine("You hit the target ", hitCount, " times.");
  printLine("You missed the target ", missCount, " times.");
  endLine();
}

void targetPracticeGame(int hitRadius, int& hitCount, int& missCount) {
  int targetX;
  int targetY;
  randomLocation(fieldLow, fieldHigh, fieldLow, fieldHigh, targetX, targetY);
  char repeat = 'y';
  for (bool firstShot = true; repeat != 'n' && repeat != 'N'; firstShot = false) {
    printLine("The target is located at (", targetX, ", ", targetY, ").");
    if (firstShot) {
      reportField(cannonX, cannonY, fieldHigh - 1, 0);
      reportTarget(targetX, targetY, hitRadius);
    }
    Landing shell = fireAt(targetX, targetY);
    double missDistance = shell.missDistance;
    bool hit = missDistance <= hitRadius;
    if (hit) {
      printLine("You have hit the target. You can now choose a new target.");
      endLine();
      reportShot(shell.x, shell.y, missDistance, hit);
      ++hitCount;
      repeat = 'n';
    } else {
      printLine("Sorry, you missed the target by a distance of ", missDistance, " feet.");
      reportShot(shell.x, shell.y, missDistance, hit);
      print("Would you like to take another shot? (y/n) ");
      repeat = readChar();
      ++missCount;
      endLine();
    }
  }
}
