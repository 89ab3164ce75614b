#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

// The console layer, below every feature: every read and every end of line
// of the program passes through it, so the rules for bad input, the end of
// input and write errors live here; and the one loop for a menu and the one
// for a question. What is asked, in which units and ranges, belongs to the
// layers above. It includes no header of the program's but its own.
//
// This is all the features see of it. Its ends, its buffers, the line
// editor and the number parser have headers of their own in internal/,
// on the include path of the console layer (and of the tests and the
// fuzzer, which make consoles over ends of their own) alone.

// ------------------------------------------- the console (console.cpp, console_buffers.cpp)

struct ConsoleEnds;     // internal/console_ends.h
struct ConsoleBuffers;  // internal/console_buffers.h

// A console: the buffers over its three ends, which the console layer makes
// for the process and the tests and the fuzzer over ends of their own.
// Every read and write of the program goes through one. What is still held for the output goes out
// when it goes; a failure to write it has been or will never be reported.
// (A struct, as the features' headers declare it ahead.)
struct Console {
  explicit Console(ConsoleEnds ends);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

 private:
  friend ConsoleBuffers& buffersOf(Console& console);
  std::unique_ptr<ConsoleBuffers> buffers_;
};

// The console on the process's standard input, output and error; at a
// terminal answers are typed through a line editor (process_console.cpp).
Console processConsole();

// Thrown by a read that finds the input at its end.
struct EndOfInput {};

// Thrown by a read that fails with an error; `error` is the errno value.
struct ReadError {
  int error;
};

// Thrown when the output cannot be written; `error` is the errno value.
struct WriteError {
  int error;
};

// Writes a text, an integer in plain decimal or a real in the C++ streams'
// default format (six significant digits, as C's "%.6g").
void printPart(Console& console, std::string_view text);
void printPart(Console& console, int value);
void printPart(Console& console, double value);
// A char would otherwise go out as its code; print a text instead.
void printPart(Console& console, char value) = delete;

// Writes the parts one after the other, with no line end.
template <typename... Parts>
void print(Console& console, const Parts&... parts) {
  (printPart(console, parts), ...);
}

// Ends the line: a newline and a flush.
void endLine(Console& console);

// Writes the parts, then ends the line.
template <typename... Parts>
void printLine(Console& console, const Parts&... parts) {
  print(console, parts...);
  endLine(console);
}

// Writes a text in which every '\n' is an end of line.
void printLines(Console& console, std::string_view text);

// Writes `text` to the error end at once, after what the output holds
// (as std::cerr is tied to std::cout). A failure there has nowhere to be
// told, so it is not.
void printErrors(Console& console, std::string_view text);

// The next read is the first of the input: a UTF-8 byte-order mark ahead
// of it (scripts saved by some editors begin with one) is skipped as a
// blank.
void startInput(Console& console);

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

// Shows the menu and reads until one of its numbers comes; returns a copy
// of the chosen item's action, as a menu made for the call goes with it.
template <typename Action>
Action chooseFrom(Console& console, const Menu<Action>& menu);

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
// fails): questions.cpp has the three, and no other links.
template <typename Answer>
Answer ask(Console& console, const Question<Answer>& question);

// Asks `question` and takes any number; a failed read is answered with
// "Please enter a number. " and read again.
double getNumber(Console& console, std::string_view question);

// Prints `prompt` and waits for the user to type any character.
void waitForKey(Console& console, std::string_view prompt);

// ---------------------------------------------------------------- the menu's body

// Reads an integer for a menu; a failed read gives a value no menu accepts.
int readChoice(Console& console);

// One numbered line of a menu.
void printMenuItem(Console& console, int number, std::string_view label);

template <typename Action>
Action chooseFrom(Console& console, const Menu<Action>& menu) {
  for (;;) {
    printLines(console, menu.heading);
    endLine(console);
    int number = 0;
    for (const MenuItem<Action>& item : menu.items) {
      printMenuItem(console, ++number, item.label);
    }
    int choice = readChoice(console);
    if (choice >= 1 && choice <= number) {
      return menu.items[static_cast<std::size_t>(choice) - 1].action;
    }
    printLines(console, menu.complaint);
  }
}
