/*
 * Plays rounds of aiming and firing at a random target and keeps the score of the visit.
 * targetPractice turns the chosen level into a hit radius and passes it to targetPracticeGame,
 * which places one target and calls fireAt until a hit or a refusal. The tally of that round is
 * then added to the visit's totals. The session's listener hears of the field and the target once
 * a round, and of every shot after its outcome is printed.
 */
#include "target_practice.h"

#include "ballistics.h"
#include "console.h"
#include "prompts.h"
#include "reports.h"
#include "session.h"

namespace {

// How near a shell must land to hit, in feet, at each level in the order
// of Level: Easy, Medium, Hard.
constexpr int hitRadii[] = {100, 25, 5};

constexpr GridPoint cannon = cannonPoint;
// Targets lie in the square from 0 to 5000 feet on both axes.
constexpr int fieldLow = 0;
// One past the largest coordinate, as the draw leaves out its upper bound; the field report
// therefore sends fieldHigh - 1, which is 5000, as the size.
constexpr int fieldHigh = 5001;

// Any character answers; only n or N declines.
constexpr Question<char> anotherShot{"Would you like to take another shot? (y/n) ", {}};

struct Landing {
  Point point;
  double missDistance;
};

// Reads the aim and fires; returns where the shell lands, and how far from
// the target.
Landing fireAt(Console& console, GridPoint target) {
  // Each answer is read in a statement of its own, which fixes the order of the prompts; as
  // arguments of a single call they could be evaluated in any order.
  double direction =
      getHorizontalAngle(console,
                         "Please enter the direction to face the barrel (horizontal angle in "
                         "degrees): ");
  double elevation =
      getElevationAngle(console, "Please enter the elevation of the barrel in degrees: ");
  double velocity = getVelocity(console, "Please enter the velocity of the projectile in MPH: ");

  double range = projectileRange(elevation, velocity);
  Point shellHit = destinationPoint(toPoint(cannon), range, direction);
  return {shellHit, distanceBetweenPoints(shellHit, toPoint(target))};
}

}  // namespace

void targetPractice(Session& session) {
  Console& console = session.console;
  Tally visit;
  endLine(console);
  printLine(console, "Target Practice");
  endLine(console);
  // Exit Game comes back as an empty optional and ends the loop, so level is dereferenced only
  // when it holds a value.
  for (auto level = selectDifficulty(console); level.has_value();
       level = selectDifficulty(console)) {
    Tally target = targetPracticeGame(session, presetAt(hitRadii, *level));
    visit.hits += target.hits;
    visit.misses += target.misses;
  }
  printLine(console, "You have chosen to exit to the main menu.");
  endLine(console);
  printLine(console, "You hit the target ", visit.hits, " times.");
  printLine(console, "You missed the target ", visit.misses, " times.");
  endLine(console);
}

Tally targetPracticeGame(Session& session, int hitRadius) {
  Console& console = session.console;
  Tally tally;
  GridPoint target = randomLocation(session.draws, fieldLow, fieldHigh, fieldLow, fieldHigh);
  char repeat = 'y';
  for (bool firstShot = true; repeat != 'n' && repeat != 'N'; firstShot = false) {
    printLine(console, "The target is located at (", target.x, ", ", target.y, ").");
    if (firstShot) {
      // Sent on the first pass only, since the target stays put for the whole round, and field
      // before target.
      report(session.listener,
             FieldReport{
                 .cannonX = cannon.x, .cannonY = cannon.y, .size = fieldHigh - 1, .revealLine = 0});
      report(session.listener, TargetReport{.x = target.x, .y = target.y, .hitRadius = hitRadius});
    }
    Landing shell = fireAt(console, target);
    double missDistance = shell.missDistance;
    // The edge counts as a hit: at Hard, 5 feet away hits and 5.1 misses.
    bool hit = missDistance <= hitRadius;
    if (hit) {
      printLine(console, "You have hit the target. You can now choose a new target.");
      endLine(console);
      report(
          session.listener,
          ShotReport{.x = shell.point.x, .y = shell.point.y, .distance = missDistance, .hit = hit});
      ++tally.hits;
      // Ends the loop without asking, so a round scores at most one hit.
      repeat = 'n';
    } else {
      printLine(console, "Sorry, you missed the target by a distance of ", missDistance, " feet.");
      report(
          session.listener,
          ShotReport{.x = shell.point.x, .y = shell.point.y, .distance = missDistance, .hit = hit});
      repeat = ask(console, anotherShot);
      ++tally.misses;
      endLine(console);
    }
  }
  return tally;
}
