#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "cases.h"
#include "dialogue.h"
#include "texts.h"

// Every read of the program, reached from the main menu, against the two
// inputs no prompt can refuse to meet: a token that is not a number, and the
// end of input.

namespace {

const std::string& mainMenu = texts::mainMenu;
const std::string& mainComplaint = texts::mainComplaint;

const std::string& submenu = texts::submenu;
const std::string& submenuComplaint = texts::submenuComplaint;

const std::string& xQuestion = texts::xQuestion;
const std::string& yQuestion = texts::yQuestion;
const std::string& anyNumber = texts::number;
const std::string& positiveDistance = texts::distance;
const std::string& horizontalAngle = texts::horizontalAngle;
const std::string& elevationAngle = texts::elevationAngle;
const std::string& positiveVelocity = texts::velocity;
const std::string& positiveEntry = texts::positiveEntry;

const std::string& varyMenu = texts::varyMenu;
const std::string& difficultyComplaint = texts::difficultyComplaint;

const std::string& barrelDirection = texts::barrelDirection;
const std::string& barrelElevation = texts::barrelElevation;
const std::string& barrelVelocity = texts::barrelVelocity;

const std::string& gunDirection = monster_adventure::gunDirection;
const std::string& gunElevation = monster_adventure::gunElevation;
const std::string& gunVelocity = monster_adventure::gunVelocity;
const std::string& throwDirection = monster_adventure::throwDirection;
const std::string& knifeElevation = monster_adventure::knifeElevation;
const std::string& knifeVelocity = monster_adventure::knifeVelocity;
const std::string startingWeapons = monster_adventure::weaponMenu(3, 25);

// Inputs from the main menu to a screen or a game.
const std::string distanceScreen = "1\n1\n";
const std::string angleScreen = "1\n2\n";
const std::string travelledScreen = "1\n3\n";
const std::string destinationScreen = "1\n4\n";
const std::string artillery = "2\n";
const std::string targetPractice = "3\n";
const std::string alienDefenceTurn = "4\n1\n";
const std::string monsterAdventureFight = "5\n6\n";

// Draws for the games. Target Practice: a target at (2500, 1000). Skyquell:
// an alien at x 1234. Gloamstalk, as a player 6 feet tall standing at (0, 5):
// a werewolf at (5, 5); a ghost 1 foot tall at (105, 105), which a short
// throw along x misses; a ghost 11 feet tall at (5, 5), which it kills, and
// after the kill a falling tree.
const std::deque<int> target = {2500, 1000};
const std::deque<int> alien = {1234};
const std::deque<int> werewolf = {0, 0, 0, 0};
const std::deque<int> farGhost = {2, 100, 100, 0};
const std::deque<int> ghostThenTree = {2, 0, 0, 10, 0, 0, 4, 0};

struct ReadPoint {
  const char* name;
  std::string prefix;     // the input that leads from the main menu to the read
  std::deque<int> draws;  // every draw until the read and just after it
  std::string prompt;     // what is printed last before the read
  // What a token that is not a number prints before the read takes the next
  // token; none for a read of one character, which takes any token.
  std::optional<std::string> complaint;
  std::string valid;  // an answer the read takes
};

const ReadPoint readPoints[] = {
    {"MainMenu", "", {}, mainMenu, mainComplaint + mainMenu, "6"},

    {"BasicCalculationsMenu", "1\n", {}, submenu, submenuComplaint + submenu, "5"},
    {"DistanceFirstX", distanceScreen, {}, xQuestion, anyNumber, "0"},
    {"DistanceFirstY", distanceScreen + "0\n", {}, yQuestion, anyNumber, "0"},
    {"DistanceSecondX", distanceScreen + "0 0\n", {}, xQuestion, anyNumber, "3"},
    {"DistanceSecondY", distanceScreen + "0 0 3\n", {}, yQuestion, anyNumber, "4"},
    {"AngleFirstX", angleScreen, {}, xQuestion, anyNumber, "0"},
    {"AngleFirstY", angleScreen + "0\n", {}, yQuestion, anyNumber, "0"},
    {"AngleSecondX", angleScreen + "0 0\n", {}, xQuestion, anyNumber, "-1"},
    {"AngleSecondY", angleScreen + "0 0 -1\n", {}, yQuestion, anyNumber, "-1"},
    {"TravelledElevation",
     travelledScreen,
     {},
     "What is the angle of elevation? (degrees) ",
     elevationAngle,
     "45"},
    {"TravelledVelocity",
     travelledScreen + "45\n",
     {},
     "What is the initial velocity? (mph) ",
     positiveVelocity,
     "60"},
    {"DestinationAngle",
     destinationScreen,
     {},
     "What is the horizontal angle? (degrees) ",
     horizontalAngle,
     "90"},
    {"DestinationDistance",
     destinationScreen + "90\n",
     {},
     "What is the distance between the two points? (feet) ",
     positiveDistance,
     "10"},
    {"DestinationX", destinationScreen + "90 10\n", {}, xQuestion, anyNumber, "0"},
    {"DestinationY", destinationScreen + "90 10 0\n", {}, yQuestion, anyNumber, "0"},

    {"ArtilleryAngle",
     artillery,
     {},
     "What is the initial angle in degrees? ",
     elevationAngle,
     "45"},
    {"ArtilleryVelocity",
     artillery + "45\n",
     {},
     "What is the initial velocity in mph? ",
     positiveVelocity,
     "60"},
    {"ArtilleryRows",
     artillery + "45 60\n",
     {},
     "How many rows do you want displayed in the table? ",
     positiveEntry,
     "3"},
    {"ArtilleryWhatToVary",
     artillery + "45 60 3\n",
     {},
     varyMenu,
     "You must enter 1 or 2. " + varyMenu,
     "2"},
    {"ArtilleryStep",
     artillery + "45 60 3 2\n",
     {},
     "By how much would you like each row of the table to increase? ",
     positiveEntry,
     "10"},

    {"TargetPracticeDifficulty",
     targetPractice,
     {},
     alien_defence::difficultyMenu,
     difficultyComplaint + alien_defence::difficultyMenu,
     "4"},
    {"TargetPracticeDirection", targetPractice + "1\n", target, barrelDirection, horizontalAngle,
     "90"},
    {"TargetPracticeElevation", targetPractice + "1\n90\n", target, barrelElevation, elevationAngle,
     "45"},
    {"TargetPracticeVelocity", targetPractice + "1\n90 45\n", target, barrelVelocity,
     positiveVelocity, "100"},
    {"TargetPracticeAnotherShot", targetPractice + "1\n90 45 100\n", target,
     "Would you like to take another shot? (y/n) ", std::nullopt, ""},

    {"AlienDefenceDifficulty",
     "4\n",
     {},
     alien_defence::difficultyMenu,
     difficultyComplaint + alien_defence::difficultyMenu,
     "4"},
    {"AlienDefenceTurn", alienDefenceTurn, alien, alien_defence::turnMenu,
     alien_defence::turnComplaint + alien_defence::turnMenu, "2"},
    {"AlienDefenceProjectile", alienDefenceTurn + "1\n", alien, alien_defence::projectileMenu,
     alien_defence::projectileComplaint + alien_defence::projectileMenu, "1"},
    {"AlienDefenceVelocityPercent", alienDefenceTurn + "1 1\n", alien,
     alien_defence::velocityQuestion,
     alien_defence::velocityComplaint + alien_defence::velocityQuestion, "50"},
    {"AlienDefenceDirection", alienDefenceTurn + "3\n", alien, alien_defence::directionMenu,
     alien_defence::directionComplaint + alien_defence::directionMenu, "1"},
    {"AlienDefenceDegrees", alienDefenceTurn + "3 1\n", alien, alien_defence::degreesQuestion,
     alien_defence::degreesComplaint + alien_defence::degreesQuestion, "20"},
    {"AlienDefenceElevationShift", alienDefenceTurn + "4\n", alien,
     alien_defence::elevationQuestion,
     alien_defence::elevationComplaint + alien_defence::elevationQuestion, "10"},

    {"MonsterAdventureHeight", "5\n", werewolf, "Before we begin, how tall are you in feet? ",
     anyNumber, "6"},
    {"MonsterAdventureWeapon", monsterAdventureFight, werewolf, startingWeapons,
     monster_adventure::weaponComplaint + startingWeapons, "2"},
    {"GunDirection", monsterAdventureFight + "2\n", werewolf, gunDirection, horizontalAngle, "0"},
    {"GunElevation", monsterAdventureFight + "2 0\n", werewolf, gunElevation, elevationAngle, "45"},
    {"GunVelocity", monsterAdventureFight + "2 0 45\n", werewolf, gunVelocity, positiveVelocity,
     "10"},
    {"ThrowDirection", monsterAdventureFight + "1\n", farGhost, throwDirection, horizontalAngle,
     "0"},
    {"ThrowElevation", monsterAdventureFight + "1 0\n", farGhost, knifeElevation, elevationAngle,
     "45"},
    {"ThrowVelocity", monsterAdventureFight + "1 0 45\n", farGhost, knifeVelocity, positiveVelocity,
     "10"},
    {"FallingTreeKey", monsterAdventureFight + "1 0 45 10\n", ghostThenTree,
     "Enter any character to continue ", std::nullopt, ""},
    {"DeathScreenKey", monsterAdventureFight + "1\n", werewolf, "Enter any letter to continue... ",
     std::nullopt, ""},
};

ProgramRun runWith(const std::string& input, const std::deque<int>& draws) {
  KnownDraws known(draws);
  return runWholeProgram(input, known);
}

void PrintTo(const ReadPoint& read, std::ostream* out) { *out << read.name; }

std::vector<ReadPoint> readsOfNumbers() {
  std::vector<ReadPoint> reads;
  for (const ReadPoint& read : readPoints) {
    if (read.complaint) reads.push_back(read);
  }
  return reads;
}

class EndOfInputAt : public testing::TestWithParam<ReadPoint> {};

// The read meets the end of input: the line of its prompt is ended, and the
// program ends as a finished session does.
TEST_P(EndOfInputAt, EndsThePromptLineAndTheProgram) {
  const ReadPoint& read = GetParam();
  ProgramRun run = runWith(read.prefix, read.draws);
  EXPECT_TRUE(run.output.ends_with(read.prompt + "\n")) << run.output;
  EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryRead, EndOfInputAt, testing::ValuesIn(readPoints), CaseName());

class BadTokenAt : public testing::TestWithParam<ReadPoint> {};

// A bad token is answered exactly where the prompt left the user, and the
// answer typed after it is taken as if it had come first.
TEST_P(BadTokenAt, IsAnsweredAndTheNextAnswerTaken) {
  const ReadPoint& read = GetParam();
  std::string upToRead = runWith(read.prefix, read.draws).output;
  ASSERT_TRUE(upToRead.ends_with("\n"));
  upToRead.pop_back();  // the end of line that the end of input added

  ProgramRun answered = runWith(read.prefix + read.valid + "\n", read.draws);
  ASSERT_TRUE(answered.output.starts_with(upToRead));
  std::string afterAnswer = answered.output.substr(upToRead.size());
  ASSERT_NE(afterAnswer, "\n") << "the answer should take the dialogue on";

  ProgramRun run = runWith(read.prefix + "abc\n" + read.valid + "\n", read.draws);
  EXPECT_EQ(run.output, upToRead + *read.complaint + afterAnswer);
  EXPECT_EQ(run.status, answered.status);
}

INSTANTIATE_TEST_SUITE_P(EveryReadOfANumber, BadTokenAt, testing::ValuesIn(readsOfNumbers()),
                         CaseName());

}  // namespace
