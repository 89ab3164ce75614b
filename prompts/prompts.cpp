/*
 * Checks the range of typed numbers and offers the difficulty menu. Most prompts join the caller's
 * question to a constant table of rules, each a test with the complaint for a value that fails it,
 * and leave the asking to ask. A coordinate has no range to keep, so it goes straight to
 * getNumber.
 */
#include "prompts.h"

namespace {

constexpr std::string_view positiveEntry =
    "The entry must be a positive number, please enter a positive number. ";

bool isPositive(double value) { return value > 0; }
bool isPositiveInteger(int value) { return value > 0; }
// Both ends pass, so 0 and 360 are each accepted although they name the same direction.
bool isHorizontalAngle(double angle) { return angle >= 0 && angle <= 360; }
// Both ends are refused: 0 and 90 fail, 0.5 and 89.5 pass.
bool isElevationAngle(double angle) { return angle > 0 && angle < 90; }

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

// The values are optionals so that Exit Game can be an item like the others while carrying no
// level. The items stand in the order of their menu numbers, so choice 2 gives Level::medium and
// choice 4 gives none.
constexpr MenuItem<std::optional<Level>> levels[] = {
    {"Easy", Level::easy},
    {"Medium", Level::medium},
    {"Hard", Level::hard},
    {"Exit Game", std::nullopt},
};
// The complaint spells out the range 1 to 4, so it must change together with the number of items.
constexpr Menu<std::optional<Level>> difficultyMenu{
    .heading = "Please select a difficulty:",
    .items = levels,
    .complaint = "That choice was not from 1 to 4. Please enter a choice from 1 to 4.\n\n",
};

}  // namespace

double getCoordinate(Console& console, std::string_view question) {
  return getNumber(console, question);
}

double getDistance(Console& console, std::string_view question) {
  return ask(console, Question<double>{question, distance});
}

double getHorizontalAngle(Console& console, std::string_view question) {
  return ask(console, Question<double>{question, horizontalAngle});
}

double getPositiveDouble(Console& console, std::string_view question) {
  return ask(console, Question<double>{question, positiveDouble});
}

int getPositiveInteger(Console& console, std::string_view question) {
  return ask(console, Question<int>{question, positiveInteger});
}

double getElevationAngle(Console& console, std::string_view question) {
  return ask(console, Question<double>{question, elevationAngle});
}

double getVelocity(Console& console, std::string_view question) {
  return ask(console, Question<double>{question, velocity});
}

// An empty result means the player chose to leave, not that the input was bad; callers must test
// it before using the level.
std::optional<Level> selectDifficulty(Console& console) {
  return chooseFrom(console, difficultyMenu);
}
