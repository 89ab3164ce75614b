#include "target_practice.h"

#include "ballistics.h"
#include "console.h"
#include "prompts.h"
#include "reports.h"

namespace {

constexpr GridPoint cannon = cannonPoint;
// Targets lie in the square from 0 to 5000 feet on both axes.
constexpr int fieldLow = 0;
constexpr int fieldHigh = 5001;

// Any character answers; only n or N declines.
constexpr Question<char> anotherShot{"Would you like to take another shot? (y/n) ", {}};

struct Landing {
  Point point;
  double missDistance;
};

// Reads the aim and fires; returns where the shell lands, and how far from
// the target.
Landing fireAt(GridPoint target) {
  double direction = getHorizontalAngle(
      "Please enter the direction to face the barrel (horizontal angle in "
      "degrees): ");
  double elevation = getElevationAngle("Please enter the elevation of the barrel in degrees: ");
  double velocity = getVelocity("Please enter the velocity of the projectile in MPH: ");

  double range = projectileRange(elevation, velocity);
  Point shellHit = destinationPoint(toPoint(cannon), range, direction);
  return {shellHit, distanceBetweenPoints(shellHit, toPoint(target))};
}

}  // namespace

void targetPractice(Draws& draws) {
  int hitCount = 0;
  int missCount = 0;
  endLine();
  printLine("Target Practice");
  endLine();
  for (auto level = selectDifficulty(); level.has_value(); level = selectDifficulty()) {
    targetPracticeGame(draws, level->hitRadius, hitCount, missCount);
  }
  printLine("You have chosen to exit to the main menu.");
  endLine();
  printLine("You hit the target ", hitCount, " times.");
  printLine("You missed the target ", missCount, " times.");
  endLine();
}

void targetPracticeGame(Draws& draws, int hitRadius, int& hitCount, int& missCount) {
  GridPoint target = randomLocation(draws, fieldLow, fieldHigh, fieldLow, fieldHigh);
  char repeat = 'y';
  for (bool firstShot = true; repeat != 'n' && repeat != 'N'; firstShot = false) {
    printLine("The target is located at (", target.x, ", ", target.y, ").");
    if (firstShot) {
      report(FieldReport{
          .cannonX = cannon.x, .cannonY = cannon.y, .size = fieldHigh - 1, .revealLine = 0});
      report(TargetReport{.x = target.x, .y = target.y, .hitRadius = hitRadius});
    }
    Landing shell = fireAt(target);
    double missDistance = shell.missDistance;
    bool hit = missDistance <= hitRadius;
    if (hit) {
      printLine("You have hit the target. You can now choose a new target.");
      endLine();
      report(
          ShotReport{.x = shell.point.x, .y = shell.point.y, .distance = missDistance, .hit = hit});
      ++hitCount;
      repeat = 'n';
    } else {
      printLine("Sorry, you missed the target by a distance of ", missDistance, " feet.");
      report(
          ShotReport{.x = shell.point.x, .y = shell.point.y, .distance = missDistance, .hit = hit});
      repeat = ask(anotherShot);
      ++missCount;
      endLine();
    }
  }
}
