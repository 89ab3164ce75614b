/*
 * Plays the target game on typed input and preset draws, then compares everything it printed with
 * text put together from the string helpers at the top. A Visit carries the input, the draws and
 * the expected output, and expectVisit plays it from the first menu to a normal exit. The tables
 * cover hits and misses at each difficulty's radius, the answers that keep or leave a target, and
 * the tallies. The later tests do without expectVisit because they play two visits in one session,
 * call targetPracticeGame directly or let the input run out.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <string>

#include "aiming.h"
#include "dialogue.h"
#include "target_practice.h"
#include "texts.h"

namespace {

const std::string heading = "\nTarget Practice\n\n";
const std::string& difficultyMenu = texts::difficultyMenu;
const std::string& difficultyComplaint = texts::difficultyComplaint;
const std::string& directionPrompt = texts::barrelDirection;
const std::string& elevationPrompt = texts::barrelElevation;
const std::string& velocityPrompt = texts::barrelVelocity;
// Typed answers do not appear in the captured output, so the prompts follow one another directly.
// A rejected value puts its complaint after its own prompt, and the case for that spells the three
// prompts out separately.
const std::string aimPrompts = directionPrompt + elevationPrompt + velocityPrompt;
const std::string hitLines = "You have hit the target. You can now choose a new target.\n\n";

// A raw generator value that randomInRange(0, 5001) turns into `coordinate`.
constexpr int drawOf(int coordinate) { return coordinate; }

std::string targetLine(int x, int y) {
  return "The target is located at (" + std::to_string(x) + ", " + std::to_string(y) + ").\n";
}

// The miss line as printed, the question, and the end of line after the answer.
std::string missLines(const std::string& distance) {
  return "Sorry, you missed the target by a distance of " + distance +
         " feet.\nWould you like to take another shot? (y/n) \n";
}

// The wording stays plural for every count, so a single hit is expected as "1 times".
std::string tallyLines(int hits, int misses) {
  return "You have chosen to exit to the main menu.\n\nYou hit the target " + std::to_string(hits) +
         " times.\nYou missed the target " + std::to_string(misses) + " times.\n\n";
}

// Where a shot from the cannon lands, measured from the target, as the
// feature computes it.
double missDistance(double direction, double elevation, double velocity, int targetX, int targetY) {
  // With the cannon at (2500, 0), a target at (3000, 0) is 500 feet away along 0 degrees and one
  // at (2500, 1000) is 1000 feet away along 90 degrees.
  return Shot{direction, elevation, velocity}.missDistance(2500, 0, targetX, targetY);
}

// Each target uses up two draws, x before y, so a visit that never gets past the menu needs an
// empty deque.
struct Visit {
  std::string input;
  std::deque<int> draws;
  std::string output;  // after the heading
};

// Besides the text, a visit must finish before its input does and take exactly the draws it was
// given. A target drawn once too often or too rarely therefore fails here even if the printed
// lines happen to agree.
void expectVisit(const Visit& visit, const std::string& name) {
  KnownDraws draws(visit.draws);
  Dialogue dialogue = runDialogue(visit.input, targetPractice, draws);
  EXPECT_EQ(dialogue.output, heading + visit.output) << name;
  EXPECT_FALSE(dialogue.endOfInput) << name;
  EXPECT_EQ(draws.left(), 0u) << name;
}

TEST(TargetPractice, ShotsAtTheSameTargetMeetEachHitRadius) {
  // Target at (2500, 1000), facing 90 degrees at 45 degrees of elevation.
  struct Shot {
    const char* velocity;
    const char* printedDistance;
    int hardestHit;  // the hardest difficulty this shot hits; 0 for none
  };
  // The radii are 100, 25 and 5 feet for difficulties 1 to 3. At 120 mph the shell lands 37.1752
  // feet away, inside 100 but outside 25, so the hardest hit is 1; at 122 mph 4.81357 feet is
  // inside all three.
  const Shot shots[] = {
      {"100", "331.372", 0},
      {"120", "37.1752", 1},
      {"121", "21.0612", 2},
      {"122", "4.81357", 3},
  };
  for (const Shot& shot : shots) {
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
      // A hit at one difficulty is also a hit at every easier one. For 121 mph hardestHit is 2, so
      // difficulties 1 and 2 hit and 3 misses.
      bool hit = difficulty <= shot.hardestHit;
      // The "n" belongs only to a miss: after a hit the menu comes back without a question, and a
      // stray "n" would be read there as a bad difficulty.
      Visit visit{std::to_string(difficulty) + "\n90\n45\n" + shot.velocity + "\n" +
                      (hit ? "" : "n\n") + "4\n",
                  {drawOf(2500), drawOf(1000)},
                  difficultyMenu + targetLine(2500, 1000) + aimPrompts +
                      (hit ? hitLines : missLines(shot.printedDistance)) + difficultyMenu +
                      tallyLines(hit ? 1 : 0, hit ? 0 : 1)};
      expectVisit(visit,
                  std::string(shot.velocity) + " mph, difficulty " + std::to_string(difficulty));
    }
  }
}

TEST(TargetPractice, AMissDistanceEqualToTheRadiusIsAHit) {
  // Facing 0 degrees the shell stays on the x axis, so with the target at
  // (3000, 0) the miss distance is exactly 500 - range. These velocities were
  // found so that it comes out as the radius itself; one step of the last
  // digit slower lands beyond the radius by a hair that prints as nothing.
  struct Boundary {
    int difficulty;
    int radius;
    double hittingVelocity;
    double missingVelocity;
  };
  const Boundary boundaries[] = {
      {1, 100, 77.345954607982819, 77.345954607982804},
      {2, 25, 84.285799956970308, 84.285799956970294},
      {3, 5, 86.041942732003804, 86.04194273200379},
  };
  for (const Boundary& b : boundaries) {
    std::string name = "radius " + std::to_string(b.radius);
    // These two checks guard the table itself. If the arithmetic of the flight changed, the
    // velocities would no longer sit on either side of the radius and the visit below would prove
    // nothing about the boundary.
    ASSERT_EQ(missDistance(0, 45, b.hittingVelocity, 3000, 0), b.radius) << name;
    ASSERT_GT(missDistance(0, 45, b.missingVelocity, 3000, 0), b.radius) << name;
    std::string aim = std::to_string(b.difficulty) + " 0 45 ";
    // The slower shot comes first because a miss can keep the target while a hit ends it. Its
    // distance still prints as the bare radius, such as 100, since the excess is too small for the
    // printed digits. exactText keeps the velocities from being rounded on their way through the
    // typed input.
    Visit visit{
        aim + exactText(b.missingVelocity) + " y 0 45 " + exactText(b.hittingVelocity) + " 4",
        {drawOf(3000), drawOf(0)},
        difficultyMenu + targetLine(3000, 0) + aimPrompts + missLines(std::to_string(b.radius)) +
            targetLine(3000, 0) + aimPrompts + hitLines + difficultyMenu + tallyLines(1, 1)};
    expectVisit(visit, name);
  }
}

TEST(TargetPractice, VisitsFollowTheAnswersAndAddUpTheTallies) {
  // The leading 1 is the difficulty, so far.substr(1) is the same shot without it, for use after
  // "y" or after another answer at the question.
  const std::string far = "1 90 45 100 ";   // Easy; 331.372 feet short of (2500, 1000)
  const std::string close = " 90 45 122 ";  // 4.81357 feet from (2500, 1000)
  const std::string farMiss = missLines("331.372");
  const std::string target = targetLine(2500, 1000);
  const std::string& elevationComplaint = texts::elevationAngle;
  const std::string& directionComplaint = texts::horizontalAngle;
  const std::string& velocityComplaint = texts::velocity;
  // In the "no 4" case the question takes just the "n", and the menu then reads "o" and complains.
  // In the last case the draws 7501 and 6001 still give (2500, 1000), because they wrap around at
  // 5001.
  const struct {
    const char* name;
    Visit visit;
  } visits[] = {
      {"exit at once", {"4", {}, difficultyMenu + tallyLines(0, 0)}},
      {"bad difficulties",
       {"0 5 x 4",
        {},
        difficultyMenu + (difficultyComplaint + difficultyMenu) +
            (difficultyComplaint + difficultyMenu) + (difficultyComplaint + difficultyMenu) +
            tallyLines(0, 0)}},
      {"y, Y and any other letter keep the target; N leaves it",
       {far + "y" + far.substr(1) + "Y" + far.substr(1) + "?" + far.substr(1) + "N 4",
        {drawOf(2500), drawOf(1000)},
        difficultyMenu + target + aimPrompts + farMiss + target + aimPrompts + farMiss + target +
            aimPrompts + farMiss + target + aimPrompts + farMiss + difficultyMenu +
            tallyLines(0, 4)}},
      {"a hit after a miss ends the target",
       {far + "y" + close + "4",
        {drawOf(2500), drawOf(1000)},
        difficultyMenu + target + aimPrompts + farMiss + target + aimPrompts + hitLines +
            difficultyMenu + tallyLines(1, 1)}},
      {"values out of range are asked again without the target line",
       {"3 400 -1 90 0 90 45 -3 0 122 4",
        {drawOf(2500), drawOf(1000)},
        difficultyMenu + target + directionPrompt + directionComplaint + directionComplaint +
            elevationPrompt + elevationComplaint + elevationComplaint + velocityPrompt +
            velocityComplaint + velocityComplaint + hitLines + difficultyMenu + tallyLines(1, 0)}},
      {"the rest of a longer answer is the next read",
       {far + "no 4",
        {drawOf(2500), drawOf(1000)},
        difficultyMenu + target + aimPrompts + farMiss + difficultyMenu + difficultyComplaint +
            difficultyMenu + tallyLines(0, 1)}},
      {"tallies add up over targets and difficulties",
       {far + "y" + far.substr(1) + "n" +  // Easy: two misses
            " 2" + close +                 // Medium: a hit
            " 3 90 45 121 n" +             // Hard: 21.0612 feet is a miss
            " 3" + close + " 4",           // Hard: a hit at a new target
        {drawOf(2500), drawOf(1000), drawOf(2500), drawOf(1000), drawOf(2500), drawOf(1000),
         5001 + drawOf(2500), 5001 + drawOf(1000)},
        difficultyMenu + target + aimPrompts + farMiss + target + aimPrompts + farMiss +
            difficultyMenu + target + aimPrompts + hitLines + difficultyMenu + target + aimPrompts +
            missLines("21.0612") + difficultyMenu + target + aimPrompts + hitLines +
            difficultyMenu + tallyLines(2, 3)}},
  };
  for (const auto& visit : visits) {
    expectVisit(visit.visit, visit.name);
  }
}

TEST(TargetPractice, EveryVisitStartsItsTalliesAtZero) {
  // Two draws are enough for both visits, as the second one leaves at the menu without a target.
  KnownDraws draws({drawOf(2500), drawOf(1000)});
  Dialogue dialogue = runDialogue(
      "1 90 45 122 4 4",
      [&](Session& session) {
        // Both visits read from the same session, so the second starts at the final 4. Its tallies
        // must be 0 and 0 although the first visit ended with a hit.
        targetPractice(session);
        targetPractice(session);
      },
      draws);
  EXPECT_EQ(dialogue.output, heading + difficultyMenu + targetLine(2500, 1000) + aimPrompts +
                                 hitLines + difficultyMenu + tallyLines(1, 0) + heading +
                                 difficultyMenu + tallyLines(0, 0));
}

// Here the game is entered below the menu, with the hit radius of 5 passed in directly. The input
// therefore has no difficulty and the output has neither heading nor tally lines; the counts come
// back as the return value.
TEST(TargetPractice, OneTargetReturnsItsHitsAndMisses) {
  const struct {
    const char* name;
    std::string input;
    std::string output;
    Tally tally;
  } cases[] = {
      {"two misses, then declined",
       "90 45 121 y 90 45 100 n",
       missLines("21.0612") + targetLine(2500, 1000) + aimPrompts + missLines("331.372"),
       {0, 2}},
      {"a miss, then a hit",
       "90 45 121 y 90 45 122",
       missLines("21.0612") + targetLine(2500, 1000) + aimPrompts + hitLines,
       {1, 1}},
  };
  for (const auto& c : cases) {
    KnownDraws draws({drawOf(2500), drawOf(1000)});
    Tally tally;
    // The lambda stores the returned tally in the outer variable, since the dialogue object is
    // only asked for its output.
    Dialogue dialogue = runDialogue(
        c.input, [&](Session& session) { tally = targetPracticeGame(session, 5); }, draws);
    EXPECT_EQ(dialogue.output, targetLine(2500, 1000) + aimPrompts + c.output) << c.name;
    EXPECT_EQ(tally.hits, c.tally.hits) << c.name;
    EXPECT_EQ(tally.misses, c.tally.misses) << c.name;
  }
}

// When input runs out, the output stops right after the prompt that went unanswered, with no tally
// lines. The question is spelled out in the last case because missLines would add the line end
// that follows an answer.
TEST(TargetPractice, EndOfInputLeavesTheVisit) {
  const struct {
    const char* name;
    std::string input;
    std::string output;
  } cases[] = {
      {"at the difficulty menu", "", difficultyMenu},
      {"at the velocity", "2 90 45", difficultyMenu + targetLine(2500, 1000) + aimPrompts},
      {"at the question", "2 90 45 100",
       difficultyMenu + targetLine(2500, 1000) + aimPrompts +
           "Sorry, you missed the target by a distance of 331.372 feet.\n"
           "Would you like to take another shot? (y/n) "},
  };
  for (const auto& c : cases) {
    // Unused draws are not checked here: the case that ends at the menu never draws a target.
    KnownDraws draws({drawOf(2500), drawOf(1000)});
    Dialogue dialogue = runDialogue(c.input, targetPractice, draws);
    EXPECT_EQ(dialogue.output, heading + c.output) << c.name;
    EXPECT_TRUE(dialogue.endOfInput) << c.name;
  }
}

}  // namespace
