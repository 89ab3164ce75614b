#pragma once

// What the fight and hunt tests share: the creatures' texts and shots
// aimed from the player's spot.

#include <string>

#include "aiming.h"
#include "texts.h"

namespace monster_adventure {

inline std::string str(int value) { return std::to_string(value); }

// Raw draws putting a creature at (100, 150): a coordinate is 5 + value % 195.
constexpr int at100 = 95;
constexpr int at150 = 145;

// How far from (x, y) a shot lands when fired by a player of this height,
// who stands at (0, height - 1).
inline double missFromHeight(const Shot& shot, double playerHeight, double x, double y) {
  return shot.missDistance(0, playerHeight - 1, x, y);
}

// A horizontal shot along +x landing at x = `range`, on the player's line.
inline Shot shotAlongX(double range) { return {0, 45, velocityForRange(45, range)}; }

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

inline const std::string gunPrompts = monster_adventure::gunDirection +
                                      monster_adventure::gunElevation +
                                      monster_adventure::gunVelocity;

inline const CreatureTexts werewolf{
    .name = "werewolf",
    .locatedAt = "The werewolf is located at (",
    .heightPrefix = "He is about ",
    .remaining = " bullets remaining.\n",
    .prompts = gunPrompts,
    .hit = "You have shot the werewolf in the heart. He is dead. \n\n",
    .missPrefix = "Sorry, you missed the werewolf by a distance of ",
    .missSuffix = " feet.\n\n",
    .outOfAmmunition =
        "You are out of silvered bullets and cannot fire any more shots.\n"
        "The werewolf is upon you within seconds. He rips your heart out and mauls your body.\n\n",
    .wrongWeapon =
        "The weapon has no effect on the werewolf. He is upon you within seconds. He rips your "
        "heart out and mauls your body.\n\n",
};

inline const CreatureTexts zombie{
    .name = "zombie",
    .locatedAt = "The zombie is located at (",
    .heightPrefix = "He is about ",
    .remaining = " bullets remaining.\n",
    .prompts = gunPrompts,
    .hit = "You have shot the zombie in the head. He is dead. \n\n",
    .missPrefix = "Sorry, you missed the zombie's head by a distance of ",
    .missSuffix = " feet.\n\n",
    .outOfAmmunition =
        "You are out of silvered bullets and cannot fire any more shots.\n"
        "The zombie gets close and bites you.\n\n",
    .wrongWeapon =
        "The weapon allows the zombie to get too close. He is upon you and bites you.\n\n",
};

inline const CreatureTexts ghost{
    .name = "ghost",
    .locatedAt = "The ghost is located at (",
    .heightPrefix = "It is about ",
    .remaining = "",
    .prompts = monster_adventure::throwDirection + monster_adventure::knifeElevation +
               monster_adventure::knifeVelocity,
    .hit =
        "You have thrown the magic knife. It sticks into the ghost as if the ghost is\n"
        "solid. The ghost dissipates into a mist, it is dead. As your knife falls to the\n"
        "ground, it disappears and returns to its sheath.\n\n",
    .missPrefix = "Sorry, you missed the ghost by a distance of ",
    .missSuffix =
        " feet. As you see your magic\n"
        "knife hit the ground, it disappears and reappears in its sheath.\n\n",
    .outOfAmmunition = "",
    .wrongWeapon =
        "The weapon passes right through the spirit, having no effect, as if it isn't \n"
        "really there. The ghost wisps up to you and rips your soul from your body.\n\n",
};

inline const CreatureTexts vampire{
    .name = "vampire",
    .locatedAt = "The vampire is located at (",
    .heightPrefix = "He is about ",
    .remaining = " wooden stakes remaining.\n",
    .prompts = monster_adventure::throwDirection +
               "Please enter the angle you want to throw the stake in degrees: "
               "Please enter the velocity to throw the stake in MPH: ",
    .hit = "You have thrown a stake into the vampire's heart. He bursts into a cloud of ash.\n\n",
    .missPrefix = "Sorry, you missed the vampire by a distance of ",
    .missSuffix = " feet.\n\n",
    .outOfAmmunition =
        "You are out of wooden stakes and cannot throw any more.\n"
        "The vampire is behind you in the blink of an eye. He sinks his teeth into\n"
        "your neck and entirely drains your body of blood within seconds.\n\n",
    .wrongWeapon =
        "The weapon has no effect on the vampire. He is behind you in the blink of an\n"
        "eye. He sinks his teeth into your neck and entirely drains your body of\n"
        "blood within seconds.\n\n",
};

// One pass of the shot loop up to the answers: location, height, the
// ammunition left and the prompts.
inline std::string aimingLines(const CreatureTexts& texts, int x, int y, int shownHeight,
                               int ammunition) {
  std::string text = texts.locatedAt + str(x) + ", " + str(y) + ").\n" + texts.heightPrefix +
                     str(shownHeight) + " feet tall.\n";
  if (!texts.remaining.empty()) text += "You have " + str(ammunition) + texts.remaining;
  return text + texts.prompts;
}

inline std::string missed(const CreatureTexts& texts, double distance) {
  return texts.missPrefix + printed(distance) + texts.missSuffix;
}

}  // namespace monster_adventure
