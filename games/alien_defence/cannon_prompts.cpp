/*
 * Asks the player how to load and aim the cannon. Fixed menus and questions hold the wording and
 * the rules, and the four functions pass them to chooseFrom or ask and turn the answers into a
 * projectile, a velocity or a signed shift. No state is kept here; the game adds the shifts to its
 * barrel.
 */
#include "alien_defence.h"

#include "console.h"

namespace {

constexpr int maximumVelocity = 250;

bool isPercent(int percent) { return percent >= 1 && percent <= 100; }
// Both ends are refused, so a turn is never 0; a change of elevation, below, may be.
bool isTurn(double degrees) { return degrees > 0 && degrees < 30; }
bool isElevationShift(double degrees) { return degrees > -30 && degrees < 30; }

constexpr MenuItem<Projectile> projectiles[] = {{"Flash Grenade", Projectile::flashGrenade},
                                                {"Marshmallow", Projectile::marshmallow}};
constexpr Menu<Projectile> projectileMenu{
    .heading = "Which do you want to fire?",
    .items = projectiles,
    .complaint = "Please enter either 1 or 2.\n",
};

// The sign of the turn: to the left the horizontal angle shrinks.
constexpr MenuItem<double> directions[] = {{"Left", -1.0}, {"Right", 1.0}};
constexpr Menu<double> directionMenu{
    .heading = "Which direction do you want to shift?",
    .items = directions,
    .complaint = "Please enter a 1 or 2.\n",
};

// "to you want" and the ranges written "(0>30)" are the dialogue, which
// scripts match byte for byte: do not correct them.
constexpr Rule<int> percentRules[] = {{isPercent, "Please enter a value from 1 to 100.\n"}};
constexpr Question<int> velocityPercent{
    "What percentage of the maximum velocity to you want to use? (1-100) ", percentRules, true};

constexpr Rule<double> turnRules[] = {{isTurn, "Please enter a value between 0 and 30.\n"}};
constexpr Question<double> turnDegrees{"How many degrees do you want to shift? (0>30) ", turnRules,
                                       true};

constexpr Rule<double> elevationRules[] = {
    {isElevationShift, "Please enter a value between -30 and 30.\n"}};
constexpr Question<double> elevationShift{"How many degrees do you want to shift? (-30>30) ",
                                          elevationRules, true};

}  // namespace

Projectile chooseProjectile(Console& console) { return chooseFrom(console, projectileMenu); }

int getVelocityPercent(Console& console) {
  // Multiplying first keeps the whole-number division exact until the end: 75 gives 18750 / 100 =
  // 187. Dividing first would turn every percentage below 100 into 0.
  return ask(console, velocityPercent) * maximumVelocity / 100;
}

double getHorizontalShift(Console& console) {
  // A statement of its own, so the direction is asked before the degrees. Left with 12.5 returns
  // -12.5.
  double sign = chooseFrom(console, directionMenu);
  return sign * ask(console, turnDegrees);
}

double getElevationShift(Console& console) { return ask(console, elevationShift); }
