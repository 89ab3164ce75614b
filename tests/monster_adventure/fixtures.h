#pragma once

// What the fight and hunt tests share: the printed texts of the dialogue
// and shots aimed with the program's own geometry.

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "ballistics.h"
#include "dialogue.h"

namespace monster_test {

inline std::string str(int value) { return std::to_string(value); }

// The death screen after its key has been typed: the message and the
// GAME OVER banner.
inline const std::string afterDeathKey =
    "\n"
    "You have died... \n\n"
    " XXXXXX    X      X   X    XXXXX\n"
    " X        X X    X X X X   X    \n"
    " X  XXX  XXXXX  X   X   X  XXX  \n"
    " X    X  X   X  X       X  X    \n"
    " XXXXXX  X   X  X       X  XXXXX\n"
    "\n"
    "  XXX   X    X  XXXXX  XXX  \n"
    " X   X  X    X  X      X  X \n"
    " X   X  X    X  XXX    XXX  \n"
    " X   X   X  X   X      X  X \n"
    "  XXX     XX    XXXXX  X   X\n"
    "\n";

// The whole death screen as an in-process dialogue shows it.
inline const std::string deathScreen = "Enter any letter to continue... " + afterDeathKey;

// A real as the program prints it.
inline std::string printed(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

inline std::string weaponMenu(int stakes, int bullets) {
  return "Which weapon will you use to defend yourself? \n(1) Magic Knife\n(2) Clockwork Gun [" +
         str(bullets) + " silvered bullets]\n(3) Wooden Stake [" + str(stakes) + " left]\n";
}

struct Shot {
  double direction;
  double elevation;
  double velocity;

  std::string typed() const {
    return exactText(direction) + " " + exactText(elevation) + " " + exactText(velocity) + "\n";
  }

  // How far from (x, y) it lands when fired by a player of this height.
  double missDistance(double playerHeight, double x, double y) const {
    double landingX;
    double landingY;
    destinationPoint(0, playerHeight - 1, projectileRange(elevation, velocity), direction, landingX,
                     landingY);
    return distanceBetweenPoints(landingX, landingY, x, y);
  }
};

// A shot at 45 degrees along `direction` whose range is as close to
// `range` as the program's arithmetic allows.
inline Shot shotOfRange(double direction, double range) {
  constexpr double elevation = 45;
  double feetPerSecond = std::sqrt(range * GRAVITY / std::sin(2 * (elevation * PI / 180)));
  double velocity = feetPerSecond * 3600 / 5280;
  auto error = [&](double v) { return std::fabs(projectileRange(elevation, v) - range); };
  double best = velocity;
  double v = velocity;
  for (int step = 0; step < 200; ++step) {
    v = std::nextafter(v, projectileRange(elevation, v) < range ? INFINITY : 0.0);
    if (error(v) < error(best)) best = v;
  }
  return {direction, elevation, best};
}

// A horizontal shot along +x landing at x = `range`, on the player's line.
inline Shot shotAlongX(double range) { return shotOfRange(0, range); }

// A shot that lands a few feet out, well clear of anything 5 feet away.
inline const Shot shortShot{0, 45, 10};

struct CreatureTexts {
  std::string name;
  std::string locatedAt;
  std::string heightPrefix;
  std::string remaining;  // "" when the weapon needs no ammunition
  std::string prompts;    // the three shot prompts; the console shows the answers
  std::string hit;
  std::string missPrefix;
  std::string missSuffix;
  std::string outOfAmmunition;
  std::string wrongWeapon;
};

inline const std::string gunPrompts =
    "Please enter the direction to face the gun (horizontal angle in degrees): "
    "Please enter the elevation of the gun in degrees: "
    "Please enter the velocity setting of the gun in MPH: ";

inline const CreatureTexts werewolf{
    "werewolf",
    "The werewolf is located at (",
    "He is about ",
    " bullets remaining.\n",
    gunPrompts,
    "You have shot the werewolf in the heart. He is dead. \n\n",
    "Sorry, you missed the werewolf by a distance of ",
    " feet.\n\n",
    "You are out of silvered bullets and cannot fire any more shots.\n"
    "The werewolf is upon you within seconds. He rips your heart out and mauls your body.\n\n",
    "The weapon has no effect on the werewolf. He is upon you within seconds. He rips your "
    "heart out and mauls your body.\n\n",
};

inline const CreatureTexts zombie{
    "zombie",
    "The zombie is located at (",
    "He is about ",
    " bullets remaining.\n",
    gunPrompts,
    "You have shot the zombie in the head. He is dead. \n\n",
    "Sorry, you missed the zombie's head by a distance of ",
    " feet.\n\n",
    "You are out of silvered bullets and cannot fire any more shots.\n"
    "The zombie gets close and bites you.\n\n",
    "The weapon allows the zombie to get too close. He is upon you and bites you.\n\n",
};

inline const CreatureTexts ghost{
    "ghost",
    "The ghost is located at (",
    "It is about ",
    "",
    "Please enter the direction you want to face (horizontal angle in degrees): "
    "Please enter the angle you want to throw the knife in degrees: "
    "Please enter the velocity to throw the knife in MPH: ",
    "You have thrown the magic knife. It sticks into the ghost as if the ghost is\n"
    "solid. The ghost dissipates into a mist, it is dead. As your knife falls to the\n"
    "ground, it disappears and returns to its sheath.\n\n",
    "Sorry, you missed the ghost by a distance of ",
    " feet. As you see your magic\n"
    "knife hit the ground, it disappears and reappears in its sheath.\n\n",
    "",
    "The weapon passes right through the spirit, having no effect, as if it isn't \n"
    "really there. The ghost wisps up to you and rips your soul from your body.\n\n",
};

inline const CreatureTexts vampire{
    "vampire",
    "The vampire is located at (",
    "He is about ",
    " wooden stakes remaining.\n",
    "Please enter the direction you want to face (horizontal angle in degrees): "
    "Please enter the angle you want to throw the stake in degrees: "
    "Please enter the velocity to throw the stake in MPH: ",
    "You have thrown a stake into the vampire's heart. He bursts into a cloud of ash.\n\n",
    "Sorry, you missed the vampire by a distance of ",
    " feet.\n\n",
    "You are out of wooden stakes and cannot throw any more.\n"
    "The vampire is behind you in the blink of an eye. He sinks his teeth into\n"
    "your neck and entirely drains your body of blood within seconds.\n\n",
    "The weapon has no effect on the vampire. He is behind you in the blink of an\n"
    "eye. He sinks his teeth into your neck and entirely drains your body of\n"
    "blood within seconds.\n\n",
};

// One pass of the shot loop up to the answers: location, height, the
// ammunition left and the prompts.
inline std::string aiming(const CreatureTexts& texts, int x, int y, int shownHeight,
                          int ammunition) {
  std::string text = texts.locatedAt + str(x) + ", " + str(y) + ").\n" + texts.heightPrefix +
                     str(shownHeight) + " feet tall.\n";
  if (!texts.remaining.empty()) text += "You have " + str(ammunition) + texts.remaining;
  return text + texts.prompts;
}

inline std::string missed(const CreatureTexts& texts, double distance) {
  return texts.missPrefix + printed(distance) + texts.missSuffix;
}

}  // namespace monster_test
