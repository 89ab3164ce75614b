/*
 * Runs typed input through the number prompts and the difficulty menu, and states for each the
 * value and the printed text expected. Two adapters turn the prompts into functions from a Console
 * to a double, so that measurements, integers and menu levels fit one table. A parameterized test
 * takes the rows one at a time, and a separate test gives a single prompt a very long run of
 * refusals.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cases.h"
#include "console.h"
#include "dialogue.h"
#include "prompts.h"
#include "texts.h"

namespace {

// Apart from the two difficulty texts, each of these is printed once for every value its prompt
// refuses.
const std::string& distance = texts::distance;
const std::string& horizontal = texts::horizontalAngle;
const std::string& positive = texts::positiveEntry;
const std::string& elevation = texts::elevationAngle;
const std::string& velocity = texts::velocity;
const std::string& number = texts::number;
const std::string& difficultyMenu = texts::difficultyMenu;
const std::string& difficultyComplaint = texts::difficultyComplaint;

// A prompt whose question the caller has already printed.
template <auto prompt>
double unasked(Console& console) {
  // The empty question leaves only complaints in the output, and whatever number type the prompt
  // returns becomes a double.
  return prompt(console, "");
}

// The level chosen, by its number in the menu (the games' tables of
// presets are in the order of Level); -1 for Exit Game.
double levelChosen(Console& console) {
  std::optional<Level> level = selectDifficulty(console);
  // Level counts from 0 and the menu from 1, so typing 1 selects Level 0 and gives back 1.
  return level.has_value() ? static_cast<double>(*level) + 1 : -1;
}

// A row holds a name, the call, the input, the expected output and value, and true where input
// runs out before a valid answer. For "0 abc 5" the distance prompt refuses 0 as out of range and
// abc as no number, which makes two complaints, then takes 5.
std::vector<PromptCase> promptCases() {
  return {
      {"coordinate negative", unasked<getCoordinate>, "-3", "", -3},
      {"coordinate zero", unasked<getCoordinate>, "0\n", "", 0},
      {"coordinate bad tokens", unasked<getCoordinate>, "abc ? - inf 1e999 7", times(5, number), 7},
      {"distance smallest", unasked<getDistance>, "0.01", "", 0.01},
      {"distance two on a line", unasked<getDistance>, "-1 3\n", distance, 3},
      {"no rules: a bad token is dropped",
       [](Console& console) {
         // With an empty rule list there is no complaint to print, so abc vanishes silently and
         // the question is not repeated.
         return ask(console, Question<double>{"Any? ", {}});
       },
       "abc 5", "Any? ", 5},
      {"question asked once", [](Console& console) { return getDistance(console, "How far? "); },
       "-1 3\n", "How far? " + distance, 3},
      {"distance zero and bad", unasked<getDistance>, "0 abc 5", times(2, distance), 5},
      {"horizontal ends", unasked<getHorizontalAngle>, "-0.5 361 400 0", times(3, horizontal), 0},
      {"horizontal top", unasked<getHorizontalAngle>, "360", "", 360},
      {"horizontal nan", unasked<getHorizontalAngle>, "nan 90", horizontal, 90},
      {"positive double", unasked<getPositiveDouble>, "0 -2 0.01", times(2, positive), 0.01},
      {"positive integer", unasked<getPositiveInteger>, "0 -1 1", times(2, positive), 1},
      {"integer too large", unasked<getPositiveInteger>, "99999999999 2", positive, 2},
      {"integer leaves the fraction", unasked<getPositiveInteger>, "3.5", "", 3},
      {"fraction is a bad token", unasked<getPositiveInteger>, ".5 4", positive, 4},
      {"elevation ends", unasked<getElevationAngle>, "0 90 0.5", times(2, elevation), 0.5},
      {"elevation top", unasked<getElevationAngle>, "89.5", "", 89.5},
      {"velocity", unasked<getVelocity>, "0 -5 1e999 0.01", times(3, velocity), 0.01},
      {"difficulty", levelChosen, "0 5 4",
       times(2, difficultyMenu + difficultyComplaint) + difficultyMenu, -1},
      {"difficulty bad token", levelChosen, "x1 1",
       difficultyMenu + difficultyComplaint + difficultyMenu, 1},
      {"medium", levelChosen, "2", difficultyMenu, 2},
      {"hard", levelChosen, "3", difficultyMenu, 3},
      {"distance at end of input", unasked<getDistance>, "-1", distance, 0, true},
      {"coordinate at end of input", unasked<getCoordinate>, " \n ", "", 0, true},
      {"difficulty at end of input", levelChosen, "", difficultyMenu, 0, true},
  };
}

class Prompts : public testing::TestWithParam<PromptCase> {};

TEST_P(Prompts, AcceptOnlyTheirRangeAndComplainInTheirWords) { expectPromptCase(GetParam()); }

// The prefix names this suite EveryPrompt/Prompts, which keeps it apart from the plain Prompts
// suite below, as GoogleTest allows one fixture class per suite.
INSTANTIATE_TEST_SUITE_P(EveryPrompt, Prompts, testing::ValuesIn(promptCases()), CaseName());

// A prompt that called itself after each refusal could exhaust the stack here. The output must be
// exactly one complaint per 0, and result starts at 0, a value the prompt refuses, so 9 can only
// come from the answer.
TEST(Prompts, AMillionRejectedValuesNeedNoDepth) {
  std::string input;
  for (int i = 0; i < 1000000; ++i) input += "0 ";
  input += "9";
  int result = 0;
  Dialogue dialogue =
      runDialogue(input, [&](Console& console) { result = getPositiveInteger(console, ""); });
  EXPECT_EQ(result, 9);
  EXPECT_EQ(dialogue.output.size(), 1000000 * positive.size());
}

}  // namespace
