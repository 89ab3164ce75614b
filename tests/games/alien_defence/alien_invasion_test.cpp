#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "alien_defence.h"
#include "cases.h"
#include "dialogue.h"
#include "texts.h"

namespace {

using namespace alien_defence;

// A turn that changes nothing: the elevation shifted by 0.
const std::string idleInput = "4 0\n";
const std::string idleTurn = turnMenu + elevationQuestion;
const std::string shotPrompts = turnMenu + projectileMenu + velocityQuestion;

constexpr int easyRadius = 100;
constexpr int easyCharges = 20;

void playEasy(Session& session) { alienInvasion(session, easyRadius, easyCharges); }

void expectWholeDialogue(const std::string& input, const std::string& output, std::deque<int> draws,
                         void (*feature)(Session&) = playEasy) {
  KnownDraws known(std::move(draws));
  Dialogue dialogue = runDialogue(input, feature, known);
  EXPECT_EQ(dialogue.output, output);
  EXPECT_FALSE(dialogue.endOfInput);
  EXPECT_EQ(known.left(), 0u);
}

TEST(AlienInvasion, TheFirstAlienReachesTwoThousandSilentlyAndGetsPastOnItsSeventeenthMove) {
  // Rejected turn choices do not move the alien. Getting past adds the
  // drawn 100 to the step, so the next alien at 400 a move drops from 2200
  // to 1800 on its eighth move and is shown there; the quit still moves it
  // (to 1400) but ends the game without a word.
  std::string input = "0 7 -3 abc\n" + times(17, idleInput) + times(8, idleInput) + "6\n";
  std::string output = position(1234, 5000) + times(4, turnMenu + turnComplaint) +
                       times(17, idleTurn) + gotPast + tripwire + position(4321, 5000) +
                       times(8, idleTurn) + position(4321, 1800) + turnMenu;
  expectWholeDialogue(input, output, {1234, 100, 4321});
}

TEST(AlienInvasion, AnAlienThatReachesExactlyZeroHasGotPast) {
  // The first alien gets past and the step grows by 200 to 500, so the
  // second stands at y = 0 after its tenth move: past, not one move short.
  // At 500 a move it never drops below 2000 (2500, then 2000) to be shown.
  std::string input = times(17, idleInput) + times(10, idleInput) + "6\n";
  std::string output = position(1000, 5000) + times(17, idleTurn) + gotPast + tripwire +
                       position(2000, 5000) + times(10, idleTurn) + gotPast + tripwire +
                       position(3000, 5000) + turnMenu;
  expectWholeDialogue(input, output, {1000, 200, 2000, 0, 3000});
}

TEST(AlienInvasion, LettingGoCountsOneAndDoesNotMoveTheAlien) {
  // At y = 200 one more move would get the first alien past; let go, it
  // counts once and is not reported as past. Ten let go lose the game.
  std::string input = times(16, idleInput) + times(10, "5\n");
  std::string output = position(10, 5000) + times(16, idleTurn) + turnMenu + tripwire;
  for (int alien = 2; alien <= 9; ++alien) {
    output += position(alien * 10, 5000) + turnMenu + tripwire;
  }
  output += position(100, 5000) + turnMenu + lossSummary(0, 10, 0);
  expectWholeDialogue(input, output, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
}

TEST(AlienInvasion, AQuitThatLetsTheTenthAlienPastLosesTheGame) {
  // First alien, straight ahead: a flash grenade on the third turn sights
  // it where it stood before that turn's move (4400); on the seventeenth
  // turn, at y = 200, a 22 % marshmallow (55 mph, about 2 ft off) feeds it
  // with no move after. Second alien: a missed marshmallow, a flash that
  // reveals nothing, then let go. Eight more let go, and the eleventh gets
  // past on the move of the quitting turn. Flash grenades count nowhere.
  std::string input = idleInput + idleInput + "1 1 100\n" + times(13, idleInput) + "1 2 22\n" +
                      "1 2 100\n1 1 100\n5\n" + times(8, "5\n") + times(16, idleInput) + "6\n";
  std::string output = position(2500, 5000) + times(2, idleTurn) + shotPrompts +
                       sighted(2500, 4400) + times(13, idleTurn) + shotPrompts + gobbled +
                       tripwire + position(0, 5000) + shotPrompts + missed + shotPrompts +
                       nothingRevealed + turnMenu + tripwire;
  std::deque<int> draws = {2500, 0, 0};
  for (int alien = 3; alien <= 10; ++alien) {
    output += position(alien, 5000) + turnMenu + tripwire;
    draws.push_back(alien);
  }
  output += position(777, 5000) + times(16, idleTurn) + turnMenu + gotPast + lossSummary(1, 10, 2);
  draws.insert(draws.end(), {777, 0});
  expectWholeDialogue(input, output, draws);
}

TEST(AlienInvasion, AStepGrownPastThreeThousandIsFiveHundredBeforeTheNextMove) {
  // Each alien gets past and the step grows by 500: 300, 800, ... 2800,
  // then 3300, which is reset. An alien that drops below 2000 is shown
  // there, even when that move takes it past (y = -600).
  struct Alien {
    int turns;         // turns until it gets past
    int crossingTurn;  // the turn whose move takes it below 2000, or 0
    int crossingY;
  };
  const Alien aliens[] = {{17, 0, 0},   {7, 4, 1800}, {4, 3, 1100},
                          {3, 2, 1400}, {3, 2, 400},  {2, 2, -600}};
  std::string input;
  std::string output;
  std::deque<int> draws;
  for (const Alien& alien : aliens) {
    output += position(1000, 5000);
    for (int turn = 1; turn <= alien.turns; ++turn) {
      input += idleInput;
      output += idleTurn;
      if (turn == alien.crossingTurn) output += position(1000, alien.crossingY);
    }
    output += gotPast + tripwire;
    draws.insert(draws.end(), {1000, 500});
  }
  // At 500 a move the last alien stands at 4500 after one turn, within a
  // flash of the farthest straight shot; at 3300 it would be at 1700.
  input += idleInput + "1 1 100\n6\n";
  output += position(2500, 5000) + idleTurn + shotPrompts + sighted(2500, 4500) + turnMenu;
  draws.push_back(2500);
  expectWholeDialogue(input, output, draws);
}

// Aliens that each get past, at the steps that the drawn growths make of
// 300: the idle turns that take each down, with its position once it drops
// below 2000 from above, and the draws (its x, then the growth).
struct PassingAliens {
  std::string input;
  std::string output;
  std::deque<int> draws;
};

PassingAliens passingAliens(const std::vector<int>& growths, int alienX) {
  PassingAliens aliens;
  int step = 300;
  for (int growth : growths) {
    aliens.output += position(alienX, 5000);
    for (int y = 5000; y > 0; y -= step) {
      aliens.input += idleInput;
      aliens.output += idleTurn;
      if (y > 2000 && y - step < 2000) aliens.output += position(alienX, y - step);
    }
    aliens.output += gotPast + tripwire;
    aliens.draws.insert(aliens.draws.end(), {alienX, growth});
    step += growth;
    if (step > 3000) step = 500;
  }
  return aliens;
}

TEST(AlienInvasion, AStepOfExactlyThreeThousandIsKept) {
  // 300 grown to 2800 by five getting past, then by 200 to 3000, which is
  // not above the largest step: the next alien drops 3000 a move, to 2000
  // (not below the line, so not shown) and then past, on its second turn.
  PassingAliens aliens = passingAliens({500, 500, 500, 500, 500, 200}, 1000);
  std::string input = aliens.input + idleInput + idleInput + "6\n";
  std::string output = aliens.output + position(1000, 5000) + idleTurn + idleTurn + gotPast +
                       tripwire + position(1000, 5000) + turnMenu;
  std::deque<int> draws = aliens.draws;
  draws.insert(draws.end(), {1000, 0, 1000});
  expectWholeDialogue(input, output, draws);
}

struct FlashCase {
  const char* name;
  const char* elevationShift;
  bool revealed;
};

const FlashCase aFlashRevealsUpToFiveHundredFeetCases[] = {
    {"exactly 500 ft off", "-15.216716709495671", true},
    {"the next double beyond 500 ft", "-15.216716709495675", false},
};

void PrintTo(const FlashCase& c, std::ostream* out) { *out << c.name; }

class AFlashRevealsUpToFiveHundredFeet : public testing::TestWithParam<FlashCase> {};

TEST_P(AFlashRevealsUpToFiveHundredFeet, OrNothing) {
  const FlashCase& c = GetParam();
  // On its fourth turn the alien stands at (2556, 4100); a full-speed flash
  // straight ahead at 45 degrees plus the shift bursts 500 ft from it to
  // the last bit; at the next lower elevation, one double beyond 500 ft.
  std::string input =
      std::string("4 ") + c.elevationShift + "\n" + times(2, idleInput) + "1 1 100\n6\n";
  std::string output = position(2556, 5000) + times(3, idleTurn) + shotPrompts +
                       (c.revealed ? sighted(2556, 4100) : nothingRevealed) + turnMenu;
  expectWholeDialogue(input, output, {2556});
}

INSTANTIATE_TEST_SUITE_P(AlienInvasion, AFlashRevealsUpToFiveHundredFeet,
                         testing::ValuesIn(aFlashRevealsUpToFiveHundredFeetCases), CaseName());

TEST(AlienInvasion, TheRadarPrintsTheAngleToTheAlienWithNoBlankBeforeDegrees) {
  struct RadarCase {
    int alienX;
    const char* angle;
  };
  for (const RadarCase& c : {RadarCase{2500, "90"}, {5000, "63.435"}, {0, "116.565"}}) {
    SCOPED_TRACE(c.alienX);
    expectWholeDialogue(
        "2 6\n", position(c.alienX, 5000) + turnMenu + radarAngle(c.angle) + turnMenu, {c.alienX});
  }
}

// After a marshmallow: what follows up to the menu of the quitting turn (a
// hit brings the next alien, at x = 2500), and the draws of a dialogue whose
// aliens all stand at x = 2500.
std::string afterMarshmallow(bool hit) {
  return hit ? gobbled + tripwire + position(2500, 5000) + turnMenu : missed + turnMenu;
}

std::deque<int> drawsAfterMarshmallow(bool hit) {
  return hit ? std::deque<int>{2500, 0, 2500} : std::deque<int>{2500};
}

struct RadiusCase {
  const char* name;
  int difficulty;
  const char* elevationShift;
  int percent;
  bool hit;
};

const RadiusCase eachDifficultyHasItsHitRadiusCases[] = {
    {"easy 79 ft", 1, "0", 100, true},         {"medium 79 ft", 2, "0", 100, false},
    {"medium 21 ft", 2, "0", 99, true},        {"hard 21 ft", 3, "0", 99, false},
    {"hard under 1 ft", 3, "-5.6", 100, true},
};

void PrintTo(const RadiusCase& c, std::ostream* out) { *out << c.name; }

class EachDifficultyHasItsHitRadius : public testing::TestWithParam<RadiusCase> {};

TEST_P(EachDifficultyHasItsHitRadius, FeedsOrMisses) {
  const RadiusCase& c = GetParam();
  // A straight shot at the alien at (2500, 4100) after three turns: at 45
  // degrees 100 % lands about 79 ft off and 99 % about 21 ft; at 39.4
  // degrees 100 % lands within a foot.
  std::string input = std::to_string(c.difficulty) + "\n4 " + c.elevationShift + "\n" +
                      times(2, idleInput) + "1 2 " + std::to_string(c.percent) + "\n6\n4\n";
  std::string output = title + difficultyMenu + position(2500, 5000) + times(3, idleTurn) +
                       shotPrompts + afterMarshmallow(c.hit) + difficultyMenu;
  expectWholeDialogue(input, output, drawsAfterMarshmallow(c.hit), alienGame);
}

INSTANTIATE_TEST_SUITE_P(AlienGame, EachDifficultyHasItsHitRadius,
                         testing::ValuesIn(eachDifficultyHasItsHitRadiusCases), CaseName());

// A marshmallow that lands exactly on the edge of a level's reach. Turned
// to 0 degrees, the barrel keeps every landing on the x axis with no
// rounding across it; at 60 % (150 mph) and 45 degrees shifted by
// reachShift the shell lands on (3803, 0) to the last bit, and the next
// elevation that lands farther, beyondShift, lands a few hundred billionths
// of a foot beyond. The second alien stands on the edge when it is shot:
// its step, grown once as the first gets past, brings it to the height in
// whole moves (5000 - 12 x 410 = 80, 5000 - 12 x 415 = 20, 5000 - 15 x 333
// = 5), and it is placed off the landing by the other side of a right
// triangle of whole feet (60-80-100, 15-20-25), or straight above it.
constexpr const char* reachShift = "-14.994662747988503";
constexpr const char* beyondShift = "-14.994662747988475";

struct ReachCase {
  const char* name;
  int difficulty;
  int alienX;
  int alienY;  // when the marshmallow lands
  int growth;  // of the step, as the first alien gets past
  const char* elevationShift;
  bool fed;
};

const ReachCase aMarshmallowOnTheEdgeOfTheReachFeedsCases[] = {
    {"easy exactly 100 ft", 1, 3743, 80, 110, reachShift, true},
    {"easy just beyond 100 ft", 1, 3743, 80, 110, beyondShift, false},
    {"medium exactly 25 ft", 2, 3788, 20, 115, reachShift, true},
    {"medium just beyond 25 ft", 2, 3788, 20, 115, beyondShift, false},
    {"hard exactly 5 ft", 3, 3803, 5, 33, reachShift, true},
};

void PrintTo(const ReachCase& c, std::ostream* out) { *out << c.name; }

class AMarshmallowOnTheEdgeOfTheReach : public testing::TestWithParam<ReachCase> {};

TEST_P(AMarshmallowOnTheEdgeOfTheReach, FeedsTheAlien) {
  const ReachCase& c = GetParam();
  const int step = 300 + c.growth;
  const int moves = (5000 - c.alienY) / step;
  ASSERT_EQ(5000 - moves * step, c.alienY) << "the alien must reach the edge in whole moves";
  // The first alien gets past in silence; the second is turned to, then
  // waited for.
  std::string input = std::to_string(c.difficulty) + "\n" + times(17, idleInput);
  std::string output = title + difficultyMenu + position(2500, 5000) + times(17, idleTurn) +
                       gotPast + tripwire + position(c.alienX, 5000);
  const std::string leftTurn = turnMenu + directionMenu + degreesQuestion;
  int y = 5000;
  for (int turn = 1; turn <= moves; ++turn) {
    if (turn <= 4) {
      input += "3 1 22.5\n";
      output += leftTurn;
    } else if (turn == 5) {
      input += std::string("4 ") + c.elevationShift + "\n";
      output += idleTurn;
    } else {
      input += idleInput;
      output += idleTurn;
    }
    if (y > 2000 && y - step < 2000) output += position(c.alienX, y - step);
    y -= step;
  }
  input += "1 2 60\n6\n4\n";
  output += shotPrompts;
  // Fed, or missed and past on that turn's move: either way the step grows
  // and the next alien comes, and the quit ends the game.
  output += (c.fed ? gobbled : missed + gotPast) + tripwire + position(2500, 5000) + turnMenu +
            difficultyMenu;
  expectWholeDialogue(input, output, {2500, c.growth, c.alienX, 0, 2500}, alienGame);
}

INSTANTIATE_TEST_SUITE_P(AlienGame, AMarshmallowOnTheEdgeOfTheReach,
                         testing::ValuesIn(aMarshmallowOnTheEdgeOfTheReachFeedsCases), CaseName());

TEST(AlienGame, EachDifficultyHasItsRadarChargesForTheWholeGame) {
  // Easy's charges outlast the first alien, which gets past on the
  // seventeenth turn; they are not refilled for the next.
  struct ChargesCase {
    int difficulty;
    int charges;
  };
  for (const ChargesCase& c : {ChargesCase{1, 20}, {2, 6}, {3, 2}}) {
    SCOPED_TRACE(c.difficulty);
    std::string input =
        std::to_string(c.difficulty) + "\n" + times(c.charges + 1, "2\n") + "6\n4\n";
    std::string output = title + difficultyMenu + position(2500, 5000);
    std::deque<int> draws = {2500};
    for (int use = 1; use <= c.charges + 1; ++use) {
      output += turnMenu + (use <= c.charges ? radarAngle("90") : malfunction);
      if (use == 17) {
        output += gotPast + tripwire + position(2500, 5000);
        draws.insert(draws.end(), {0, 2500});
      }
    }
    output += turnMenu + difficultyMenu;
    expectWholeDialogue(input, output, draws, alienGame);
  }
}

struct ElevationCase {
  const char* name;
  std::vector<const char*> shifts;
  bool hit;
  int percent = 100;
};

const ElevationCase theElevationIsKeptFromTenToEightyCases[] = {
    {"cut to 80", {"29", "29"}, true},
    {"raised to 10", {"-29", "-29"}, true},
    {"the cut value is kept", {"29", "29", "-29", "29"}, true},
    {"the raised value is kept", {"-29", "-29", "29", "-29"}, true},
    {"74 within the limits", {"29"}, false},
    // At 96 % (240 mph) 10 and 80 degrees land about 83 ft short, 9.5 and
    // 80.5 about 146 ft: the clamp acts below 10 and above 80 however near.
    {"9.5 raised to 10", {"-29", "-6.5"}, true, 96},
    {"80.5 cut to 80", {"29", "6.5"}, true, 96},
};

void PrintTo(const ElevationCase& c, std::ostream* out) { *out << c.name; }

class TheElevationIsKeptFromTenToEighty : public testing::TestWithParam<ElevationCase> {};

TEST_P(TheElevationIsKeptFromTenToEighty, FeedsOrMisses) {
  const ElevationCase& c = GetParam();
  // Twelve elevation turns bring the alien straight ahead to y = 1400; a
  // full-speed marshmallow at 80 or at 10 degrees lands about 29 ft from
  // it, at 79 or 81 more than 100 ft away.
  std::string input;
  for (std::size_t turn = 0; turn < 12; ++turn) {
    input += std::string("4 ") + (turn < c.shifts.size() ? c.shifts[turn] : "0") + "\n";
  }
  input += "1 2 " + std::to_string(c.percent) + "\n6\n";
  std::string output =
      position(2500, 5000) + times(12, idleTurn) + shotPrompts + afterMarshmallow(c.hit);
  expectWholeDialogue(input, output, drawsAfterMarshmallow(c.hit));
}

INSTANTIATE_TEST_SUITE_P(AlienInvasion, TheElevationIsKeptFromTenToEighty,
                         testing::ValuesIn(theElevationIsKeptFromTenToEightyCases), CaseName());

struct TurnCase {
  const char* name;
  int direction;
  int alienX;
  bool hit;
};

const TurnCase leftLowersTheHorizontalAngleAndRightRaisesItCases[] = {
    {"left towards +x", 1, 3895, true},
    {"right towards -x", 2, 1105, true},
    {"left is not right", 1, 1105, false},
};

void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

class LeftLowersTheHorizontalAngleAndRightRaisesIt : public testing::TestWithParam<TurnCase> {};

TEST_P(LeftLowersTheHorizontalAngleAndRightRaisesIt, FeedsOrMisses) {
  const TurnCase& c = GetParam();
  // Turned by 20 and fired at 99 % after four turns, the marshmallow lands
  // about 33 ft from an alien at (3895, 3800) when aimed at 70 degrees, or
  // from one at (1105, 3800) when aimed at 110.
  std::string input =
      "3 " + std::to_string(c.direction) + " 20\n" + times(3, idleInput) + "1 2 99\n6\n";
  std::string output = position(c.alienX, 5000) + turnMenu + directionMenu + degreesQuestion +
                       times(3, idleTurn) + shotPrompts + afterMarshmallow(c.hit);
  std::deque<int> draws = drawsAfterMarshmallow(c.hit);
  draws.front() = c.alienX;
  expectWholeDialogue(input, output, draws);
}

INSTANTIATE_TEST_SUITE_P(AlienInvasion, LeftLowersTheHorizontalAngleAndRightRaisesIt,
                         testing::ValuesIn(leftLowersTheHorizontalAngleAndRightRaisesItCases),
                         CaseName());

TEST(AlienInvasion, TheEndOfInputStopsTheGame) {
  KnownDraws known({42});
  Dialogue dialogue = runDialogue("x 1 1 0", playEasy, known);
  EXPECT_EQ(dialogue.output, position(42, 5000) + turnMenu + turnComplaint + turnMenu +
                                 projectileMenu + velocityQuestion + velocityComplaint +
                                 velocityQuestion);
  EXPECT_TRUE(dialogue.endOfInput);
}

}  // namespace
