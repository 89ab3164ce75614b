/*
 * Plays one hunt in the built program over pipes, answering each prompt according to what the
 * program has just printed. Every turn is read up to a known marker, the monster and the supplies
 * are picked out of the text, and a computed shot is sent back. After three kills the test picks a
 * wrong weapon on purpose, then checks the closing tally and quits from the main menu.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "aiming.h"
#include "dialogue.h"
#include "process.h"
#include "texts.h"

namespace {

constexpr double playerHeight = 6;  // the player stands at (0, 5)

// A missing match is recorded as a failure and yields 0, because ASSERT macros cannot be used in a
// function that returns a value.
int matchedInt(const std::string& text, const std::regex& pattern, int group) {
  std::smatch match;
  EXPECT_TRUE(std::regex_search(text, match, pattern)) << text;
  return match.empty() ? 0 : std::stoi(match[group]);
}

// Direction, elevation and velocity that land a shot on (x, y): aimed
// straight at it, at 45 degrees (at most 282 feet away, so well under 90 mph).
std::string killingShot(int x, int y) {
  // The shot starts one foot below the player's height: 6 - 1 = 5, the y of the player's position.
  double fromY = playerHeight - 1;
  Shot shot = shotAt(0, fromY, x, y);
  EXPECT_LT(shot.missDistance(0, fromY, x, y), 0.01) << x << ", " << y;
  EXPECT_LT(shot.velocity, 90);
  return shot.typed();
}

TEST(MonsterAdventure, AHuntPlayedOverPipesEndsInDeathAndATally) {
  const int wantedKills = 3;
  const std::regex location(R"(located at \((\d+), (\d+)\)\.\n)");
  const std::regex counts(
      R"(Clockwork Gun \[(-?\d+) silvered bullets\]\n\(3\) Wooden Stake \[(-?\d+) left\])");
  ProcessSession session;
  session.readUntil("(6) Quit the program\n");
  session.send("5\n");
  std::string start = session.readUntil("how tall are you in feet? ");
  EXPECT_NE(start.find("A text-based role-playing adventure!"), std::string::npos);
  session.send(exactText(playerHeight) + "\n");
  std::string supplies = session.readUntil("It is ");
  EXPECT_NE(supplies.find("You have 3 wooden \nstakes"), std::string::npos) << supplies;

  int kills = 0;
  std::string wrongWeaponText;
  // The events are not known beforehand, so the loop is capped at 100 and the kill count is
  // checked after it.
  for (int event = 0; event < 100 && wrongWeaponText.empty(); ++event) {
    std::string announcement = session.readUntil("!\n\n");
    if (announcement.find("FALLING TREE") != std::string::npos) {
      EXPECT_GT(kills, 0) << "a falling tree before the first kill";
      session.readUntil("Enter any character to continue ");
      session.send("x\n");
      session.readUntil("It is ");
      continue;
    }
    bool isGhost = announcement.find("GHOST") != std::string::npos;
    bool isVampire = announcement.find("VAMPIRE") != std::string::npos;
    std::string menu = session.readUntil(" left]\n");
    int bullets = matchedInt(menu, counts, 1);
    int stakes = matchedInt(menu, counts, 2);
    // With three kills made, the next monster gets a weapon that does not suit it: 2 for a ghost,
    // 1 for the others.
    if (kills == wantedKills) {
      session.send(isGhost ? "2\n" : "1\n");
      wrongWeaponText = session.readUntil("Enter any letter to continue... ");
      break;
    }
    ASSERT_GT(isVampire ? stakes : bullets, 0) << "nothing left to fight with";
    session.send(isGhost ? "1\n" : isVampire ? "3\n" : "2\n");
    std::string located = session.readUntil(" feet tall.\n");
    int x = matchedInt(located, location, 1);
    int y = matchedInt(located, location, 2);
    EXPECT_TRUE(x >= 5 && x <= 199 && y >= 5 && y <= 199) << located;
    session.send(killingShot(x, y));
    // Reading through "It is " consumes the start of the next turn, so the next pass begins just
    // before its announcement, as the first one did.
    std::string outcome = session.readUntil("It is ");
    ASSERT_EQ(outcome.find("Sorry"), std::string::npos) << outcome;
    EXPECT_NE(outcome.find("You have found "), std::string::npos) << outcome;
    ++kills;
  }
  ASSERT_EQ(kills, wantedKills);
  EXPECT_NE(wrongWeaponText.find("The weapon "), std::string::npos) << wrongWeaponText;

  session.send("k\n");
  // Compared whole, from the key press to the tally, so the fatal fourth encounter must not count
  // as a kill.
  EXPECT_EQ(session.readUntil("monsters.\n\n"),
            monster_adventure::afterDeathKey + "You killed 3 monsters.\n\n");
  session.quitFromMainMenu();
}

}  // namespace
