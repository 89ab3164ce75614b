#pragma once

#include <string_view>

// Gloamstalk, the monster adventure: the player wanders a forest, meets one
// creature (or falling tree) after another and fights until killed. The
// supplies and the tally of a hunt belong to the hunt and are changed in
// place by its events; what comes, where and how tall, and what it leaves,
// from the session's draws.

struct Console;  // console.h
struct Session;  // session.h

// Everything one hunt keeps: the player's height, read at the start, and
// the supplies and kills that the events change.
struct Hunt {
  double playerHeight = 0;
  int stakeCount = 3;
  int bulletCount = 25;
  int numKills = 0;
};

// How a fight, or any event of the hunt, ends.
enum class Outcome { creatureDied, playerDied };

// The three weapons, in the order of the weapon menu.
enum class Weapon { knife, gun, stake };

// ---------------------------------------------------------------- the hunt (hunt.cpp)

// The feature behind main-menu choice 5: the title banner, then one hunt
// to the player's death.
void monsterGame(Session& session);

// Its steps, exposed for tests:

// Prints the Gloamstalk title in block letters and its tagline.
void displayBanner(Console& console);

// Asks the player's height, hands out the supplies and plays events until
// one kills the player; then the death screen and the kill tally.
void monsterHunt(Session& session);

// Draws the next event (a falling tree only once something has been
// killed), announces it and plays it.
Outcome encounter(Session& session, Hunt& hunt);

// Whittles 3 to 44 stakes from a fallen tree, tells the player how many
// they now have beside their `stakeCount`, then waits for a key; returns the
// stakes made.
int fallingTree(Session& session, int stakeCount);

// Waits for a key, then prints the death message and the GAME OVER banner.
void gameOver(Console& console);

// ---------------------------------------------------------------- the fights (fights.cpp)

// Shows the weapon menu with the current counts until 1 (knife), 2 (gun)
// or 3 (stake) is chosen.
Weapon chooseWeapon(Console& console, int stakeCount, int bulletCount);

// Asks `question` and reads a throwing velocity in mph, greater than 0 and
// less than 90.
double getThrowVelocity(Console& console, std::string_view question);

// The four fights. Each places its creature 5 to 199 feet out on both axes,
// shows the weapon menu and lets the player, who stands at (0, height - 1),
// shoot or throw until one of the two is dead.
Outcome werewolfFight(Session& session, Hunt& hunt);
Outcome zombieFight(Session& session, Hunt& hunt);
Outcome ghostFight(Session& session, Hunt& hunt);
Outcome vampireFight(Session& session, Hunt& hunt);
