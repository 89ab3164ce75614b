/*
 * Plays one encounter between the player and a single creature. fight holds the course of events
 * shared by all four creatures, and a Creature constant supplies the numbers and texts: the place
 * and height are drawn, a weapon is chosen, and shots follow until the creature is killed or its
 * ammunition, if it uses any, runs out. Stakes, bullets and kills are counted in the caller's
 * Hunt, which is changed in place. The order of the random draws (place, height, then loot after a
 * kill) decides what a given seed plays, so moving a draw changes the game.
 */
#include "monster_adventure.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ballistics.h"
#include "console.h"
#include "prompts.h"
#include "reports.h"
#include "session.h"

namespace {

// Every creature stands from fieldLow to fieldHigh - 1 feet out on both
// axes.
constexpr int fieldLow = 5;
constexpr int fieldHigh = 200;
// Each find of a kill's loot is from lootLow to lootHigh - 1 of its supply.
constexpr int lootLow = 2;
constexpr int lootHigh = 15;
// The player stands at (0, their height less this many feet).
constexpr double playerDrop = 1;
// No throw reaches this speed, in mph.
constexpr double fastestThrow = 90;

// The weapon as the reports name it.
std::string_view reportName(Weapon weapon) {
  // There is no default label, so a compiler that checks switches over enums can point out a
  // weapon added without a name here.
  switch (weapon) {
    case Weapon::knife:
      return "knife";
    case Weapon::gun:
      return "gun";
    case Weapon::stake:
      return "stake";
  }
  return "";  // not a weapon of the menu
}

// Which of the hunt's supplies a weapon uses up or a kill adds to.
enum class Supply { stakes, bullets };

// One kind of find after a kill. A creature's finds are drawn and printed in array order.
struct Loot {
  Supply supply;
  std::string_view text;  // follows "You have found " and the count
};

// Everything that tells one creature's fight from another's. Texts are
// printed with printLines, so a '\n' inside one is an end of line.
struct Creature {
  // Goes only into the report; the printed texts spell the creature out themselves.
  std::string_view name;
  // The one weapon that works; any other choice loses the fight at once. It also decides whether
  // the velocity is asked for as a gun's or as a throw's.
  Weapon weapon;
  // Without it, fight shows no remaining count, charges nothing for a throw and has no death by
  // running out.
  std::optional<Supply> ammunition;  // none for the knife
  int heightLow;                     // the height is drawn from heightLow to heightHigh - 1
  int heightHigh;
  // Changes only what is printed and reported. A werewolf drawn at 2 to 6 feet is shown as 3 to 7.
  int heightShownAbove;  // added to the drawn height for the height line
  // Kept in single precision; widened only for the comparison, so 0.45
  // becomes 0.44999998807907104.
  float radius;
  // When set, radius is not used: a ghost drawn at 11 feet is killed by a knife landing up to 11
  // feet away.
  bool radiusIsHeight;  // the ghost is as wide as it is tall
  // Also printed when the right weapon is chosen but none of its ammunition is left.
  std::string_view wrongWeapon;
  std::string_view locationPrefix;
  std::string_view heightPrefix;
  std::string_view remaining;  // after "You have " and the ammunition count
  std::string_view directionPrompt;
  std::string_view elevationPrompt;
  std::string_view velocityPrompt;
  std::string_view hit;
  std::span<const Loot> loot;
  // The distance of the miss is printed between this and missSuffix.
  std::string_view missPrefix;
  std::string_view missSuffix;
  // Printed just before ammunitionDeath when a miss uses up the last bullet or stake.
  std::string_view outOfAmmunition;
  std::string_view ammunitionDeath;
};

// The texts below are the dialogue byte for byte, the blanks left at the
// ends of some lines included: they are the interface, do not correct them.
constexpr std::string_view gunDirection =
    "Please enter the direction to face the gun (horizontal angle in degrees): ";
constexpr std::string_view gunElevation = "Please enter the elevation of the gun in degrees: ";
constexpr std::string_view gunVelocity = "Please enter the velocity setting of the gun in MPH: ";
constexpr std::string_view throwDirection =
    "Please enter the direction you want to face (horizontal angle in degrees): ";
constexpr std::string_view outOfBullets =
    "You are out of silvered bullets and cannot fire any more shots.";

constexpr Loot werewolfLoot[] = {{Supply::stakes, " wooden stakes on the dead werewolf."}};
constexpr Loot zombieLoot[] = {{Supply::bullets, " silvered bullets on the dead zombie."},
                               {Supply::stakes, " wooden stakes on the dead zombie."}};
constexpr Loot ghostLoot[] = {
    {Supply::bullets, " silvered bullets embedded in the surrounding foliage."},
    {Supply::stakes, " wooden stakes on the ground."}};
constexpr Loot vampireLoot[] = {
    {Supply::bullets, " silvered bullets on the ground where the vampire vanished."}};

constexpr Creature werewolf{
    .name = "werewolf",
    .weapon = Weapon::gun,
    .ammunition = Supply::bullets,
    .heightLow = 2,
    .heightHigh = 7,
    .heightShownAbove = 1,
    .radius = 0.75f,
    .radiusIsHeight = false,
    .wrongWeapon =
        "The weapon has no effect on the werewolf. He is upon you within seconds. "
        "He rips your heart out and mauls your body.",
    .locationPrefix = "The werewolf is located at (",
    .heightPrefix = "He is about ",
    .remaining = " bullets remaining.",
    .directionPrompt = gunDirection,
    .elevationPrompt = gunElevation,
    .velocityPrompt = gunVelocity,
    .hit = "You have shot the werewolf in the heart. He is dead. ",
    .loot = werewolfLoot,
    .missPrefix = "Sorry, you missed the werewolf by a distance of ",
    .missSuffix = " feet.",
    .outOfAmmunition = outOfBullets,
    .ammunitionDeath =
        "The werewolf is upon you within seconds. He rips your heart out and mauls your body.",
};

constexpr Creature zombie{
    .name = "zombie",
    .weapon = Weapon::gun,
    .ammunition = Supply::bullets,
    .heightLow = 2,
    .heightHigh = 7,
    .heightShownAbove = 0,
    .radius = 1.0f,
    .radiusIsHeight = false,
    .wrongWeapon = "The weapon allows the zombie to get too close. He is upon you and bites you.",
    .locationPrefix = "The zombie is located at (",
    .heightPrefix = "He is about ",
    .remaining = " bullets remaining.",
    .directionPrompt = gunDirection,
    .elevationPrompt = gunElevation,
    .velocityPrompt = gunVelocity,
    .hit = "You have shot the zombie in the head. He is dead. ",
    .loot = zombieLoot,
    .missPrefix = "Sorry, you missed the zombie's head by a distance of ",
    .missSuffix = " feet.",
    .outOfAmmunition = outOfBullets,
    .ammunitionDeath = "The zombie gets close and bites you.",
};

// With no ammunition set, the knife can be thrown until it hits, and remaining, outOfAmmunition
// and ammunitionDeath are never printed.
constexpr Creature ghost{
    .name = "ghost",
    .weapon = Weapon::knife,
    .ammunition = std::nullopt,
    .heightLow = 1,
    .heightHigh = 12,
    .heightShownAbove = 0,
    .radius = 0.0f,
    .radiusIsHeight = true,
    .wrongWeapon =
        "The weapon passes right through the spirit, having no effect, as if it "
        "isn't \nreally there. The ghost wisps up to you and rips your soul from "
        "your body.",
    .locationPrefix = "The ghost is located at (",
    .heightPrefix = "It is about ",
    .remaining = "",
    .directionPrompt = throwDirection,
    .elevationPrompt = "Please enter the angle you want to throw the knife in degrees: ",
    .velocityPrompt = "Please enter the velocity to throw the knife in MPH: ",
    .hit =
        "You have thrown the magic knife. It sticks into the ghost as if the ghost "
        "is\nsolid. The ghost dissipates into a mist, it is dead. As your knife falls to "
        "the\nground, it disappears and returns to its sheath.",
    .loot = ghostLoot,
    .missPrefix = "Sorry, you missed the ghost by a distance of ",
    .missSuffix =
        " feet. As you see your magic\nknife hit the ground, it disappears and "
        "reappears in its sheath.",
    .outOfAmmunition = "",
    .ammunitionDeath = "",
};

// Drawn at 4 or 5 feet and shown as 5 or 6. The loot is bullets only, so stakes spent here are not
// won back from this kill.
constexpr Creature vampire{
    .name = "vampire",
    .weapon = Weapon::stake,
    .ammunition = Supply::stakes,
    .heightLow = 4,
    .heightHigh = 6,
    .heightShownAbove = 1,
    .radius = 0.45f,
    .radiusIsHeight = false,
    .wrongWeapon =
        "The weapon has no effect on the vampire. He is behind you in the blink "
        "of an\neye. He sinks his teeth into your neck and entirely drains your "
        "body of\nblood within seconds.",
    .locationPrefix = "The vampire is located at (",
    .heightPrefix = "He is about ",
    .remaining = " wooden stakes remaining.",
    .directionPrompt = throwDirection,
    .elevationPrompt = "Please enter the angle you want to throw the stake in degrees: ",
    .velocityPrompt = "Please enter the velocity to throw the stake in MPH: ",
    .hit = "You have thrown a stake into the vampire's heart. He bursts into a cloud of ash.",
    .loot = vampireLoot,
    .missPrefix = "Sorry, you missed the vampire by a distance of ",
    .missSuffix = " feet.",
    .outOfAmmunition = "You are out of wooden stakes and cannot throw any more.",
    .ammunitionDeath =
        "The vampire is behind you in the blink of an eye. He sinks his teeth "
        "into\nyour neck and entirely drains your body of blood within seconds.",
};

bool isPositive(double velocity) { return velocity > 0; }
bool isHumanlyPossible(double velocity) { return velocity < fastestThrow; }

// The order matters: ask shows the complaint of the first broken rule, and that of the first entry
// for text it cannot read. 0 breaks the first rule, 90 breaks the second, and 89.9 passes both.
constexpr Rule<double> throwRules[] = {
    {isPositive, "Velocity must be a positive number, please enter a positive number. "},
    {isHumanlyPossible,
     "You are not superhuman yet, please enter a velocity that is less than 90 MPH."},
};

// Returns a reference into hunt, so callers spend and add in place. Anything but stakes is taken
// as bullets, so a third Supply would need its own case.
int& countOf(Hunt& hunt, Supply supply) {
  return supply == Supply::stakes ? hunt.stakeCount : hunt.bulletCount;
}

// The first endLine ends the text's last line; the second leaves a blank line after it.
void printParagraph(Console& console, std::string_view text) {
  printLines(console, text);
  endLine(console);
  endLine(console);
}

// The right weapon alone is not enough: the stake chosen against the vampire with 0 stakes left
// also fails. Testing has_value first keeps the optional from being read when it is empty, as it
// is for the ghost.
bool canFight(const Creature& creature, Weapon weaponChoice, Hunt& hunt) {
  if (weaponChoice != creature.weapon) {
    return false;
  }
  return !creature.ammunition.has_value() || countOf(hunt, *creature.ammunition) > 0;
}

// Each find is 2 to 14 and goes straight into the hunt's count, so it is already there when fight
// charges for the killing shot.
void collectLoot(const Creature& creature, Session& session, Hunt& hunt) {
  Console& console = session.console;
  for (const Loot& loot : creature.loot) {
    int found = randomInRange(session.draws, lootLow, lootHigh);
    countOf(hunt, loot.supply) += found;
    printLine(console, "You have found ", found, loot.text);
  }
}

struct Strike {
  Point landing;
  double missDistance;
};

// One throw or shot from the player's spot: where it lands, and how far
// from the creature.
Strike shoot(Console& console, const Creature& creature, Point player, GridPoint location) {
  // The three questions are asked in separate statements because their order is part of the
  // dialogue; as arguments of one call, their order would not be fixed.
  double direction = getHorizontalAngle(console, creature.directionPrompt);
  double elevation = getElevationAngle(console, creature.elevationPrompt);
  // Only thrown weapons are held to the limits of throwRules; the gun's speed is asked for through
  // getVelocity.
  double velocity = creature.weapon == Weapon::gun
                        ? getVelocity(console, creature.velocityPrompt)
                        : getThrowVelocity(console, creature.velocityPrompt);
  double range = projectileRange(elevation, velocity);
  Point landing = destinationPoint(player, range, direction);
  return {landing, distanceBetweenPoints(landing, toPoint(location))};
}

Outcome fight(const Creature& creature, Session& session, Hunt& hunt) {
  Console& console = session.console;
  GridPoint location = randomLocation(session.draws, fieldLow, fieldHigh, fieldLow, fieldHigh);
  // Drawn before the weapon is chosen, so the choice has no effect on which place and height a
  // seed gives.
  int drawnHeight = randomInRange(session.draws, creature.heightLow, creature.heightHigh);
  int shownHeight = drawnHeight + creature.heightShownAbove;
  // Uses the drawn height, not the shown one, for a creature as wide as it is tall.
  double radius = creature.radiusIsHeight ? drawnHeight : static_cast<double>(creature.radius);
  // A playerHeight of 6 puts the throw's start at (0, 5).
  Point player{0, hunt.playerHeight - playerDrop};

  // Asked once per fight: the chosen weapon serves for every shot. Passing this test also means at
  // least one bullet or stake is in hand when the loop starts.
  if (!canFight(creature, chooseWeapon(console, hunt.stakeCount, hunt.bulletCount), hunt)) {
    printParagraph(console, creature.wrongWeapon);
    return Outcome::playerDied;
  }
  // The creature does not move between shots, so the same place and height are printed again each
  // time and the player can correct the aim. The creature is reported only on the first pass,
  // while each strike is reported.
  for (bool first = true;; first = false) {
    printLine(console, creature.locationPrefix, location.x, ", ", location.y, ").");
    printLine(console, creature.heightPrefix, shownHeight, " feet tall.");
    if (first) {
      report(session.listener, CreatureReport{.name = creature.name,
                                              .weapon = reportName(creature.weapon),
                                              .x = location.x,
                                              .y = location.y,
                                              .height = shownHeight,
                                              .playerX = player.x,
                                              .playerY = player.y});
    }
    if (creature.ammunition.has_value()) {
      printLine(console, "You have ", countOf(hunt, *creature.ammunition), creature.remaining);
    }
    Strike strike = shoot(console, creature, player, location);
    double missDistance = strike.missDistance;
    // The edge counts as a hit: a miss distance of exactly 1 foot kills the zombie.
    bool killed = missDistance <= radius;
    report(session.listener, StrikeReport{.x = strike.landing.x,
                                          .y = strike.landing.y,
                                          .distance = missDistance,
                                          .killed = killed});
    if (killed) {
      printParagraph(console, creature.hit);
      ++hunt.numKills;
      collectLoot(creature, session, hunt);
    } else {
      print(console, creature.missPrefix, missDistance);
      printParagraph(console, creature.missSuffix);
    }
    if (creature.ammunition.has_value()) {
      // The killing shot costs its bullet or stake too, after any loot.
      int& left = countOf(hunt, *creature.ammunition);
      // With 1 bullet left and 5 found on the zombie, the count goes 1 + 5 - 1 = 5.
      --left;
      // A kill with the last bullet or stake is still a win, even if the count is now 0: werewolf
      // loot holds no bullets, so the hunt can go on without any. Only a miss that leaves none is
      // fatal.
      if (!killed && left <= 0) {
        printLine(console, creature.outOfAmmunition);
        printParagraph(console, creature.ammunitionDeath);
        return Outcome::playerDied;
      }
    }
    // Returns only now, so that the killing shot has been charged above.
    if (killed) {
      return Outcome::creatureDied;
    }
  }
}

}  // namespace

// The counts are only shown. A weapon with 0 left can still be picked, and canFight then turns it
// down.
Weapon chooseWeapon(Console& console, int stakeCount, int bulletCount) {
  // The only menu that shows changing values: its labels are made afresh.
  const std::string gunLabel =
      "Clockwork Gun [" + std::to_string(bulletCount) + " silvered bullets]";
  // Held in a named local, as gunLabel is, so the text outlives the menu built from it.
  const std::string stakeLabel = "Wooden Stake [" + std::to_string(stakeCount) + " left]";
  // The complaint below names the range 1 to 3 by hand, so it must change along with this list.
  const MenuItem<Weapon> weapons[] = {
      {"Magic Knife", Weapon::knife}, {gunLabel, Weapon::gun}, {stakeLabel, Weapon::stake}};
  return chooseFrom(console, Menu<Weapon>{
                                 .heading = "Which weapon will you use to defend yourself? ",
                                 .items = weapons,
                                 .complaint = "You must enter an option from 1 to 3.\n",
                             });
}

// Repeats until the speed is above 0 and below 90 mph, so a throw's range is never worked out from
// a speed outside those limits.
double getThrowVelocity(Console& console, std::string_view question) {
  return ask(console, Question<double>{question, throwRules});
}

// This and the three functions after it differ only in the Creature they pass; the hunt keeps its
// changed counts whichever way the fight ends.
Outcome werewolfFight(Session& session, Hunt& hunt) { return fight(werewolf, session, hunt); }

Outcome zombieFight(Session& session, Hunt& hunt) { return fight(zombie, session, hunt); }

Outcome ghostFight(Session& session, Hunt& hunt) { return fight(ghost, session, hunt); }

Outcome vampireFight(Session& session, Hunt& hunt) { return fight(vampire, session, hunt); }
