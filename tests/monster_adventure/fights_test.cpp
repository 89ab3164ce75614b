/*
 * Runs each creature's fight with preset draws, counters and typed input, and checks the printed
 * text, the death result and the counters left afterwards. A FightCase holds one such run and
 * runFight plays it. The player's height is chosen so that a fixed shot lands an exact distance
 * from the creature, which lets the cases sit right on a kill radius. The last two tests check the
 * weapon menu and the throwing velocity prompt on their own.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "dialogue.h"
#include "fixtures.h"
#include "monster_adventure.h"

namespace {

using namespace monster_test;

using Fight = int (*)(int&, int&, int&, double);

// The fights change these through references, so stakes, bullets and kills are compared together
// as one value after the fight.
struct Counters {
  int stakes;
  int bullets;
  int kills;
  bool operator==(const Counters&) const = default;
};

// Lets a failed comparison print the three counts by name instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Counters& c) {
  return out << "stakes " << c.stakes << ", bullets " << c.bullets << ", kills " << c.kills;
}

// The draws are listed in the order they are taken: x, y, the creature's height, then any loot. A
// death result of 1 means the player died, 0 that the creature did.
struct FightCase {
  std::string name;
  Fight fight;
  std::deque<int> draws;
  double playerHeight;
  Counters before;
  std::string input;
  std::string output;
  int death;
  Counters after;
};

// The fight works on a copy of the starting counters. The -1 is neither of the two results, so a
// fight that never returns a value cannot pass for one that did. The draws are not handed to
// runDialogue, so they have to exist before the fight starts and outlive it.
void runFight(const FightCase& c) {
  KnownDraws draws(c.draws);
  Counters counters = c.before;
  int death = -1;
  Dialogue dialogue = runDialogue(c.input, [&] {
    death = c.fight(counters.stakes, counters.bullets, counters.kills, c.playerHeight);
  });
  EXPECT_EQ(dialogue.output, c.output) << c.name;
  EXPECT_FALSE(dialogue.endOfInput) << c.name;
  EXPECT_EQ(death, c.death) << c.name;
  EXPECT_EQ(counters, c.after) << c.name;
  EXPECT_EQ(draws.left(), 0U) << c.name << ": draws not taken";
}

// Raw draws: 95 puts a coordinate at 100 and 145 at 150 (5 + value % 195);
// a loot draw of 5 finds 7, 0 finds 2 and 12 finds 14 (2 + value % 13).
constexpr int at100 = 95;
constexpr int at150 = 145;

// The creature stands at (100, 150); a player of height 151 - d stands at
// (0, 150 - d), and a shot along +x of range 100 lands d feet from it.
double heightFor(double d) { return 151 - d; }
const Shot onTarget = shotAlongX(100);

// Checks the aiming that the fight tables depend on. If these distances were off by even one
// rounding step, the cases at a radius would land on the wrong side of it.
TEST(Fights, ShotsAimedAtTheRadiusReallyLandThere) {
  // The nearest float to 0.45 is slightly smaller than the double 0.45, and this smaller value is
  // the distance at which the vampire still dies.
  const double vampireRadius = static_cast<double>(0.45f);
  EXPECT_EQ(vampireRadius, 0.44999998807907104);
  for (double radius : {0.75, 1.0, 6.0, vampireRadius}) {
    EXPECT_EQ(missFromHeight(onTarget, heightFor(radius), 100, 150), radius) << radius;
  }
  // This distance falls in the narrow gap between the float and the double. It has to count as a
  // miss, though it differs from the radius only around the eighth decimal.
  double nearMiss = missFromHeight(onTarget, heightFor(0.45), 100, 150);
  EXPECT_GT(nearMiss, vampireRadius);
  EXPECT_LE(nearMiss, 0.45);
  // The same shot is thrown as a knife and as a stake, and a throw of 90 mph or more is turned
  // down.
  EXPECT_LT(onTarget.velocity, 90);
}

TEST(Fights, KillAtTheRadiusMissBeyondItAndRunOutOfAmmunition) {
  const std::string kill = onTarget.typed();
  const std::string miss = shortShot.typed();
  const double nearMiss = missFromHeight(onTarget, heightFor(0.45), 100, 150);
  // At 95 mph this would be refused for a throw; the gun case that uses it expects no complaint.
  const Shot fast{0, 45, 95};
  auto wideOf = [](double height) { return missFromHeight(shortShot, height, 100, 150); };
  // Each shot with the gun or a stake costs one, and loot is added after a kill. The zombie case
  // starts with 3 stakes and 1 bullet, fires the bullet, then finds 7 bullets and 2 stakes, ending
  // at 5 and 7. A kill with the last round counts as a kill, while a miss with it ends in death.
  // The ghost costs no ammunition, so it can be missed repeatedly at 0 and 0.
  const std::vector<FightCase> cases = {
      {"werewolf at 0.75 with the last bullet",
       werewolfFight,
       {at100, at150, 2, 5},
       heightFor(0.75),
       {3, 1, 0},
       "2\n" + kill,
       weaponMenu(3, 1) + aimingLines(werewolf, 100, 150, 5, 1) + werewolf.hit +
           "You have found 7 wooden stakes on the dead werewolf.\n",
       0,
       {10, 0, 1}},
      {"werewolf missed, then killed",
       werewolfFight,
       {at100, at150, 0, 12},
       heightFor(0.75),
       {3, 25, 2},
       "2\n" + miss + kill,
       weaponMenu(3, 25) + aimingLines(werewolf, 100, 150, 3, 25) +
           missed(werewolf, wideOf(heightFor(0.75))) + aimingLines(werewolf, 100, 150, 3, 24) +
           werewolf.hit + "You have found 14 wooden stakes on the dead werewolf.\n",
       0,
       {17, 23, 3}},
      {"werewolf missed with the last bullet, the gun above 90 mph",
       werewolfFight,
       {at100, at150, 4},
       6,
       {3, 1, 0},
       "2\n" + fast.typed(),
       weaponMenu(3, 1) + aimingLines(werewolf, 100, 150, 7, 1) +
           missed(werewolf, missFromHeight(fast, 6, 100, 150)) + werewolf.outOfAmmunition,
       1,
       {3, 0, 0}},
      {"zombie at 1 with the last bullet: loot bullets, then stakes",
       zombieFight,
       {at100, at150, 3, 5, 0},
       heightFor(1),
       {3, 1, 4},
       "2\n" + kill,
       weaponMenu(3, 1) + aimingLines(zombie, 100, 150, 5, 1) + zombie.hit +
           "You have found 7 silvered bullets on the dead zombie.\n"
           "You have found 2 wooden stakes on the dead zombie.\n",
       0,
       {5, 7, 5}},
      {"zombie missed with the last bullet",
       zombieFight,
       {at100, at150, 0},
       0,
       {3, 1, 0},
       "2\n" + miss,
       weaponMenu(3, 1) + aimingLines(zombie, 100, 150, 2, 1) + missed(zombie, wideOf(0)) +
           zombie.outOfAmmunition,
       1,
       {3, 0, 0}},
      {"ghost at its height of 6 after two misses",
       ghostFight,
       {at100, at150, 5, 0, 12},
       heightFor(6),
       {0, 0, 0},
       "1\n" + miss + miss + kill,
       weaponMenu(0, 0) + aimingLines(ghost, 100, 150, 6, 0) + missed(ghost, wideOf(heightFor(6))) +
           aimingLines(ghost, 100, 150, 6, 0) + missed(ghost, wideOf(heightFor(6))) +
           aimingLines(ghost, 100, 150, 6, 0) + ghost.hit +
           "You have found 2 silvered bullets embedded in the surrounding foliage.\n"
           "You have found 14 wooden stakes on the ground.\n",
       0,
       {14, 2, 1}},
      {"vampire at 0.44999998807907104 with the last stake",
       vampireFight,
       {at100, at150, 1, 5},
       heightFor(static_cast<double>(0.45f)),
       {1, 0, 0},
       "3\n" + kill,
       weaponMenu(1, 0) + aimingLines(vampire, 100, 150, 6, 1) + vampire.hit +
           "You have found 7 silvered bullets on the ground where the vampire vanished.\n",
       0,
       {0, 7, 1}},
      {"vampire missed twice at 0.45, the second time with the last stake",
       vampireFight,
       {at100, at150, 0},
       heightFor(0.45),
       {2, 4, 2},
       "3\n" + kill + kill,
       weaponMenu(2, 4) + aimingLines(vampire, 100, 150, 5, 2) + missed(vampire, nearMiss) +
           aimingLines(vampire, 100, 150, 5, 1) + missed(vampire, nearMiss) +
           vampire.outOfAmmunition,
       1,
       {0, 4, 2}},
  };
  for (const FightCase& c : cases) runFight(c);
}

// The gun works on the werewolf and the zombie, the knife on the ghost and the stake on the
// vampire. Choosing the right weapon with a count of 0, or even -1, gives the same ending as
// choosing a wrong one.
TEST(Fights, TheWrongWeaponOrAnEmptyCounterKillsAtOnce) {
  struct WrongCase {
    Fight fight;
    const CreatureTexts& texts;
    int choice;
    int stakes;
    int bullets;
  };
  const WrongCase cases[] = {
      {werewolfFight, werewolf, 1, 3, 25}, {werewolfFight, werewolf, 3, 3, 25},
      {werewolfFight, werewolf, 2, 3, 0},  {zombieFight, zombie, 3, 3, 25},
      {zombieFight, zombie, 2, 3, -1},     {ghostFight, ghost, 2, 3, 25},
      {ghostFight, ghost, 3, 3, 25},       {ghostFight, ghost, 3, 0, 0},
      {vampireFight, vampire, 1, 3, 25},   {vampireFight, vampire, 2, 3, 25},
      {vampireFight, vampire, 3, 0, 25},
  };
  for (const WrongCase& c : cases) {
    std::string name = c.texts.name + " with weapon " + str(c.choice) + ", " + str(c.stakes) +
                       " stakes, " + str(c.bullets) + " bullets";
    // The location and height are drawn before the menu, all the same.
    runFight({name,
              c.fight,
              {at100, at150, 0},
              6,
              {c.stakes, c.bullets, 2},
              str(c.choice) + "\n",
              weaponMenu(c.stakes, c.bullets) + c.texts.wrongWeapon,
              1,
              {c.stakes, c.bullets, 2}});
  }
}

TEST(Fights, AThrownStakeIsHeldBelowNinetyMph) {
  const std::string superhuman =
      "You are not superhuman yet, please enter a velocity that is less than 90 MPH.";
  // Only the velocity is asked for again after 90, without repeating the prompt. The refused throw
  // costs nothing: the stakes go from 3 to 2 for the one that was thrown.
  runFight({"vampire",
            vampireFight,
            {at100, at150, 1, 5},
            heightFor(0.45f),
            {3, 0, 0},
            "3\n0 45 90 " + exactText(onTarget.velocity) + "\n",
            weaponMenu(3, 0) + aimingLines(vampire, 100, 150, 6, 3) + superhuman + vampire.hit +
                "You have found 7 silvered bullets on the ground where the vampire vanished.\n",
            0,
            {2, 7, 1}});
}

TEST(ChooseWeapon, AsksUntilOneToThreeShowingTheCounts) {
  const std::string complaint = "You must enter an option from 1 to 3.\n";
  struct MenuCase {
    std::string input;
    int stakes;
    int bullets;
    int choice;
    int menusShown;
  };
  // Each rejected entry brings one complaint and a new menu, so "0 4 -1 2" shows four. A number
  // too large for an int is rejected once as a whole, and "2.5" is taken as 2.
  const MenuCase cases[] = {
      {"1", 3, 25, 1, 1},        {"2", 0, 0, 2, 1},       {"3\n", 44, 7, 3, 1},
      {"0 4 -1 2", 3, 25, 2, 4}, {"x ? 2.5", 1, 1, 2, 3}, {"99999999999 3", 3, 25, 3, 2},
  };
  for (const MenuCase& c : cases) {
    int choice = 0;
    Dialogue dialogue = runDialogue(c.input, [&] { choice = chooseWeapon(c.stakes, c.bullets); });
    std::string expected;
    // Starts at 1 because the last menu is the one that gets a valid answer and has no complaint
    // after it.
    for (int i = 1; i < c.menusShown; ++i) expected += weaponMenu(c.stakes, c.bullets) + complaint;
    expected += weaponMenu(c.stakes, c.bullets);
    EXPECT_EQ(dialogue.output, expected) << c.input;
    EXPECT_EQ(choice, c.choice) << c.input;
  }
}

TEST(GetThrowVelocity, AcceptsAboveZeroAndBelowNinety) {
  const std::string positive =
      "Velocity must be a positive number, please enter a positive number. ";
  const std::string superhuman =
      "You are not superhuman yet, please enter a velocity that is less than 90 MPH.";
  struct VelocityCase {
    std::string input;
    std::string output;
    double velocity;
  };
  // Text that is not a number, nan, inf and an overflowing 1e999 all get the complaint about
  // positive numbers, while a finite 1000 gets the one about speed. Both limits are excluded: 0
  // and 90 are refused, 0.01 and 89.99 accepted.
  const VelocityCase cases[] = {
      {"89.5", "", 89.5},
      {"0.01", "", 0.01},
      {"90 1000 89.99", superhuman + superhuman, 89.99},
      {"0 -3 1", positive + positive, 1},
      {"abc nan inf 1e999 45", positive + positive + positive + positive, 45},
      {"-1 90 2", positive + superhuman, 2},
  };
  for (const VelocityCase& c : cases) {
    // Zero is a value the prompt refuses, so it cannot be mistaken for an accepted answer.
    double velocity = 0;
    Dialogue dialogue = runDialogue(c.input, [&] { velocity = getThrowVelocity(); });
    EXPECT_EQ(dialogue.output, c.output) << c.input;
    EXPECT_EQ(velocity, c.velocity) << c.input;
  }
}

}  // namespace
