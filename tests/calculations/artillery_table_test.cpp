#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <sstream>
#include <string>

#include "ballistics.h"
#include "calculations.h"
#include "cases.h"
#include "dialogue.h"
#include "row_cases.h"
#include "scripted_console.h"
#include "texts.h"

namespace {

const std::string heading = "\nArtillery Table\n\n";
const std::string askAngle = "What is the initial angle in degrees? ";
const std::string askVelocity = "What is the initial velocity in mph? ";
const std::string askRows = "How many rows do you want displayed in the table? ";
const std::string& varyQuestion = texts::varyMenu;
const std::string& mustEnter = texts::varyComplaint;
const std::string askStep = "By how much would you like each row of the table to increase? ";
const std::string angleHeader =
    "   Angle         Distance\n (Degrees)        (Feet)\n=========================\n";
const std::string velocityHeader =
    " Velocity        Distance\n  (MPH)           (Feet)\n=========================\n";
const std::string tableEnd = "\n\n";

const std::string& elevationComplaint = texts::elevationAngle;
const std::string& velocityComplaint = texts::velocity;
const std::string& positiveComplaint = texts::positiveEntry;

// The questions as they go when every answer is accepted at once.
const std::string questions =
    heading + askAngle + askVelocity + askRows + varyQuestion + askStep + "\n\n";

class TableDialogues : public testing::TestWithParam<DialogueCase> {};

// Runs the table on the case's input; checks its output and where it ended.
TEST_P(TableDialogues, PrintExactlyTheirLines) {
  expectDialogue(GetParam(), artilleryTable);
  EXPECT_EQ(GetParam().output.find("nan"), std::string::npos) << "a finite row without a range";
}

const DialogueCase rowCases[] = {
    {"one row", "30 100 1 1 5", questions + angleHeader + " 30.000           579.049\n" + tableEnd},
    {"velocity varied", "45\n60\n3\n2\n10\n",
     questions + velocityHeader +
         " 60.000           240.706\n"
         " 70.000           327.628\n"
         " 80.000           427.922\n" +
         tableEnd},
    {"angle past 90", "80 100 5 1 5",
     questions + angleHeader +
         " 80.000           228.686\n"
         " 85.000           116.108\n"
         " 90.000             0.002\n"
         " 95.000          -116.104\n"
         "100.000          -228.683\n" +
         tableEnd},
    {"angle past 180", "80 100 4 1 50",
     questions + angleHeader +
         " 80.000           228.686\n"
         "130.000          -658.470\n"
         "180.000            -0.004\n"
         "230.000           658.471\n" +
         tableEnd},
    {"wide velocity", "45 1000 2 2 500",
     questions + velocityHeader +
         "1000.000         66862.834\n"
         "1500.000        150441.378\n" +
         tableEnd},
};

INSTANTIATE_TEST_SUITE_P(RowsOfTheVariedQuantity, TableDialogues, testing::ValuesIn(rowCases),
                         CaseName());

const DialogueCase rejectionCases[] = {
    {"three at the vary question", "45 60 1 3 2 10",
     heading + askAngle + askVelocity + askRows + varyQuestion + mustEnter + varyQuestion +
         askStep + "\n\n" + velocityHeader + " 60.000           240.706\n" + tableEnd},
    {"bad tokens at the vary question", "45 60 1 x 0 -1 1 10",
     heading + askAngle + askVelocity + askRows + varyQuestion + mustEnter + varyQuestion +
         mustEnter + varyQuestion + mustEnter + varyQuestion + askStep + "\n\n" + angleHeader +
         " 45.000           240.706\n" + tableEnd},
    {"validators", "90 abc 45 0 60 0 1 1 0 2",
     heading + askAngle + elevationComplaint + elevationComplaint + askVelocity +
         velocityComplaint + askRows + positiveComplaint + varyQuestion + askStep +
         positiveComplaint + "\n\n" + angleHeader + " 45.000           240.706\n" + tableEnd},
    {"end at the vary question", "45 60 3 7",
     heading + askAngle + askVelocity + askRows + varyQuestion + mustEnter + varyQuestion, true},
    {"end at the step", "45 60 3 1",
     heading + askAngle + askVelocity + askRows + varyQuestion + askStep, true},
};

INSTANTIATE_TEST_SUITE_P(RejectedAnswersAskedAgain, TableDialogues,
                         testing::ValuesIn(rejectionCases), CaseName());

constexpr double infinity = std::numeric_limits<double>::infinity();

std::string row(double varied, double range) { return rowcases::rowWithPrintf(varied, range); }

// A row needs a finite value to name it: steps that carry the varied value
// past the largest double end the table after its last finite row, and the
// dialogue goes on as after a full table. A range beyond the largest double
// prints as inf or -inf.
const DialogueCase overflowCases[] = {
    {"velocity overflows on the third row", "45 100 5 2 1e308",
     questions + velocityHeader + row(100, projectileRange(45, 100)) + row(1e308, infinity) +
         tableEnd},
    {"angle overflows on the third row", "45 100 5 1 1e308",
     questions + angleHeader + row(45, projectileRange(45, 100)) +
         row(1e308, projectileRange(1e308, 100)) + tableEnd},
    {"velocity overflows on the second row", "45 1.7e308 1000 2 1e308",
     questions + velocityHeader + row(1.7e308, infinity) + tableEnd},
    {"the largest double stays finite", "45 1.7976931348623157e308 3 2 1",
     questions + velocityHeader + row(DBL_MAX, infinity) + row(DBL_MAX, infinity) +
         row(DBL_MAX, infinity) + tableEnd},
    {"ranges past the largest double, both signs", "45 1e300 3 1 90",
     questions + angleHeader + row(45, infinity) + row(135, -infinity) + row(225, infinity) +
         tableEnd},
};

INSTANTIATE_TEST_SUITE_P(EndsAfterTheLastFiniteVariedValue, TableDialogues,
                         testing::ValuesIn(overflowCases), CaseName());

// Rows are gathered into blocks: none is lost, doubled or cut where one
// block ends and the next begins.
TEST(ArtilleryTable, ATableOfManyBlocksHasEveryRowInOrder) {
  const int rows = 20000;
  std::string expected = questions + angleHeader;
  double angle = 1;
  for (int i = 0; i < rows; ++i) {
    expected += row(angle, projectileRange(angle, 3000));
    angle += 0.37;
  }
  expected += tableEnd;
  Dialogue dialogue = runDialogue("1 3000 " + std::to_string(rows) + " 1 0.37", artilleryTable);
  EXPECT_EQ(dialogue.output, expected);
}

// How many writes reach the output end for a table of `rows` rows.
int writesForRows(int rows) {
  ScriptedConsole scripted("45 100 " + std::to_string(rows) + " 1 0.001");
  Draws none{[] { return 0; }};
  Session session = scripted.session(none);
  artilleryTable(session);
  return scripted.writes();
}

// Ten thousand rows are about 260 KB, a few writes of the console's 64 KiB
// buffer; flushed one by one they would be ten thousand writes.
TEST(ArtilleryTable, RowsAreNotFlushedOneByOne) {
  EXPECT_LT(writesForRows(10000), writesForRows(1) + 10);
}

}  // namespace
