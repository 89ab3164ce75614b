/*
 * Runs basicCalculations as whole dialogues, comparing the full output with text assembled from
 * the same prompts and complaints. The constants and result helpers build the expected screens,
 * and oneVisit wraps a screen in the submenu shown before and after it. One table covers the
 * submenu loop, another the four calculations behind it, and a last test covers input that stops
 * midway. Because the output is matched exactly, a changed prompt, an extra question or a
 * different order fails the case.
 */
#include <gtest/gtest.h>

#include <string>

#include "calculations.h"
#include "cases.h"
#include "dialogue.h"
#include "texts.h"

namespace {

const std::string& submenu = texts::submenu;
const std::string exitLines = "\nYou have chosen to exit to the main menu.\n\n";
const std::string& badChoice = texts::submenuComplaint;

const std::string& askX = texts::xQuestion;
const std::string& askY = texts::yQuestion;
// The heading is printed once per point, and x is asked before y; the destination screen uses this
// block alone, without a second point.
const std::string firstPoint = "Please enter the following for the first point: \n" + askX + askY;
const std::string secondPoint = "Please enter the following for the second point: \n" + askX + askY;
const std::string& notANumber = texts::number;

const std::string distanceHeading = "\nDistance between two points: \n\n";
const std::string angleHeading = "\nHorizontal angle between two points: \n\n";
const std::string travelledHeading = "\nDistance travelled: \n\n";
const std::string destinationHeading = "\nDestination Point: \n\n";

const std::string askElevation = "What is the angle of elevation? (degrees) ";
const std::string askVelocity = "What is the initial velocity? (mph) ";
const std::string askHeading = "What is the horizontal angle? (degrees) ";
const std::string askDistance = "What is the distance between the two points? (feet) ";

const std::string& elevationComplaint = texts::elevationAngle;
const std::string& velocityComplaint = texts::velocity;
const std::string& headingComplaint = texts::horizontalAngle;
const std::string& distanceComplaint = texts::distance;

// The value is passed as text, so the case fixes the digits as the user sees them, not a double
// within some tolerance.
std::string distanceResult(const std::string& value) {
  return "The distance between the two points is " + value + " feet.\n\n";
}
std::string angleResult(const std::string& value) {
  return "The horizontal angle from the first point to the second point is " + value +
         " degrees.\n\n";
}
std::string travelledResult(const std::string& value) {
  return "The distance travelled horizontally is " + value + " feet.\n\n";
}

// One screen run from the submenu, then 5: the submenu comes back after it.
std::string oneVisit(const std::string& screen) { return submenu + screen + submenu + exitLines; }

// A rejected choice costs one complaint and a fresh submenu, so three bad numbers show the submenu
// four times. The token x5 is refused whole: its 5 is not taken as the exit. The trailing true
// marks a case whose input runs out before the exit choice.
const DialogueCase submenuCases[] = {
    {"five at once", "5\n", submenu + exitLines},
    {"out of range", "0\n6\n-1\n5\n",
     submenu + badChoice + submenu + badChoice + submenu + badChoice + submenu + exitLines},
    {"not a number", "abc x5 5\n", submenu + badChoice + submenu + badChoice + submenu + exitLines},
    {"end of input", "", submenu, true},
    {"two screens", "3 45 60 3 45 100 5",
     submenu + travelledHeading + askElevation + askVelocity + travelledResult("240.706") +
         submenu + travelledHeading + askElevation + askVelocity + travelledResult("668.628") +
         submenu + exitLines},
};

// Submenu and Screens are separate fixtures because GoogleTest runs every TEST_P of a suite on all
// the cases instantiated for it; sharing one would run both bodies on both tables.
class Submenu : public testing::TestWithParam<DialogueCase> {};

TEST_P(Submenu, RepeatsUntilFive) { expectDialogue(GetParam(), basicCalculations); }

INSTANTIATE_TEST_SUITE_P(BasicCalculations, Submenu, testing::ValuesIn(submenuCases), CaseName());

const std::string points = firstPoint + secondPoint;

// After a bad answer only the complaint appears and the next token is read, without the question
// again; hence the case that cuts askY off firstPoint to put the complaint between the two
// questions. Both 0 and 90 are refused as elevations, and 0 as a velocity or distance. In the last
// case 400 and -0.5 are refused, then heading 180 and distance 100 from (1, 2) give x = 1 - 100 =
// -99 and y = 2 + 0.000265359, printed as 2.00027.
const DialogueCase screenCases[] = {
    {"distance 3-4-5", "1\n0\n0\n3\n4\n5\n",
     oneVisit(distanceHeading + points + distanceResult("5"))},
    {"distance equal points", "1 -2.5 7 -2.5 7 5",
     oneVisit(distanceHeading + points + distanceResult("0"))},
    {"distance bad coordinate", "1 x 0 0 3 4 5",
     oneVisit(distanceHeading + firstPoint.substr(0, firstPoint.size() - askY.size()) + notANumber +
              askY + secondPoint + distanceResult("5"))},
    {"angle straight down", "2 0 0 0 -5 5", oneVisit(angleHeading + points + angleResult("-90"))},
    {"angle down and left", "2 0 0 -1 -1 5", oneVisit(angleHeading + points + angleResult("225"))},
    {"angle equal points", "2 4 4 4 4 5", oneVisit(angleHeading + points + angleResult("90"))},
    {"travelled", "3 45 60 5",
     oneVisit(travelledHeading + askElevation + askVelocity + travelledResult("240.706"))},
    {"travelled after complaints", "3 0 90 abc 45 -1 0 60 5",
     oneVisit(travelledHeading + askElevation + elevationComplaint + elevationComplaint +
              elevationComplaint + askVelocity + velocityComplaint + velocityComplaint +
              travelledResult("240.706"))},
    {"destination", "4 90 10 0 0 5",
     oneVisit(destinationHeading + askHeading + askDistance + firstPoint +
              "The endpoint is (1.32679e-05,10).\n\n")},
    {"destination after complaints", "4 400 -0.5 180 0 -3 100 1 2 5",
     oneVisit(destinationHeading + askHeading + headingComplaint + headingComplaint + askDistance +
              distanceComplaint + distanceComplaint + firstPoint +
              "The endpoint is (-99,2.00027).\n\n")},
};

class Screens : public testing::TestWithParam<DialogueCase> {};

TEST_P(Screens, AskInOrderAndPrintOneResult) { expectDialogue(GetParam(), basicCalculations); }

INSTANTIATE_TEST_SUITE_P(BasicCalculations, Screens, testing::ValuesIn(screenCases), CaseName());

TEST(BasicCalculations, InputEndingInsideAScreenStopsAtThatRead) {
  // The 3 answers the second point's x, so the input ends at its y: that question is already
  // printed, but no result and no further submenu may follow.
  Dialogue dialogue = runDialogue("1 0 0 3", basicCalculations);
  EXPECT_EQ(dialogue.output, submenu + distanceHeading + firstPoint +
                                 "Please enter the following for the second point: \n" + askX +
                                 askY);
  EXPECT_TRUE(dialogue.endOfInput);
}

}  // namespace
