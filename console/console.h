#pragma once

#include <cstddef>
#include <functional>
#include <memory>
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

// Puts the program's own stream buffers on std::cin, std::cout and
// std::cerr for the process's standard input, output and error: read and
// written at once, waiting for a non-blocking descriptor to be ready, a
// failed read or write kept by its buffer for the reads and writes above to
// report. At a terminal (standard input and output both one, and TERM
// neither unset nor "dumb") answers are read through a line editor. In the
// WebAssembly build (console_ends_web.cpp) the ends are the page's
// terminal, or under node the process's standard streams. Called before
// anything is printed.
void connectConsole();

// The three ends of a console, each carrying what it serves (a script, a
// line editor, a fuzzed session) in its own captures. `read` fills `into`
// with up to `room` bytes, waiting for them: it returns the count, 0 at the
// end of input, or minus the errno value of a failure. `write` (standard
// output) and `writeErrors` (standard error) take all `length` bytes: they
// return 0, or the errno value of a failure.
struct ConsoleEnds {
  using Read = std::function<long(char* into, std::size_t room)>;
  using Write = std::function<int(const char* data, std::size_t length)>;
  Read read;
  Write write;
  Write writeErrors;
};

// The program's stream buffers over `ends` on std::cin, std::cout and
// std::cerr for as long as it lives; the buffers before, and clear stream
// states, come back when it goes, however the scope is left. A failed read
// or write, and the end of input, are kept by the buffer and given again at
// every later call, so the console's reads and writes report them
// (readFailure, writeFailure). In-process tests and the fuzzer run each
// session through one over ends of their own.
class ConsoleConnection {
 public:
  explicit ConsoleConnection(ConsoleEnds ends);
  ~ConsoleConnection();
  ConsoleConnection(const ConsoleConnection&) = delete;
  ConsoleConnection& operator=(const ConsoleConnection&) = delete;

 private:
  std::unique_ptr<std::streambuf> input_;
  std::unique_ptr<std::streambuf> output_;
  std::unique_ptr<std::streambuf> errors_;  // std::cerr flushes at every write
  std::streambuf* inputBefore_;
  std::streambuf* outputBefore_;
  std::streambuf* errorsBefore_;
};

// Connects the console to `ends` for the rest of the process, once, at
// start; a second call is a fault of the program and throws
// std::logic_error.
void connectConsoleTo(ConsoleEnds ends);

// The errno value of the failed read or write that std::cin's or
// std::cout's buffer keeps: 0 while none has failed (for std::cin, also
// when it has only met the end of input), or when the stream is not on
// the console's own buffers.
int readFailure();
int writeFailure();

// ------------------------------------------------------------ line editor
// (console_ends_editor.cpp)
//
// Native builds only. The same ends with answers read through libedit: the
// output's unfinished last line, the question, is held back and shown by
// the editor as its prompt, so that the editor can redraw it (Ctrl-L, after
// Ctrl-Z and fg); Up and Down recall this session's earlier answers. An
// edited line is handed on a piece at a time, as the reads above take it;
// the editor is asked for a new line only when it is used up. If the editor
// cannot start, `plain` serves as it is.
ConsoleEnds lineEditorEnds(ConsoleEnds plain);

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
Action chooseFrom(const Menu<Action>& menu);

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
Action chooseFrom(const Menu<Action>& menu) {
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
