#pragma once

#include <string_view>

// Gloamstalk, the monster adventure: the player wanders a forest, meets one
// creature (or falling tree) after another and fights until killed. The
// counters of a hunt (stakes, bullets, kills) belong to the hunt and are
// changed in place by the events; every fight returns 1 when the player
// died and 0 when the creature did.

// ---------------------------------------------------------------- the hunt (hunt.cpp)

// The feature behind main-menu choice 5: the title banner, then one hunt
// to the player's death.
void monsterGame();

// Its steps, exposed for tests:

// Prints the Gloamstalk title in block letters and its tagline.
void displayBanner();

// Asks the player's height, hands out the supplies and plays events until
// one kills the player; then the death screen and the kill tally.
void monsterHunt();

// Draws the next event (a falling tree only once something has been
// killed), announces it and plays it; returns 1 if the player died.
int encounter(int& numKills, int& stakeCount, int& bulletCount, double playerHeight);

// Adds 3 to 44 stakes whittled from a fallen tree, then waits for a key.
void fallingTree(int& stakeCount);

// Waits for a key, then prints the death message and the GAME OVER banner.
void gameOver();

// ---------------------------------------------------------------- the fights (fights.cpp)

// Shows the weapon menu with the current counts until 1 (knife), 2 (gun)
// or 3 (stake) is chosen.
int chooseWeapon(const int& stakeCount, const int& bulletCount);

// Asks `question` and reads a throwing velocity in mph, greater than 0 and
// less than 90.
double getThrowVelocity(std::string_view question);

// The four fights. Each places its creature 5 to 199 feet out on both axes,
// shows the weapon menu and lets the player shoot or throw until one of the
// two is dead.
int werewolfFight(int& stakeCount, int& bulletCount, int& numKills, double playerHeight);
int zombieFight(int& stakeCount, int& bulletCount, int& numKills, double playerHeight);
int ghostFight(int& stakeCount, int& bulletCount, int& numKills, double playerHeight);
int vampireFight(int& stakeCount, int& bulletCount, int& numKills, double playerHeight);
