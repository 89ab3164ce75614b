/*
 * Runs the cannon's console questions on typed input and checks the exact text printed and the
 * value returned. cannonPromptCases builds one PromptCase per scenario: a name, the call, the
 * input, the expected output and the expected value, with a closing true where the input runs out.
 * The parameterized test hands each case to expectPromptCase. Expected output is the first
 * question plus one repeat for each refused entry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "alien_defence.h"
#include "cases.h"
#include "dialogue.h"
#include "texts.h"

namespace {

using namespace alien_defence;

// Entries are refused in turn: "3 x 1 0 30 nan 0.5" repeats the direction menu for 3 and x, takes
// 1 as left, repeats only the degrees question for 0, 30 and nan, and returns -0.5, left being
// negative. Velocities are whole percents times 2.5 with the fraction dropped, so 3 gives 7 and 99
// gives 247.
std::vector<PromptCase> cannonPromptCases() {
  // The projectile as the number that chose it.
  auto projectile = [](Console& console) {
    return chooseProjectile(console) == Projectile::flashGrenade ? 1 : 2;
  };
  auto velocity = [](Console& console) { return getVelocityPercent(console); };
  const std::string velocityAgain = velocityComplaint + velocityQuestion;
  const std::string directionAgain = directionComplaint + directionMenu;
  const std::string degreesAgain = degreesComplaint + degreesQuestion;
  const std::string elevationAgain = elevationComplaint + elevationQuestion;
  return {
      {"flash grenade", projectile, "1", projectileMenu, 1},
      {"marshmallow after rejections", projectile, "0 3 x -1 2",
       projectileMenu + times(4, projectileComplaint + projectileMenu), 2},

      {"velocity rejections", velocity, "0 -5 101 abc 50",
       velocityQuestion + times(4, velocityAgain), 125},
      {"velocity 1 percent", velocity, "1", velocityQuestion, 2},
      {"velocity 2 percent", velocity, "2", velocityQuestion, 5},
      {"velocity 3 percent", velocity, "3", velocityQuestion, 7},
      {"velocity 99 percent", velocity, "99", velocityQuestion, 247},
      {"velocity 100 percent", velocity, "100", velocityQuestion, 250},
      {"velocity leaves the fraction", velocity, "40.9", velocityQuestion, 100},

      {"turn left, degrees asked again alone", getHorizontalShift, "3 x 1 0 30 nan 0.5",
       directionMenu + times(2, directionAgain) + degreesQuestion + times(3, degreesAgain), -0.5},
      {"turn right", getHorizontalShift, "2 29.9", directionMenu + degreesQuestion, 29.9},

      {"elevation ends", getElevationShift, "-30 30 inf -29.9",
       elevationQuestion + times(3, elevationAgain), -29.9},
      {"elevation zero", getElevationShift, "0", elevationQuestion, 0},
      {"elevation top", getElevationShift, "29.9", elevationQuestion, 29.9},

      {"end of input at the projectile", projectile, "3",
       projectileMenu + projectileComplaint + projectileMenu, 0, true},
      {"end of input at the degrees", getHorizontalShift, "1 30",
       directionMenu + degreesQuestion + degreesAgain, 0, true},
  };
}

class CannonPrompts : public testing::TestWithParam<PromptCase> {};

TEST_P(CannonPrompts, AcceptOnlyTheirRangeAndAskAgainInTheirWords) { expectPromptCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(EveryPrompt, CannonPrompts, testing::ValuesIn(cannonPromptCases()),
                         CaseName());

}  // namespace
