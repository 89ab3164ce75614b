/*
 * Turns each kind of answer the program needs into a typed question: a getter pairs the caller's
 * text with a constant table of rules and hands both to ask, whose result it returns unchanged. A
 * rule is a test and the complaint that goes with it, so a range and its wording have to be
 * changed together. The difficulty choice goes through chooseFrom with a constant menu instead.
 */
#include "console.h"

namespace {

constexpr std::string_view positiveEntry =
    "The entry must be a positive number, please enter a positive number. ";

// Zero fails, and so would a NaN, since every ordered comparison with one is false.
bool isPositive(double value) { return value > 0; }
bool isPositiveInteger(int value) { return value > 0; }
bool isAnyNumber(double /*value*/) { return true; }
// Both ends pass, so 0 and 360 are each accepted and returned as typed, not folded into one.
bool isHorizontalAngle(double angle) { return angle >= 0 && angle <= 360; }
// Both ends fail, unlike the horizontal angle: 0 and 90 are refused, 0.5 and 89.5 pass.
bool isElevationAngle(double angle) { return angle > 0 && angle < 90; }

constexpr Rule<double> anyNumber[] = {{isAnyNumber, "Please enter a number. "}};
constexpr Rule<double> distance[] = {
    {isPositive, "Distance must be a positive number, please enter a positive number. "}};
constexpr Rule<double> horizontalAngle[] = {{isHorizontalAngle,
                                             "The angle must be from 0 to 360 degrees.\n"
                                             "Please enter an angle from 0 to 360 degrees. "}};
constexpr Rule<double> positiveDouble[] = {{isPositive, positiveEntry}};
constexpr Rule<int> positiveInteger[] = {{isPositiveInteger, positiveEntry}};
constexpr Rule<double> elevationAngle[] = {{isElevationAngle,
                                            "The angle must be between 0 and 90 degrees.\n"
                                            "Please enter an angle between 0 and 90 degrees. "}};
constexpr Rule<double> velocity[] = {
    {isPositive, "Velocity must be a positive number, please enter a positive number. "}};

// The complaint below spells out the range 1 to 4, so a level added here needs that text changed
// too.
constexpr MenuItem<int> levels[] = {{"Easy", 1}, {"Medium", 2}, {"Hard", 3}, {"Exit Game", 4}};
constexpr Menu<int> difficultyMenu{
    .heading = "Please select a difficulty:",
    .items = levels,
    .complaint = "That choice was not from 1 to 4. Please enter a choice from 1 to 4.\n\n",
};

}  // namespace

void printMenuItem(int number, std::string_view label) { printLine("(", number, ") ", label); }

double getNumber(std::string_view question) { return ask(Question<double>{question, anyNumber}); }

// There are no rules for the character, and it is discarded.
void waitForKey(std::string_view prompt) { ask(Question<char>{prompt, {}}); }

// Zero and negative values pass, as no range is set.
double getCoordinate(std::string_view question) { return getNumber(question); }

double getDistance(std::string_view question) { return ask(Question<double>{question, distance}); }

double getHorizontalAngle(std::string_view question) {
  return ask(Question<double>{question, horizontalAngle});
}

double getPositiveDouble(std::string_view question) {
  return ask(Question<double>{question, positiveDouble});
}

int getPositiveInteger(std::string_view question) {
  return ask(Question<int>{question, positiveInteger});
}

double getElevationAngle(std::string_view question) {
  return ask(Question<double>{question, elevationAngle});
}

double getVelocity(std::string_view question) { return ask(Question<double>{question, velocity}); }

int selectDifficulty() { return chooseFrom(difficultyMenu); }
