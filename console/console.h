#pragma once

#include <cstddef>
#include <span>
#include <streambuf>
#include <string_view>

// The console layer, below every feature: every read and every end of line
// of the program passes through it, so the rules for bad input, the end of
// input and write errors live here; and the one loop for a menu and the one
// for a question. What is asked, in which units and ranges, belongs to the
// layers above. It includes no header of the program's but its own.

// ---------------------------------------------------------------- console (console.cpp)
//
// All output goes to std::cout and all input comes from std::cin's stream
// buffer, so a test can run a whole dialogue by swapping their stream
// buffers. A read takes one blank-separated token as the standard extraction
// reads it (see numbers below); what follows a number inside a token stays
// for the next read.

// Thrown by a read that finds standard input at its end.
struct EndOfInput {};

// Thrown by a read that fails with an error; `error` is the errno value.
struct ReadError {
  int error;
};

// Thrown when standard output cannot be written; `error` is the errno value.
struct WriteError {
  int error;
};

// Writes a text, an integer in plain decimal or a real in the stream's
// default format (six significant digits).
void printPart(std::string_view text);
void printPart(int value);
void printPart(double value);
// A char would otherwise go out as its code; print a text instead.
void printPart(char value) = delete;

// Writes the parts one after the other, with no line end.
template <typename... Parts>
void print(const Parts&... parts) {
  (printPart(parts), ...);
}

// Ends the line: a newline and a flush.
void endLine();

// Writes the parts, then ends the line.
template <typename... Parts>
void printLine(const Parts&... parts) {
  print(parts...);
  endLine();
}

// Writes a text in which every '\n' is an end of line.
void printLines(std::string_view text);

// Reads an integer. False after a failed read (not a number, or out of the
// type's range): the rest of that token has then been discarded.
bool readInt(int& value);

// Reads a finite real; false after a failed read, as readInt.
bool readReal(double& value);

// Reads an integer for a menu; a failed read gives a value no menu accepts.
int readChoice();

// Reads the next non-blank character; the rest of its token stays.
char readChar();

// The next read is the first of the input: a UTF-8 byte-order mark ahead
// of it (scripts saved by some editors begin with one) is skipped as a
// blank.
void startInput();

// ---------------------------------------------------------------- numbers (numbers.cpp)
//
// A number is taken from `input` a character at a time, in constant memory
// however long the token, by the rules of the standard extraction in the
// "C" locale as GNU libstdc++ has it: an optional sign, then digits (for a
// real, with at most one '.', then an 'e' or 'E' with an optional sign and
// digits). Taking stops at the first character that does not fit, which
// stays in `input`. A failed read may have taken characters.

// An integer; false when no digit was taken or the value is out of range.
bool extractInt(std::streambuf& input, int& value);

// A real rounded correctly from all its digits; false when the mantissa has
// no digit, an 'e' has no digit after it, or the value overflows. A value
// too small for a double reads as zero or a subnormal.
bool extractReal(std::streambuf& input, double& value);

// ------------------------------------------------ ends (console_buffers.cpp, console_ends*.cpp)

// Puts the program's own stream buffers on std::cin and std::cout for the
// process's standard input and output: read and written at once, waiting
// for a non-blocking descriptor to be ready, the errno of a failed read or
// write left for the reads and writes above to report. In the WebAssembly
// build (console_ends_web.cpp) the two ends are the page's terminal, or
// under node the process's standard streams.
void connectConsole();

// The two ends of a console. `read` fills `into` with up to `room` bytes,
// waiting for them: it returns the count, 0 at the end of input, or minus
// the errno value of a failure. `write` takes all `length` bytes: it
// returns 0, or the errno value of a failure.
struct ConsoleEnds {
  using Read = long (*)(char* into, std::size_t room);
  using Write = int (*)(const char* data, std::size_t length);
  Read read;
  Write write;
};

// Puts stream buffers over `ends` on std::cin and std::cout (once, at
// start). A failed read or write is kept and given again, as errno, at
// every later call, so the console's reads and writes report it.
void connectConsoleTo(ConsoleEnds ends);

// ----------------------------------------------------------- menus and questions (questions.cpp)
//
// Every menu and every question of the program is one of these loops, so
// none of them can go deeper with each rejected answer. Their texts are
// printed with printLines: a '\n' inside one is an end of line.

// One numbered line of a menu, shown as "(n) label", and what choosing it
// gives the caller: an action to run, a value, or a preset.
template <typename Action>
struct MenuItem {
  std::string_view label;
  Action action;
};

// A menu: the text above its numbered lines (ended by an end of line), the
// lines themselves, numbered from 1, and what a rejected choice or a failed
// read prints before the menu is shown again.
template <typename Action>
struct Menu {
  std::string_view heading;
  std::span<const MenuItem<Action>> items;
  std::string_view complaint;
};

// Shows the menu and reads until one of its numbers comes; returns the
// chosen item's action.
template <typename Action>
const Action& chooseFrom(const Menu<Action>& menu);

// One condition on an answer and what is printed when it fails.
template <typename Answer>
struct Rule {
  bool (*holds)(Answer);
  std::string_view complaint;
};

// A question: its text, the rules an answer must meet, and whether the text
// is asked again after each complaint. A failed read gets the first rule's
// complaint (nothing, with no rules), a value the complaint of the first
// rule it breaks; then the next answer is read.
template <typename Answer>
struct Question {
  std::string_view text;
  std::span<const Rule<Answer>> rules;
  bool askedAgain = false;
};

// Asks until an answer meets every rule, and returns it. An answer is an
// int, a double or a char (the next non-blank character, which no read
// fails).
template <typename Answer>
Answer ask(const Question<Answer>& question);

// Asks `question` and takes any number; a failed read is answered with
// "Please enter a number. " and read again.
double getNumber(std::string_view question);

// Prints `prompt` and waits for the user to type any character.
void waitForKey(std::string_view prompt);

// ---------------------------------------------------------------- the templates' bodies

// One numbered line of a menu.
void printMenuItem(int number, std::string_view label);

template <typename Action>
const Action& chooseFrom(const Menu<Action>& menu) {
  for (;;) {
    printLines(menu.heading);
    endLine();
    int number = 0;
    for (const MenuItem<Action>& item : menu.items) {
      printMenuItem(++number, item.label);
    }
    int choice = readChoice();
    if (choice >= 1 && choice <= number) {
      return menu.items[static_cast<std::size_t>(choice) - 1].action;
    }
    printLines(menu.complaint);
  }
}

// Reads an int with readInt, a real with readReal, a character with readChar.
inline bool readAnswer(int& value) { return readInt(value); }
inline bool readAnswer(double& value) { return readReal(value); }
inline bool readAnswer(char& value) {
  value = readChar();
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

template <typename Answer>
Answer ask(const Question<Answer>& question) {
  printLines(question.text);
  for (;;) {
    Answer value{};
    if (readAnswer(value)) {
      const Rule<Answer>* broken = brokenRule(question.rules, value);
      if (broken == nullptr) {
        return value;
      }
      printLines(broken->complaint);
    } else if (!question.rules.empty()) {
      printLines(question.rules.front().complaint);
    }
    if (question.askedAgain) {
      printLines(question.text);
    }
  }
}
