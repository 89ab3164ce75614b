/*
 * Plays the four creature fights, the weapon menu and the throw velocity prompt on typed input and
 * scripted random draws, then compares the whole console text and the results. A FightCase holds
 * what a fight starts from and must end with; runFight turns it into a Hunt, lets the fight change
 * it and checks what is left. heightFor picks the player's height so that one fixed shot lands a
 * chosen distance from the creature, which lets a case sit right on a kill radius or just past it.
 * The smaller tables call chooseWeapon and getThrowVelocity directly.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cases.h"
#include "dialogue.h"
#include "fixtures.h"
#include "monster_adventure.h"
#include "texts.h"

namespace {

using namespace monster_adventure;

using Fight = Outcome (*)(Session&, Hunt&);

// The Hunt counts checked after a fight, gathered in one value so that a single comparison covers
// them.
struct Counters {
  int stakes;
  int bullets;
  int kills;
  // EXPECT_EQ in runFight needs this; being defaulted, it takes in a new field by itself.
  bool operator==(const Counters&) const = default;
};

// GoogleTest finds this through the argument's namespace and prints both sides of a failed
// comparison with it, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Counters& c) {
  return out << "stakes " << c.stakes << ", bullets " << c.bullets << ", kills " << c.kills;
}

struct FightCase {
  std::string name;
  Fight fight;
  // Handed out in order: the creature's x, y and height, then one value for each loot find after a
  // kill. A fight the player loses takes just the first three. A height draw of 0 shows as 3 feet
  // for the werewolf, 2 for the zombie and 5 for the vampire.
  std::deque<int> draws;
  double playerHeight;
  Counters before;
  std::string input;
  std::string output;
  Outcome death;
  Counters after;
};

// The fight works on a local Hunt built from the case, so its counts can be read back once the
// dialogue is over.
void runFight(const FightCase& c) {
  KnownDraws draws(c.draws);
  Hunt hunt{.playerHeight = c.playerHeight,
            .stakeCount = c.before.stakes,
            .bulletCount = c.before.bullets,
            .numKills = c.before.kills};
  // Stays empty if the fight does not return normally, and then it equals no Outcome.
  std::optional<Outcome> death;
  Dialogue dialogue = runDialogue(
      c.input, [&](Session& session) { death = c.fight(session, hunt); }, draws);
  Counters counters{hunt.stakeCount, hunt.bulletCount, hunt.numKills};
  EXPECT_EQ(dialogue.output, c.output) << c.name;
  // Catches a fight that asks for more answers than the case types.
  EXPECT_FALSE(dialogue.endOfInput) << c.name;
  EXPECT_EQ(death, c.death) << c.name;
  EXPECT_EQ(counters, c.after) << c.name;
  // A leftover draw means that a loot find was skipped or the fight ended too early.
  EXPECT_EQ(draws.left(), 0U) << c.name << ": draws not taken";
}

// The creature stands at (100, 150); a player of height 151 - d stands at
// (0, 150 - d), and a shot along +x of range 100 lands d feet from it.
double heightFor(double d) { return 151 - d; }
// Defined ahead of the kill string below, which is built from it at start-up; within a file such
// constants are initialized in order of definition.
const Shot onTarget = shotAlongX(100);

TEST(Fights, ShotsAimedAtTheRadiusReallyLandThere) {
  // The float nearest 0.45 widens to a double a little under 0.45, and that smaller number is the
  // vampire's radius.
  const double vampireRadius = static_cast<double>(0.45f);
  EXPECT_EQ(vampireRadius, 0.44999998807907104);
  for (double radius : {0.75, 1.0, 6.0, vampireRadius}) {
    // Compared exactly, since the smallest rounding error could move a shot from the radius to
    // beyond it, and the kill cases would then test something else.
    EXPECT_EQ(missFromHeight(onTarget, heightFor(radius), 100, 150), radius) << radius;
  }
  // This shot lands past the float radius but not past the double 0.45. A fight that compared with
  // the double would count it as a kill, and the case with two vampire misses would fail.
  double nearMiss = missFromHeight(onTarget, heightFor(0.45), 100, 150);
  EXPECT_GT(nearMiss, vampireRadius);
  EXPECT_LE(nearMiss, 0.45);
  // The same shot is also thrown as a knife and a stake, and a throw of 90 mph or more is refused
  // and asked again.
  EXPECT_LT(onTarget.velocity, 90);
}

// The shots of the fights below: on target from heightFor(d), d feet off;
// short of anything; and a gun shot above the 90 mph a throw allows.
const std::string kill = onTarget.typed();
const std::string miss = shortShot.typed();
const Shot fast{0, 45, 95};
// Miss distance of the short shot for a player of this height, for the cases that don't spell out
// its digits.
double wideOf(double height) { return missFromHeight(shortShot, height, 100, 150); }

// The weapon menu comes once, then location, height and ammunition before each shot. Location and
// height are drawn once, so a miss repeats them while the count drops by one; the ghost's knife
// uses up nothing. Counts add up as in the first zombie case: 3 stakes and 1 bullet, less the
// bullet fired, plus 7 bullets and 2 stakes found, leave 5 stakes and 7 bullets, and 4 kills
// become 5. The last bullet or stake still kills, as a hit is settled before the empty counter.
std::vector<FightCase> shotCases() {
  const double nearMiss = missFromHeight(onTarget, heightFor(0.45), 100, 150);
  // A loot draw of 5 finds 7, 0 finds 2 and 12 finds 14 (2 + value % 13).
  return {
      {.name = "werewolf at 0.75 with the last bullet",
       .fight = werewolfFight,
       .draws = {at100, at150, 2, 5},
       .playerHeight = heightFor(0.75),
       .before = {3, 1, 0},
       .input = "2\n" + kill,
       .output = weaponMenu(3, 1) + aimingLines(werewolf, 100, 150, 5, 1) + werewolf.hit +
                 "You have found 7 wooden stakes on the dead werewolf.\n",
       .death = Outcome::creatureDied,
       .after = {10, 0, 1}},
      // The miss distance as printed, digit for digit.
      {.name = "werewolf missed by 93.3167 feet, then killed",
       .fight = werewolfFight,
       .draws = {at100, at150, 0, 12},
       .playerHeight = heightFor(0.75),
       .before = {3, 25, 2},
       .input = "2\n" + miss + kill,
       .output = weaponMenu(3, 25) + aimingLines(werewolf, 100, 150, 3, 25) +
                 "Sorry, you missed the werewolf by a distance of 93.3167 feet.\n\n" +
                 aimingLines(werewolf, 100, 150, 3, 24) + werewolf.hit +
                 "You have found 14 wooden stakes on the dead werewolf.\n",
       .death = Outcome::creatureDied,
       .after = {17, 23, 3}},
      {.name = "werewolf missed by 523.903 feet with the last bullet, the gun above 90 mph",
       .fight = werewolfFight,
       .draws = {at100, at150, 4},
       .playerHeight = 6,
       .before = {3, 1, 0},
       .input = "2\n" + fast.typed(),
       .output = weaponMenu(3, 1) + aimingLines(werewolf, 100, 150, 7, 1) +
                 "Sorry, you missed the werewolf by a distance of 523.903 feet.\n\n" +
                 werewolf.outOfAmmunition,
       .death = Outcome::playerDied,
       .after = {3, 0, 0}},
      {.name = "zombie at 1 with the last bullet: loot bullets, then stakes",
       .fight = zombieFight,
       .draws = {at100, at150, 3, 5, 0},
       .playerHeight = heightFor(1),
       .before = {3, 1, 4},
       .input = "2\n" + kill,
       .output = weaponMenu(3, 1) + aimingLines(zombie, 100, 150, 5, 1) + zombie.hit +
                 "You have found 7 silvered bullets on the dead zombie.\n"
                 "You have found 2 wooden stakes on the dead zombie.\n",
       .death = Outcome::creatureDied,
       .after = {5, 7, 5}},
      {.name = "zombie missed with the last bullet",
       .fight = zombieFight,
       .draws = {at100, at150, 0},
       .playerHeight = 0,
       .before = {3, 1, 0},
       .input = "2\n" + miss,
       .output = weaponMenu(3, 1) + aimingLines(zombie, 100, 150, 2, 1) +
                 missed(zombie, wideOf(0)) + zombie.outOfAmmunition,
       .death = Outcome::playerDied,
       .after = {3, 0, 0}},
      {.name = "ghost at its height of 6 after two misses",
       .fight = ghostFight,
       .draws = {at100, at150, 5, 0, 12},
       .playerHeight = heightFor(6),
       .before = {0, 0, 0},
       .input = "1\n" + miss + miss + kill,
       .output = weaponMenu(0, 0) + aimingLines(ghost, 100, 150, 6, 0) +
                 missed(ghost, wideOf(heightFor(6))) + aimingLines(ghost, 100, 150, 6, 0) +
                 missed(ghost, wideOf(heightFor(6))) + aimingLines(ghost, 100, 150, 6, 0) +
                 ghost.hit +
                 "You have found 2 silvered bullets embedded in the surrounding foliage.\n"
                 "You have found 14 wooden stakes on the ground.\n",
       .death = Outcome::creatureDied,
       .after = {14, 2, 1}},
      // A quarter of a foot beyond the height is a miss: the ghost is as
      // wide as it is tall, no wider.
      {.name = "ghost of height 6 missed by 6.25, then killed",
       .fight = ghostFight,
       .draws = {at100, at150, 5, 0, 12},
       .playerHeight = heightFor(6.25),
       .before = {0, 0, 0},
       .input = "1\n" + kill + shotAt(0, heightFor(6.25) - 1, 100, 150).typed(),
       .output = weaponMenu(0, 0) + aimingLines(ghost, 100, 150, 6, 0) +
                 missed(ghost, missFromHeight(onTarget, heightFor(6.25), 100, 150)) +
                 aimingLines(ghost, 100, 150, 6, 0) + ghost.hit +
                 "You have found 2 silvered bullets embedded in the surrounding foliage.\n"
                 "You have found 14 wooden stakes on the ground.\n",
       .death = Outcome::creatureDied,
       .after = {14, 2, 1}},
      {.name = "vampire at 0.44999998807907104 with the last stake",
       .fight = vampireFight,
       .draws = {at100, at150, 1, 5},
       .playerHeight = heightFor(static_cast<double>(0.45f)),
       .before = {1, 0, 0},
       .input = "3\n" + kill,
       .output = weaponMenu(1, 0) + aimingLines(vampire, 100, 150, 6, 1) + vampire.hit +
                 "You have found 7 silvered bullets on the ground where the vampire vanished.\n",
       .death = Outcome::creatureDied,
       .after = {0, 7, 1}},
      {.name = "vampire missed twice at 0.45, the second time with the last stake",
       .fight = vampireFight,
       .draws = {at100, at150, 0},
       .playerHeight = heightFor(0.45),
       .before = {2, 4, 2},
       .input = "3\n" + kill + kill,
       .output = weaponMenu(2, 4) + aimingLines(vampire, 100, 150, 5, 2) +
                 missed(vampire, nearMiss) + aimingLines(vampire, 100, 150, 5, 1) +
                 missed(vampire, nearMiss) + vampire.outOfAmmunition,
       .death = Outcome::playerDied,
       .after = {0, 4, 2}},
  };
}

// GoogleTest prints a parameter through this overload, so a failure shows the case's name and not
// a dump of its bytes.
void PrintTo(const FightCase& c, std::ostream* out) { *out << c.name; }

class Shots : public testing::TestWithParam<FightCase> {};

// A kill at the radius, a miss beyond it, and running out of ammunition.
TEST_P(Shots, EndTheFightAsTheDistanceAndTheCountersSay) { runFight(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Fights, Shots, testing::ValuesIn(shotCases()), CaseName());

// A fight lost at the weapon menu, where choice is the number typed: 1 for the knife, 2 for the
// gun, 3 for the stake.
struct WrongCase {
  Fight fight;
  // Bound to one of the constants in fixtures.h, so copies of a case share the same texts.
  const CreatureTexts& texts;
  int choice;
  int stakes;
  int bullets;
};

// Three rows choose the right weapon with nothing left for it: the gun with 0 and with -1 bullets,
// and the stake with 0 stakes. A count below zero thus ends the fight just as zero does. The other
// rows choose a weapon that has no effect on the creature, whatever the counts.
const WrongCase theWrongWeaponOrAnEmptyCounterKillsAtOnceCases[] = {
    {werewolfFight, werewolf, 1, 3, 25}, {werewolfFight, werewolf, 3, 3, 25},
    {werewolfFight, werewolf, 2, 3, 0},  {zombieFight, zombie, 3, 3, 25},
    {zombieFight, zombie, 2, 3, -1},     {ghostFight, ghost, 2, 3, 25},
    {ghostFight, ghost, 3, 3, 25},       {ghostFight, ghost, 3, 0, 0},
    {vampireFight, vampire, 1, 3, 25},   {vampireFight, vampire, 2, 3, 25},
    {vampireFight, vampire, 3, 0, 25},
};

// The counts belong in the words because two of the ghost rows differ in nothing else.
std::string caseWords(const WrongCase& c) {
  return c.texts.name + " weapon " + str(c.choice) + " stakes " + spelled(c.stakes) + " bullets " +
         spelled(c.bullets);
}

void PrintTo(const WrongCase& c, std::ostream* out) { *out << caseWords(c); }

class TheWrongWeaponOrAnEmptyCounterKillsAtOnce : public testing::TestWithParam<WrongCase> {};

// Just the menu and the death text are printed, without aiming lines, and the counts come back
// unchanged.
TEST_P(TheWrongWeaponOrAnEmptyCounterKillsAtOnce, KillsThePlayer) {
  const WrongCase& c = GetParam();
  // The location and height are drawn before the menu, all the same.
  runFight({.name = caseWords(c),
            .fight = c.fight,
            .draws = {at100, at150, 0},
            .playerHeight = 6,
            .before = {c.stakes, c.bullets, 2},
            .input = str(c.choice) + "\n",
            .output = weaponMenu(c.stakes, c.bullets) + c.texts.wrongWeapon,
            .death = Outcome::playerDied,
            .after = {c.stakes, c.bullets, 2}});
}

INSTANTIATE_TEST_SUITE_P(Fights, TheWrongWeaponOrAnEmptyCounterKillsAtOnce,
                         testing::ValuesIn(theWrongWeaponOrAnEmptyCounterKillsAtOnceCases),
                         CaseName());

// The typed 90 is refused and only the velocity is asked again; the answers 0 and 45 are kept. The
// refusal costs nothing: 3 stakes become 2 for the one throw made, which lands on the float radius
// and kills.
TEST(Fights, AThrownStakeIsHeldBelowNinetyMph) {
  runFight({.name = "vampire",
            .fight = vampireFight,
            .draws = {at100, at150, 1, 5},
            .playerHeight = heightFor(0.45f),
            .before = {3, 0, 0},
            .input = "3\n0 45 90 " + exactText(onTarget.velocity) + "\n",
            .output = weaponMenu(3, 0) + aimingLines(vampire, 100, 150, 6, 3) + superhuman +
                      vampire.hit +
                      "You have found 7 silvered bullets on the ground where the vampire "
                      "vanished.\n",
            .death = Outcome::creatureDied,
            .after = {2, 7, 1}});
}

struct MenuCase {
  std::string input;
  int stakes;
  int bullets;
  Weapon choice;
  // One more than the number of refused entries, as the last menu is the one answered.
  int menusShown;
};

// Entries are read as whole numbers: after x and ? are refused, 2.5 counts as 2, which makes three
// menus. 99999999999 does not fit a 32-bit int and is refused like any other wrong entry. The gun
// can be chosen with 0 bullets, because the fight judges the count, not the menu.
const MenuCase asksUntilOneToThreeShowingTheCountsCases[] = {
    {"1", 3, 25, Weapon::knife, 1},    {"2", 0, 0, Weapon::gun, 1},
    {"3\n", 44, 7, Weapon::stake, 1},  {"0 4 -1 2", 3, 25, Weapon::gun, 4},
    {"x ? 2.5", 1, 1, Weapon::gun, 3}, {"99999999999 3", 3, 25, Weapon::stake, 2},
};

std::string caseWords(const MenuCase& c) {
  return "typed " + spelled(c.input) + " with " + str(c.stakes) + " and " + str(c.bullets);
}

void PrintTo(const MenuCase& c, std::ostream* out) { *out << caseWords(c); }

class AsksUntilOneToThreeShowingTheCounts : public testing::TestWithParam<MenuCase> {};

TEST_P(AsksUntilOneToThreeShowingTheCounts, Returns) {
  const MenuCase& c = GetParam();
  const std::string& complaint = monster_adventure::weaponComplaint;
  std::optional<Weapon> choice;
  Dialogue dialogue = runDialogue(
      c.input, [&](Console& console) { choice = chooseWeapon(console, c.stakes, c.bullets); });
  std::string expected;
  // Each refusal adds a complaint before the next menu, so "0 4 -1 2" gives four menus with three
  // complaints between them.
  for (int i = 1; i < c.menusShown; ++i) expected += weaponMenu(c.stakes, c.bullets) + complaint;
  expected += weaponMenu(c.stakes, c.bullets);
  EXPECT_EQ(dialogue.output, expected) << c.input;
  EXPECT_EQ(choice, c.choice) << c.input;
}

INSTANTIATE_TEST_SUITE_P(ChooseWeapon, AsksUntilOneToThreeShowingTheCounts,
                         testing::ValuesIn(asksUntilOneToThreeShowingTheCountsCases), CaseName());

struct VelocityCase {
  std::string input;
  std::string output;
  double velocity;
};

// The complaint for entries that are not a finite number above zero; superhuman answers finite
// numbers from 90 up.
const std::string& positive = texts::velocity;
const std::string& superhuman = monster_adventure::superhuman;

// Both ends are excluded, so 90 itself is refused. inf, and 1e999 which is too large for a double,
// get the same complaint as abc and not the one for excessive speed. Complaints follow the order
// of the entries: "-1 90 2" gives one of each.
const VelocityCase acceptsAboveZeroAndBelowNinetyCases[] = {
    {"89.5", "", 89.5},
    {"0.01", "", 0.01},
    {"90 1000 89.99", superhuman + superhuman, 89.99},
    {"0 -3 1", positive + positive, 1},
    {"abc nan inf 1e999 45", positive + positive + positive + positive, 45},
    {"-1 90 2", positive + superhuman, 2},
};

std::string caseWords(const VelocityCase& c) { return "typed " + spelled(c.input); }

void PrintTo(const VelocityCase& c, std::ostream* out) { *out << caseWords(c); }

class AcceptsAboveZeroAndBelowNinety : public testing::TestWithParam<VelocityCase> {};

TEST_P(AcceptsAboveZeroAndBelowNinety, Returns) {
  const VelocityCase& c = GetParam();
  // 0 lies outside the accepted range, so a call that never assigns a result fails the comparison
  // below.
  double velocity = 0;
  Dialogue dialogue =
      runDialogue(c.input, [&](Console& console) { velocity = getThrowVelocity(console, ""); });
  EXPECT_EQ(dialogue.output, c.output) << c.input;
  EXPECT_EQ(velocity, c.velocity) << c.input;
}

INSTANTIATE_TEST_SUITE_P(GetThrowVelocity, AcceptsAboveZeroAndBelowNinety,
                         testing::ValuesIn(acceptsAboveZeroAndBelowNinetyCases), CaseName());

}  // namespace
