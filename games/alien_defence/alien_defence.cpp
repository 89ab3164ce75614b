#include "alien_defence.h"

#include "ballistics.h"
#include "console.h"

namespace {

struct Difficulty {
  int hitRadius;
  int radarCharges;
};

// Easy, Medium and Hard, in the order of the difficulty menu.
constexpr Difficulty difficulties[] = {{100, 20}, {25, 6}, {5, 2}};
constexpr int exitGame = 4;

constexpr int alienEntryY = 5000;
constexpr int alienXLow = 0;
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

// The choices of the turn menu, of the projectile menu and of the direction
// menu, as the player types them.
constexpr int fireChoice = 1;
constexpr int radarChoice = 2;
constexpr int turnChoice = 3;
constexpr int raiseChoice = 4;
constexpr int letGoChoice = 5;
constexpr int quitChoice = 6;
constexpr int flashGrenade = 1;
constexpr int turnLeft = 1;

constexpr Menu turnMenu{
    .lines =
        "Choose an option for this turn:\n"
        "(1) Fire the Cannon\n"
        "(2) Consult the Radar\n"
        "(3) Adjust the Cannon's Horizontal Angle\n"
        "(4) Adjust the Cannon's Elevation Angle\n"
        "(5) Let this ET Go\n"
        "(6) Quit the Game\n",
    .first = fireChoice,
    .last = quitChoice,
    .complaint = "That entry was not from 1 to 6. Please enter a choice from 1 to 6.\n\n",
};

// Everything one game keeps. The barrel, the step, the radar and the
// counters carry over from alien to alien; only the alien's own values
// start again.
struct Invasion {
  int hitRadius;
  int radarCharges;
  int cannonX = 2500;
  int cannonY = 0;
  double hAngle = 90;
  double elevation = 45;
  int alienStep = 300;
  int marshmallowCount = 0;
  int fedCount = 0;
  int pastCount = 0;
  int alienX = 0;
  int alienY = alienEntryY;
  bool alienDone = false;
  int turn = 0;  // of this alien; 0 as it arrives
};

void printAlienPosition(const Invasion& game) {
  printLine("The alien is located at (", game.alienX, ", ", game.alienY, ").");
  reportAlien(game.alienX, game.alienY, game.turn);
}

void growStep(Invasion& game) { game.alienStep += randomInRange(stepGrowthLow, stepGrowthHigh); }

// The shot lands where the barrel points; the alien stands where it was
// before this turn's move.
void fireCannon(Invasion& game) {
  int type = chooseProjectile();
  int velocity = getVelocityPercent();
  double range = projectileRange(game.elevation, velocity);
  double shellHitX;
  double shellHitY;
  destinationPoint(game.cannonX, game.cannonY, range, game.hAngle, shellHitX, shellHitY);
  double missDistance = distanceBetweenPoints(shellHitX, shellHitY, game.alienX, game.alienY);
  if (type == flashGrenade) {
    bool revealed = missDistance <= flashRadius;
    if (revealed) {
      printLine("The target has been sighted at (", game.alienX, ", ", game.alienY, ").");
    } else {
      printLine("Nothing is revealed in the flash.");
    }
    reportFlash(shellHitX, shellHitY, flashRadius, revealed, game.turn);
    if (revealed) {
      reportAlien(game.alienX, game.alienY, game.turn);
    }
    return;
  }
  ++game.marshmallowCount;
  bool fed = missDistance <= game.hitRadius;
  if (fed) {
    printLine("The alien gobbles up the marshmallow and leaves the planet.");
    ++game.fedCount;
    game.alienDone = true;
    growStep(game);
  } else {
    printLine("You missed the alien and it still approaches.");
  }
  reportMarshmallow(shellHitX, shellHitY, fed, game.turn);
}

void consultRadar(Invasion& game) {
  if (game.radarCharges <= 0) {
    printLine("The radar malfunctioned.");
    return;
  }
  double angle = horizontalAngle(game.cannonX, game.cannonY, game.alienX, game.alienY);
  --game.radarCharges;
  // No blank before "degrees": the dialogue is the interface; do not correct it.
  printLine("The alien is at ", angle, "degrees.");
}

void turnBarrel(Invasion& game) {
  double hDegreeShift;
  int directionChoice;
  getHorizontalShift(hDegreeShift, directionChoice);
  game.hAngle += directionChoice == turnLeft ? -hDegreeShift : hDegreeShift;
}

void raiseBarrel(Invasion& game) {
  game.elevation += getElevationShift();
  if (game.elevation <= lowestElevation) {
    game.elevation = lowestElevation;
  } else if (game.elevation >= highestElevation) {
    game.elevation = highestElevation;
  }
}

void carryOut(Invasion& game, int menuChoice) {
  switch (menuChoice) {
    case fireChoice:
      fireCannon(game);
      break;
    case radarChoice:
      consultRadar(game);
      break;
    case turnChoice:
      turnBarrel(game);
      break;
    case raiseChoice:
      raiseBarrel(game);
      break;
    case letGoChoice:
      ++game.pastCount;
      game.alienDone = true;
      break;
    default:
      break;
  }
}

// The player sees the alien again only as it drops below the reveal line.
void moveAlien(Invasion& game) {
  bool crossesLine = game.alienY > revealLine && game.alienY - game.alienStep < revealLine;
  game.alienY -= game.alienStep;
  if (crossesLine) {
    printAlienPosition(game);
  }
}

void checkGotPast(Invasion& game) {
  if (game.alienY > 0) {
    return;
  }
  printLine("The alien got past you.");
  endLine();
  ++game.pastCount;
  game.alienDone = true;
  growStep(game);
}

// Plays one alien from its arrival to its end; returns the last turn's choice.
int playAlien(Invasion& game) {
  game.alienDone = false;
  game.alienY = alienEntryY;
  game.alienX = randomInRange(alienXLow, alienXHigh);
  game.turn = 0;
  reportField(game.cannonX, game.cannonY, alienEntryY, revealLine);
  printAlienPosition(game);
  int menuChoice;
  do {
    menuChoice = chooseFrom(turnMenu);
    ++game.turn;
    carryOut(game, menuChoice);
    if (!game.alienDone) {
      moveAlien(game);
      checkGotPast(game);
    }
    // Reset here, after any growth and before any move, so no move ever
    // uses a step above the largest.
    if (game.alienStep > largestStep) {
      game.alienStep = resetStep;
    }
  } while (!game.alienDone && menuChoice != quitChoice);
  return menuChoice;
}

void printLossSummary(const Invasion& game) {
  printLine("You lost the game.");
  endLine();
  printLine("You successfully fed ", game.fedCount, " aliens and sent ", "them home.");
  printLine(game.pastCount, " got across the border and infected the world.");
  printLine("You shot ", game.marshmallowCount, " marshmallows at the aliens.");
  endLine();
}

}  // namespace

void alienGame() {
  endLine();
  printLine("Skyquell");
  endLine();
  for (int choice = selectDifficulty(); choice != exitGame; choice = selectDifficulty()) {
    const Difficulty& difficulty = difficulties[choice - 1];
    alienInvasion(difficulty.hitRadius, difficulty.radarCharges);
  }
}

void alienInvasion(int hitRadius, int radarCharges) {
  Invasion game{hitRadius, radarCharges};
  for (;;) {
    int menuChoice = playAlien(game);
    if (game.pastCount >= aliensToLose) {
      printLossSummary(game);
      return;
    }
    if (menuChoice == quitChoice) {
      return;
    }
    printLine("The tripwire has been activated again!");
    endLine();
  }
}
