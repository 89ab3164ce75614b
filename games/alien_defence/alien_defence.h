#pragma once

// Skyquell, the alien defence game: a cannon at (2500, 0) against aliens
// that come down from y = 5000, and the prompts that aim and load it. The
// aliens' places and steps come from the session's draws.

struct Console;  // console.h
struct Session;  // session.h

// ---------------------------------------------------------------- the game (alien_defence.cpp)

// The feature behind main-menu choice 4: the title, then one game per
// difficulty chosen, until Exit Game.
void alienGame(Session& session);

// Its steps, exposed for tests:

// Plays one game with the given hit radius (feet) and radar uses; returns
// when ten aliens have got past or been let go, or the player quits.
void alienInvasion(Session& session, int hitRadius, int radarCharges);

// ------------------------------------------------------- the cannon's prompts (cannon_prompts.cpp)

enum class Projectile { flashGrenade, marshmallow };

// Asks for the projectile: 1 for a flash grenade, 2 for a marshmallow.
Projectile chooseProjectile(Console& console);

// Asks for a percentage (1 to 100) of the 250 mph maximum; returns that
// velocity in whole miles per hour, the fraction dropped.
int getVelocityPercent(Console& console);

// Asks for a direction (1 Left, 2 Right) and then a turn strictly between
// 0 and 30 degrees; returns the turn, negative to the left.
double getHorizontalShift(Console& console);

// Asks for a change of elevation strictly between -30 and 30 degrees.
double getElevationShift(Console& console);
