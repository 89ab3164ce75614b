#include "console.h"

namespace {

bool isAnyNumber(double /*value*/) { return true; }

constexpr Rule<double> anyNumber[] = {{isAnyNumber, "Please enter a number. "}};

}  // namespace

void printMenuItem(int number, std::string_view label) { printLine("(", number, ") ", label); }

double getNumber(std::string_view question) { return ask(Question<double>{question, anyNumber}); }

void waitForKey(std::string_view prompt) { ask(Question<char>{prompt, {}}); }
