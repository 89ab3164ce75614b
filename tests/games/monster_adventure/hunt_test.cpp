/*
 * Tests the game around the fights: the banner, the event drawn for an encounter, the falling
 * tree, the death screen, and whole hunts from the height question to the final tally. The tests
 * feed in typed input and, where chance plays a part, a fixed list of draws, then compare the full
 * text. Both are used up in order, so an event that takes one draw more or less shifts everything
 * after it.
 */
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cases.h"
#include "dialogue.h"
#include "fixtures.h"
#include "monster_adventure.h"
#include "texts.h"

namespace {

using namespace monster_adventure;

const std::string heightQuestion = "Before we begin, how tall are you in feet? ";
const std::string supplies =
    "You adventure out into the world with minimal supplies. You have 3 wooden \n"
    "stakes, a clockwork pistol with a variable velocity, 25 silvered bullets,\n"
    "and a magical knife. \n\n";
const std::string opening =
    "You begin wandering through the forest and come across a clearing. In the \n"
    "clearing you see something move. It notices you and begins charging. As it \n"
    "gets closer you can see what it is. It is ";
const std::string onward =
    "You continue on your quest and come across something moving in the forest. It is ";

std::string tally(int kills) { return "You killed " + str(kills) + " monsters.\n\n"; }

// total is the count after the new stakes are added, so callers pass the old count plus made.
std::string treeFalls(int made, int total) {
  return "The tree falls with a loud crash. You notice that several branches can be \n"
         "harvested and whittled down into stakes by using your knife. You make " +
         str(made) + " stakes.\nYou now have " + str(total) + " stakes.\n" +
         "Enter any character to continue ";
}

// std::getline drops the newline, and a closing newline starts no further line: a text ending in
// two newlines yields one empty last line, not two.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(DisplayBanner, TwoBlocksOfFiveRowsThenTheTagline) {
  Dialogue dialogue = runDialogue("", displayBanner);
  std::vector<std::string> lines = linesOf(dialogue.output);
  // Ends the test on a wrong count, because the indexing below would run past the vector.
  ASSERT_EQ(lines.size(), 14U) << dialogue.output;
  // The blocks start at rows 0 and 6, each with an empty row after its five; rows 12 and 13 are
  // the tagline and the closing blank.
  for (int block : {0, 6}) {
    for (int row = block; row < block + 5; ++row) {
      EXPECT_NE(lines[row].find('X'), std::string::npos) << row;
      EXPECT_EQ(lines[row].find_first_not_of("X "), std::string::npos) << row;
      // Rows of a block share one width, so trailing spaces matter.
      EXPECT_EQ(lines[row].size(), lines[block].size()) << row;
    }
    EXPECT_EQ(lines[block + 5], "");
  }
  EXPECT_EQ(lines[12], "         A text-based role-playing adventure!");
  EXPECT_EQ(lines[13], "");
  EXPECT_EQ(dialogue.output.back(), '\n');
}

struct EventCase {
  int numKills;
  int drawn;
  std::string announcement;
  const CreatureTexts* creature;  // null for the falling tree
};

const std::string tree = "not a creature, but a FALLING TREE!";

// Before the first kill the rows fit the draw modulo 4, so 4 gives the werewolf again. After it
// they fit modulo 5, where a remainder of 4 is the tree: 5 is the werewolf, 8 leaves 3, the
// vampire, and 2147483644 leaves 4, the tree.
const EventCase theFallingTreeComesOnlyAfterTheFirstKillCases[] = {
    {0, 0, "a WEREWOLF!", &werewolf},
    {0, 1, "a ZOMBIE!", &zombie},
    {0, 2, "a GHOST!", &ghost},
    {0, 3, "a VAMPIRE!", &vampire},
    {0, 4, "a WEREWOLF!", &werewolf},
    {0, 2147483647, "a VAMPIRE!", &vampire},
    {1, 4, tree, nullptr},
    {1, 5, "a WEREWOLF!", &werewolf},
    {1, 8, "a VAMPIRE!", &vampire},
    {7, 2147483644, tree, nullptr},
};

std::string caseWords(const EventCase& c) {
  return str(c.numKills) + " kills drawing " + str(c.drawn);
}

void PrintTo(const EventCase& c, std::ostream* out) { *out << caseWords(c); }

class TheFallingTreeComesOnlyAfterTheFirstKill : public testing::TestWithParam<EventCase> {};

TEST_P(TheFallingTreeComesOnlyAfterTheFirstKill, PlaysTheEventDrawn) {
  const EventCase& c = GetParam();
  bool isTree = c.creature == nullptr;
  // The fights end at once on a wrong weapon; the tree makes 3 + 9 stakes.
  std::deque<int> draws{c.drawn};
  if (isTree) {
    draws.push_back(9);
  } else {
    draws.insert(draws.end(), {at100, at150, 0});
  }
  // The knife, 1, is the wrong weapon for every creature but the ghost, which gets the stake
  // instead. The tree needs only a key.
  std::string input = isTree ? "z" : c.creature == &ghost ? "3" : "1";
  std::string expected = c.announcement + "\n\n" +
                         (isTree ? treeFalls(12, 15) : weaponMenu(3, 25) + c.creature->wrongWeapon);

  KnownDraws known(draws);
  // Stakes and bullets are left to the defaults of Hunt, which must show in the menu as 3 and 25.
  Hunt hunt{.playerHeight = 6, .numKills = c.numKills};
  std::optional<Outcome> death;
  Dialogue dialogue = runDialogue(
      input, [&](Session& session) { death = encounter(session, hunt); }, known);
  std::string name = caseWords(c);
  EXPECT_EQ(dialogue.output, expected) << name;
  // The tree reports creatureDied although nothing was killed, since that is the outcome that lets
  // a hunt go on.
  EXPECT_EQ(death, isTree ? Outcome::creatureDied : Outcome::playerDied) << name;
  EXPECT_EQ(hunt.stakeCount, isTree ? 15 : 3) << name;
  EXPECT_EQ(known.left(), 0U) << name;
}

INSTANTIATE_TEST_SUITE_P(Encounter, TheFallingTreeComesOnlyAfterTheFirstKill,
                         testing::ValuesIn(theFallingTreeComesOnlyAfterTheFirstKillCases),
                         CaseName());

struct TreeCase {
  int stakes;
  int drawn;
  int made;
};

// The rows fit 3 + value % 42: a draw of 41 makes 44 stakes, while 44 wraps round to 2 and makes
// 5.
const TreeCase addsItsStakesToWhateverIsLeftCases[] = {{0, 0, 3}, {0, 41, 44}, {10, 44, 5}};

std::string caseWords(const TreeCase& c) {
  return str(c.stakes) + " stakes drawing " + str(c.drawn);
}

void PrintTo(const TreeCase& c, std::ostream* out) { *out << caseWords(c); }

class AddsItsStakesToWhateverIsLeft : public testing::TestWithParam<TreeCase> {};

TEST_P(AddsItsStakesToWhateverIsLeft, Adds) {
  const TreeCase& c = GetParam();
  KnownDraws known({c.drawn});
  int made = 0;
  // The key may come after blanks and line breaks.
  Dialogue dialogue = runDialogue(
      "  \n\n k", [&](Session& session) { made = fallingTree(session, c.stakes); }, known);
  // fallingTree prints the new total but returns only the stakes made; adding them to the Hunt is
  // left to the caller.
  EXPECT_EQ(dialogue.output, treeFalls(c.made, c.stakes + c.made)) << c.drawn;
  EXPECT_EQ(made, c.made) << c.drawn;
  EXPECT_FALSE(dialogue.endOfInput);
}

INSTANTIATE_TEST_SUITE_P(FallingTree, AddsItsStakesToWhateverIsLeft,
                         testing::ValuesIn(addsItsStakesToWhateverIsLeftCases), CaseName());

// Blanks and line breaks do not count as a key. With just a newline typed, the input ends during
// the wait and nothing follows the prompt.
TEST(GameOver, WaitsForAKeyBeforeTheMessageAndTheBanner) {
  Dialogue played = runDialogue(" \n q", gameOver);
  EXPECT_EQ(played.output, deathScreen);
  EXPECT_FALSE(played.endOfInput);

  Dialogue ended = runDialogue("\n", gameOver);
  EXPECT_EQ(ended.output, "Enter any letter to continue... ");
  EXPECT_TRUE(ended.endOfInput);
}

struct HuntCase {
  std::string name;
  // A fight takes the event, x, y, height and any loot; a falling tree takes the event and the
  // number of stakes.
  std::deque<int> draws;
  std::string input;
  std::string output;
};

void runHunt(const HuntCase& c) {
  KnownDraws known(c.draws);
  Dialogue dialogue = runDialogue(c.input, monsterHunt, known);
  EXPECT_EQ(dialogue.output, c.output) << c.name;
  EXPECT_FALSE(dialogue.endOfInput) << c.name;
  EXPECT_EQ(known.left(), 0U) << c.name;
}

TEST(MonsterHunt, PlaysEventsUntilTheFirstDeathThenTallies) {
  // A player of height 150 stands at (0, 149); the zombie at (100, 150)
  // is then exactly 1 foot from a shot of range 100 along +x.
  const Shot kill = shotAlongX(100);
  // 1 foot is the zombie's radius. If the shot were any further off it would miss, and the
  // remaining input and draws would no longer meet the steps they are meant for.
  ASSERT_EQ(missFromHeight(kill, 150, 100, 150), 1.0);
  // In the first case 3 stakes and 25 bullets become 5 and 31 after the zombie, with one bullet
  // fired and 7 bullets and 2 stakes found; the tree's 44 then make 49 stakes. The tree is no
  // kill, so the tally stays at 1. In the second case a height of -2 is accepted without
  // complaint.
  const HuntCase cases[] = {
      {"a kill, a falling tree and a death",
       {1, at100, at150, 3, 5, 0, 4, 41, 8, at100, at150, 0},
       "abc 150\n2\n" + kill.typed() + "z\n2\nq\n",
       heightQuestion + texts::number + supplies + opening + "a ZOMBIE!\n\n" + weaponMenu(3, 25) +
           aimingLines(zombie, 100, 150, 5, 25) + zombie.hit +
           "You have found 7 silvered bullets on the dead zombie.\n"
           "You have found 2 wooden stakes on the dead zombie.\n" +
           onward + "not a creature, but a FALLING TREE!\n\n" + treeFalls(44, 49) + onward +
           "a VAMPIRE!\n\n" + weaponMenu(49, 31) + vampire.wrongWeapon + deathScreen + tally(1)},
      {"death in the first fight, a negative height",
       {6, at100, at150, 0},
       "-2\n3\nq\n",
       heightQuestion + supplies + opening + "a GHOST!\n\n" + weaponMenu(3, 25) +
           ghost.wrongWeapon + deathScreen + tally(0)},
  };
  for (const HuntCase& c : cases) runHunt(c);
}

// Both games run in one session, so input and draws carry on from the first into the second, but
// counts must not. The first reaches 10 stakes and 24 bullets with one kill; the second must open
// with 3 and 25 and tally 0.
TEST(MonsterGame, EveryHuntStartsWithFreshSupplies) {
  const Shot kill = shotAlongX(100);
  const double height = 150.25;  // 0.75 below the werewolf's line
  ASSERT_EQ(missFromHeight(kill, height, 100, 150), 0.75);
  std::string banner = runDialogue("", displayBanner).output;

  // Draw 0 picks the werewolf, whose loot draw of 5 gives 7 stakes, then 3 picks the vampire. The
  // second game starts at the 2 that picks the ghost.
  KnownDraws known({0, at100, at150, 2, 5, 3, at100, at150, 0, 2, at100, at150, 0});
  Dialogue dialogue = runDialogue(
      exactText(height) + "\n2\n" + kill.typed() + "1\nq\n6\n2\nq\n",
      [&](Session& session) {
        monsterGame(session);
        monsterGame(session);
      },
      known);
  EXPECT_EQ(dialogue.output,
            banner + heightQuestion + supplies + opening + "a WEREWOLF!\n\n" + weaponMenu(3, 25) +
                aimingLines(werewolf, 100, 150, 5, 25) + werewolf.hit +
                "You have found 7 wooden stakes on the dead werewolf.\n" + onward +
                "a VAMPIRE!\n\n" + weaponMenu(10, 24) + vampire.wrongWeapon + deathScreen +
                tally(1) + banner + heightQuestion + supplies + opening + "a GHOST!\n\n" +
                weaponMenu(3, 25) + ghost.wrongWeapon + deathScreen + tally(0));
  EXPECT_EQ(known.left(), 0U);
}

}  // namespace
