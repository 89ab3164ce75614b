/*
 * Puts a question to the console until an answer can be read and breaks none of the question's
 * rules, so the caller gets a value it need not check again. ask reads through the readAnswer
 * overload for the answer's type, and brokenRule then picks the complaint to show. Text that
 * cannot be read has no value to test, so the first rule's complaint stands in for it.
 */
#include "console.h"
#include "reading.h"

namespace {

bool isAnyNumber(double /*value*/) { return true; }

// Holds for every value, so its complaint appears only when the text could not be read as a
// number.
constexpr Rule<double> anyNumber[] = {{isAnyNumber, "Please enter a number. "}};

// Reads an int with readInt, a real with readReal, a character with readChar.
bool readAnswer(Console& console, int& value) { return readInt(console, value); }
bool readAnswer(Console& console, double& value) { return readReal(console, value); }
bool readAnswer(Console& console, char& value) {
  value = readChar(console);
  return true;
}

// The first rule that `value` breaks, or none.
template <typename Answer>
const Rule<Answer>* brokenRule(std::span<const Rule<Answer>> rules, Answer value) {
  for (const Rule<Answer>& rule : rules) {
    if (!rule.holds(value)) {
      return &rule;
    }
  }
  return nullptr;
}

}  // namespace

template <typename Answer>
Answer ask(Console& console, const Question<Answer>& question) {
  printLines(console, question.text);
  for (;;) {
    Answer value{};
    if (readAnswer(console, value)) {
      const Rule<Answer>* broken = brokenRule(question.rules, value);
      if (broken == nullptr) {
        return value;
      }
      printLines(console, broken->complaint);
    } else if (!question.rules.empty()) {
      printLines(console, question.rules.front().complaint);
    }
    if (question.askedAgain) {
      printLines(console, question.text);
    }
  }
}

// The template's body is visible only in this source file, so an answer type used elsewhere needs
// its instantiation here.
template int ask(Console& console, const Question<int>& question);
template double ask(Console& console, const Question<double>& question);
template char ask(Console& console, const Question<char>& question);

void printMenuItem(Console& console, int number, std::string_view label) {
  printLine(console, "(", number, ") ", label);
}

double getNumber(Console& console, std::string_view question) {
  return ask(console, Question<double>{question, anyNumber});
}

void waitForKey(Console& console, std::string_view prompt) {
  // Without rules, the first character read is accepted, and its value is dropped.
  ask(console, Question<char>{prompt, {}});
}
