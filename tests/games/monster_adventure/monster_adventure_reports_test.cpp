#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue.h"
#include "fixtures.h"
#include "heard_reports.h"
#include "monster_adventure.h"

namespace {

using namespace monster_adventure;

TEST(FightReports, NameTheCreatureOnceAndEachStrikeWithItsKillOrMiss) {
  // The werewolf at (100, 150), 5 feet tall as shown; a player 150.25 feet
  // tall stands at (0, 149.25). A short shot misses, one along x kills at
  // 0.75 feet.
  const Shot kill = shotAlongX(100);
  KnownDraws known({at100, at150, 2, 5});
  HeardReports reports;
  Hunt hunt{.playerHeight = 150.25};
  Dialogue dialogue = runDialogue(
      "2\n" + shortShot.typed() + kill.typed(),
      [&](Session& session) { werewolfFight(session, hunt); }, known, reports.listener());
  ASSERT_FALSE(dialogue.endOfInput);

  const std::vector<Heard>& heard = reports.all();
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].what, "creature");
  EXPECT_EQ(heard[0].texts, (std::vector<std::string>{"werewolf", "gun"}));
  EXPECT_EQ(heard[0].numbers, (std::vector<double>{100, 150, 5, 0, 149.25}));
  EXPECT_EQ(heard[1].what, "strike");
  EXPECT_EQ(heard[1].numbers.at(2), missFromHeight(shortShot, 150.25, 100, 150));
  EXPECT_EQ(heard[1].numbers.at(3), 0);
  EXPECT_EQ(heard[2].what, "strike");
  EXPECT_EQ(heard[2].numbers.at(2), 0.75);
  EXPECT_EQ(heard[2].numbers.at(3), 1);
  // Where it landed: along +x from the player, `distance` feet from the creature.
  EXPECT_NEAR(heard[2].numbers.at(0), 100, 1e-9);
  EXPECT_EQ(heard[2].numbers.at(1), 149.25);
}

}  // namespace
