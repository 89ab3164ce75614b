/*
 * Plays short scripted sessions with huge or tiny answers and looks for one expected sentence in
 * what they print. Each row names a feature, the draws that replace chance and the typed input;
 * the test hands all three to runDialogue and searches the resulting output.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "calculations.h"
#include "cases.h"
#include "dialogue.h"
#include "monster_adventure.h"
#include "target_practice.h"

// Valid answers at the ends of the doubles, through each feature that
// computes with them: the true value, or its signed infinity where it is
// too large for a double; never nan.

namespace {

struct ExtremeShot {
  const char* name;
  void (*feature)(Session&);
  // Taken in order: the werewolf's 95 and 145 each gain 5, which puts it at (100, 150).
  std::deque<int> draws;
  // Starts at the feature's own first question and must carry it to its end, as the final 5 does
  // for the calculations menu and n for target practice.
  std::string input;
  std::string line;  // printed somewhere in the output
};

void calculate(Session& session) { basicCalculations(session.console); }

void playTargetPractice(Session& session) { targetPracticeGame(session, 5); }

// One bullet against the werewolf at (100, 150).
void shootTheWerewolf(Session& session) {
  Hunt hunt{.playerHeight = 10, .stakeCount = 0, .bulletCount = 1};
  werewolfFight(session, hunt);
}

// Defined above the table because its rows are built from these strings during start-up, in the
// order of the file.
const std::string missedTarget = "Sorry, you missed the target by a distance of ";
const std::string missedWerewolf = "Sorry, you missed the werewolf by a distance of ";

// At 1e200 mph the velocity squared, about 2e400 in feet per second, overflows, while 4.9e-324
// degrees becomes 0 in radians; multiplied as they stand, infinity times 0 is nan, yet the true
// distance of 1.15313e+74 fits. Along the x axis the same danger comes from an infinite distance
// times a sine of 0.
const ExtremeShot printTheTrueValueOrItsInfinityNeverNanCases[] = {
    {"horizontal angle across the whole plane",
     calculate,
     {},
     "2 -1e308 -1e308 1e308 1e308 5",
     "The horizontal angle from the first point to the second point is 45 degrees."},
    {"distance travelled at the least elevation and 1e200 mph",
     calculate,
     {},
     "3 4.9e-324 1e200 5",
     "The distance travelled horizontally is 1.15313e+74 feet."},
    {"distance travelled beyond the doubles",
     calculate,
     {},
     "3 45 1e200 5",
     "The distance travelled horizontally is inf feet."},
    {"endpoint beyond the doubles",
     calculate,
     {},
     "4 0 1e308 1e308 0 5",
     "The endpoint is (inf,0)."},
    {"target practice at 1e200 mph along the x axis",
     playTargetPractice,
     {2500, 1000},
     "0 45 1e200 n",
     missedTarget + "inf feet."},
    {"target practice at 1e200 mph and the least elevation",
     playTargetPractice,
     {2500, 1000},
     "0 4.9e-324 1e200 n",
     missedTarget + "1.15313e+74 feet."},
    {"target practice at the largest velocity",
     playTargetPractice,
     {2500, 1000},
     "360 89 1.7976931348623157e308 n",
     missedTarget + "inf feet."},
    {"gloamstalk at 1e200 mph along the x axis",
     shootTheWerewolf,
     {95, 145, 3},
     "2 0 45 1e200",
     missedWerewolf + "inf feet."},
};

// GoogleTest finds this by the argument's namespace and prints the name instead of the struct's
// raw bytes.
void PrintTo(const ExtremeShot& c, std::ostream* out) { *out << c.name; }

class PrintTheTrueValueOrItsInfinityNeverNan : public testing::TestWithParam<ExtremeShot> {};

TEST_P(PrintTheTrueValueOrItsInfinityNeverNan, Prints) {
  const ExtremeShot& c = GetParam();
  KnownDraws draws(c.draws);
  Dialogue dialogue = runDialogue(c.input, c.feature, draws);
  EXPECT_NE(dialogue.output.find(c.line), std::string::npos) << c.name << ":\n" << dialogue.output;
  // Searches the whole output, so no menu or message on these paths may contain these three
  // letters.
  EXPECT_EQ(dialogue.output.find("nan"), std::string::npos);
  // Fails a script that runs dry, even if the expected line was printed before that.
  EXPECT_FALSE(dialogue.endOfInput);
}

INSTANTIATE_TEST_SUITE_P(ExtremeShots, PrintTheTrueValueOrItsInfinityNeverNan,
                         testing::ValuesIn(printTheTrueValueOrItsInfinityNeverNanCases),
                         CaseName());

}  // namespace
