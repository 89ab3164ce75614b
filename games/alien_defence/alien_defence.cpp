#include "alien_defence.h"

#include "ballistics.h"
#include "console.h"
#include "prompts.h"
#include "reports.h"
#include "session.h"

namespace {

// What each level sets, in the order of Level: how near a marshmallow must
// land to feed the alien, in feet, and the radar's uses for the whole game.
struct Preset {
  int hitRadius;
  int radarCharges;
};
constexpr Preset presets[] = {
    {.hitRadius = 100, .radarCharges = 20},  // Easy
    {.hitRadius = 25, .radarCharges = 6},    // Medium
    {.hitRadius = 5, .radarCharges = 2},     // Hard
};

constexpr GridPoint cannon = cannonPoint;
// The barrel at the start of a game: straight ahead, halfway up.
constexpr double firstHeading = 90;
constexpr double firstElevation = 45;
// How far the aliens come down each turn at the start of a game.
constexpr int firstStep = 300;
constexpr int alienEntryY = 5000;
constexpr int alienXLow = 0;
// The upper bound of a draw is left out, so x runs from 0 to 5000, and likewise a step grows by 0
// to 500.
constexpr int alienXHigh = 5001;
constexpr int revealLine = 2000;
constexpr int stepGrowthLow = 0;
constexpr int stepGrowthHigh = 501;
constexpr int largestStep = 3000;
constexpr int resetStep = 500;
constexpr double flashRadius = 500;
constexpr double lowestElevation = 10;
constexpr double highestElevation = 80;
constexpr int aliensToLose = 10;

// Everything one game keeps. The barrel, the step, the radar and the
// counters carry over from alien to alien; only the alien's own values
// start again.
struct Invasion {
  Session& session;
  int hitRadius;
  int radarCharges;
  double hAngle = firstHeading;
  double elevation = firstElevation;
  int alienStep = firstStep;
  int marshmallowCount = 0;
  int fedCount = 0;
  int pastCount = 0;
  GridPoint alien{.x = 0, .y = alienEntryY};
  bool alienDone = false;
  bool quitting = false;
  int turn = 0;  // of this alien; 0 as it arrives
};

void printAlienPosition(const Invasion& game) {
  Console& console = game.session.console;
  printLine(console, "The alien is located at (", game.alien.x, ", ", game.alien.y, ").");
  report(game.session.listener,
         AlienReport{.x = game.alien.x, .y = game.alien.y, .turn = {game.turn}});
}

void growStep(Invasion& game) {
  game.alienStep += randomInRange(game.session.draws, stepGrowthLow, stepGrowthHigh);
}

// The shot lands where the barrel points; the alien stands where it was
// before this turn's move.
void fireCannon(Invasion& game) {
  Console& console = game.session.console;
  // The projectile is asked for before the velocity, and both before anything is worked out; the
  // barrel's two angles come from earlier turns.
  Projectile type = chooseProjectile(console);
  int velocity = getVelocityPercent(console);
  double range = projectileRange(game.elevation, velocity);
  Point shellHit = destinationPoint(toPoint(cannon), range, game.hAngle);
  double missDistance = distanceBetweenPoints(shellHit, toPoint(game.alien));
  if (type == Projectile::flashGrenade) {
    bool revealed = missDistance <= flashRadius;
    if (revealed) {
      printLine(console, "The target has been sighted at (", game.alien.x, ", ", game.alien.y,
                ").");
    } else {
      printLine(console, "Nothing is revealed in the flash.");
    }
    report(game.session.listener, FlashReport{.x = shellHit.x,
                                              .y = shellHit.y,
                                              .radius = flashRadius,
                                              .revealed = revealed,
                                              .turn = {game.turn}});
    // Sent after the flash, so a listener gets the burst first and then the alien it showed, both
    // with the same turn number.
    if (revealed) {
      report(game.session.listener,
             AlienReport{.x = game.alien.x, .y = game.alien.y, .turn = {game.turn}});
    }
    // Leaves before the marshmallow count, so grenades are not in the loss summary's total and
    // cannot end the alien.
    return;
  }
  ++game.marshmallowCount;
  // A miss distance equal to the hit radius still feeds the alien.
  bool fed = missDistance <= game.hitRadius;
  if (fed) {
    printLine(console, "The alien gobbles up the marshmallow and leaves the planet.");
    ++game.fedCount;
    game.alienDone = true;
    growStep(game);
  } else {
    printLine(console, "You missed the alien and it still approaches.");
  }
  report(game.session.listener,
         MarshmallowReport{.x = shellHit.x, .y = shellHit.y, .fed = fed, .turn = {game.turn}});
}

void consultRadar(Invasion& game) {
  Console& console = game.session.console;
  if (game.radarCharges <= 0) {
    printLine(console, "The radar malfunctioned.");
    return;
  }
  double angle = horizontalAngle(toPoint(cannon), toPoint(game.alien));
  // A charge is spent only when a bearing is given; with none left, the turn is used up all the
  // same and the alien moves.
  --game.radarCharges;
  // No blank before "degrees": the dialogue is the interface; do not correct it.
  printLine(console, "The alien is at ", angle, "degrees.");
  report(game.session.listener, RadarReport{.angle = angle, .turn = {game.turn}});
}

// The shift is relative and lasts: from 90, a left turn of 10 gives 80, and the next shift starts
// from there.
void turnBarrel(Invasion& game) { game.hAngle += getHorizontalShift(game.session.console); }

void raiseBarrel(Invasion& game) {
  game.elevation += getElevationShift(game.session.console);
  // The sum is held within 10 to 80 rather than refused: 74 raised by 20 would be 94 and becomes
  // 80.
  if (game.elevation <= lowestElevation) {
    game.elevation = lowestElevation;
  } else if (game.elevation >= highestElevation) {
    game.elevation = highestElevation;
  }
}

// Counts toward the ten that lose the game, like an alien that got past, but leaves the step as it
// is. With alienDone set, the alien makes no further move.
void letGo(Invasion& game) {
  ++game.pastCount;
  game.alienDone = true;
}

void quit(Invasion& game) { game.quitting = true; }

using Turn = void (*)(Invasion&);

// The order here is the order of the numbers on the menu, and the complaint below names the range
// 1 to 6, so a change to this list must change that text too.
constexpr MenuItem<Turn> turns[] = {
    {"Fire the Cannon", fireCannon},
    {"Consult the Radar", consultRadar},
    {"Adjust the Cannon's Horizontal Angle", turnBarrel},
    {"Adjust the Cannon's Elevation Angle", raiseBarrel},
    {"Let this ET Go", letGo},
    {"Quit the Game", quit},
};
constexpr Menu<Turn> turnMenu{
    .heading = "Choose an option for this turn:",
    .items = turns,
    .complaint = "That entry was not from 1 to 6. Please enter a choice from 1 to 6.\n\n",
};

// The player sees the alien again only as it drops below the reveal line.
void moveAlien(Invasion& game) {
  // Worked out before y changes, since it needs both the old and the new place: from 2100 a step
  // of 300 leads to 1800, across 2000, and the alien is shown at 1800.
  bool crossesLine = game.alien.y > revealLine && game.alien.y - game.alienStep < revealLine;
  game.alien.y -= game.alienStep;
  if (crossesLine) {
    printAlienPosition(game);
  }
}

void checkGotPast(Invasion& game) {
  Console& console = game.session.console;
  // Reaching y = 0 exactly already counts as getting past.
  if (game.alien.y > 0) {
    return;
  }
  printLine(console, "The alien got past you.");
  endLine(console);
  ++game.pastCount;
  game.alienDone = true;
  growStep(game);
}

// Plays one alien from its arrival to its end, or until the player quits.
// Quitting is a turn too: the alien still moves.
void playAlien(Invasion& game) {
  game.alienDone = false;
  game.alien.y = alienEntryY;
  game.alien.x = randomInRange(game.session.draws, alienXLow, alienXHigh);
  game.turn = 0;
  report(
      game.session.listener,
      FieldReport{
          .cannonX = cannon.x, .cannonY = cannon.y, .size = alienEntryY, .revealLine = revealLine});
  printAlienPosition(game);
  do {
    Turn action = chooseFrom(game.session.console, turnMenu);
    // Raised before the action, so the reports of the first turn carry 1 and only those of the
    // arrival carry 0.
    ++game.turn;
    action(game);
    // An alien fed or let go must not move as well, or it could be counted a second time as having
    // got past.
    if (!game.alienDone) {
      moveAlien(game);
      checkGotPast(game);
    }
    // Reset here, after any growth and before any move, so no move ever
    // uses a step above the largest.
    if (game.alienStep > largestStep) {
      // A step of 2900 that grows by 200 is 3100 and drops to 500, while exactly 3000 stays.
      game.alienStep = resetStep;
    }
  } while (!game.alienDone && !game.quitting);
}

void printLossSummary(const Invasion& game) {
  Console& console = game.session.console;
  printLine(console, "You lost the game.");
  endLine(console);
  printLine(console, "You successfully fed ", game.fedCount, " aliens and sent ", "them home.");
  printLine(console, game.pastCount, " got across the border and infected the world.");
  printLine(console, "You shot ", game.marshmallowCount, " marshmallows at the aliens.");
  endLine(console);
}

}  // namespace

void alienGame(Session& session) {
  Console& console = session.console;
  endLine(console);
  printLine(console, "Skyquell");
  endLine(console);
  for (auto level = selectDifficulty(console); level.has_value();
       level = selectDifficulty(console)) {
    const Preset& preset = presetAt(presets, *level);
    alienInvasion(session, preset.hitRadius, preset.radarCharges);
  }
}

void alienInvasion(Session& session, int hitRadius, int radarCharges) {
  Console& console = session.console;
  // The members not given here take their defaults, so every game starts with a fresh barrel, step
  // and counters.
  Invasion game{session, hitRadius, radarCharges};
  for (;;) {
    playAlien(game);
    // Tested before quitting: the alien still moves on the quitting turn, and if it is the tenth
    // to get past, the loss summary is printed.
    if (game.pastCount >= aliensToLose) {
      printLossSummary(game);
      return;
    }
    if (game.quitting) {
      return;
    }
    printLine(console, "The tripwire has been activated again!");
    endLine(console);
  }
}
