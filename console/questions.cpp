/*
 * Small prompts built on ask: a number question whose one rule accepts every value, and a key
 * prompt that carries no rules at all.
 */
#include "console.h"

namespace {

bool isAnyNumber(double /*value*/) { return true; }

constexpr Rule<double> anyNumber[] = {{isAnyNumber, "Please enter a number. "}};

}  // namespace

void printMenuItem(Console& console, int number, std::string_view label) {
  printLine(console, "(", number, ") ", label);
}

double getNumber(Console& console, std::string_view question) {
  return ask(console, Question<double>{question, anyNumber});
}

void waitForKey(Console& console, std::string_view prompt) {
  ask(console, Question<char>{prompt, {}});
}
