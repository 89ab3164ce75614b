#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The console layer, below every feature: every read and every end of line
// of the program passes through it, so the rules for bad input, the end of
// input and write errors live here; and the one loop for a menu and the one
// for a question. What is asked, in which units and ranges, belongs to the
// layers above. It includes no header of the program's but its own.

// ---------------------------------------------------------------- ends
//
// The three ends of a console, each carrying what it serves (the process's
// descriptors, a line editor, a script, a fuzzed session) in its own
// captures. `read` fills `into` with up to `room` bytes, waiting for them:
// it returns the count, 0 at the end of input, or minus the errno value of
// a failure. `write` (standard output) and `writeErrors` (standard error)
// take all `length` bytes: they return 0, or the errno value of a failure.
struct ConsoleEnds {
  using Read = std::function<long(char* into, std::size_t room)>;
  using Write = std::function<int(const char* data, std::size_t length)>;
  Read read;
  Write write;
  Write writeErrors;
};

// An input end that hands out `text`, at most `piece` bytes a read, and
// then meets the end of input: a script for a console (console_buffers.cpp).
ConsoleEnds::Read readingOf(std::string text, std::size_t piece = SIZE_MAX);

// ---------------------------------------------------------------- buffers (console_buffers.cpp)
//
// A console's input and output buffers over its ends. A failed read or
// write, and the end of input, are kept by the buffer and given again at
// every later call, so the console's reads and writes report them.

// The bytes of the input end, a buffer at a time.
class ConsoleInput {
 public:
  // What peek and take give at the end of input or after a failed read.
  static constexpr int end = -1;

  explicit ConsoleInput(ConsoleEnds::Read read);

  // The next byte (as an unsigned char) without taking it, or `end`.
  int peek();
  // Takes the next byte and gives the one after it, as peek.
  int advance();
  // Takes the next byte and gives it, or `end`.
  int take();
  // Gives back the last byte taken; a few can be given back, even across
  // a refill of the buffer. False when none is left to give back.
  bool putBack();
  // The errno value of the first failed read; 0 while none has failed
  // (also when the input has only ended).
  int error() const { return error_; }

 private:
  bool refill();

  ConsoleEnds::Read read_;
  std::vector<char> buffer_;
  std::size_t first_;  // the first byte that can be given back
  std::size_t next_;   // the next byte to take
  std::size_t last_;   // one past the last byte read
  bool ended_ = false;
  int error_ = 0;
};

// The bytes for an output end, held until a flush or a full buffer.
class ConsoleOutput {
 public:
  explicit ConsoleOutput(ConsoleEnds::Write write);

  // Adds `text`, writing out the buffer whenever it is full; false once a
  // write has failed (then nothing is added).
  bool write(std::string_view text);
  // Writes out what is held; false once a write has failed.
  bool flush();
  // The errno value of the first failed write; 0 while none has failed.
  int error() const { return error_; }

 private:
  ConsoleEnds::Write write_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  int error_ = 0;
};

// A console: the buffers over its three ends, and whether the next read is
// the first of the input. Every read and write of the program goes through
// one; in-process tests and the fuzzer make their own over ends of their
// own. What is still held for the output goes out when it goes; a failure
// to write it has been or will never be reported.
struct Console {
  explicit Console(ConsoleEnds ends);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  ConsoleInput input;
  ConsoleOutput output;
  ConsoleOutput errors;  // written out at every write, as standard error is
  bool atStartOfInput = false;
};

// ---------------------------------------------------------------- console (console.cpp)
//
// A read takes one blank-separated token as the standard extraction reads
// it (see numbers below); what follows a number inside a token stays for
// the next read.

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

// Reads an integer. False after a failed read (not a number, or out of the
// type's range): the rest of that token has then been discarded.
bool readInt(Console& console, int& value);

// Reads a finite real; false after a failed read, as readInt.
bool readReal(Console& console, double& value);

// Reads an integer for a menu; a failed read gives a value no menu accepts.
int readChoice(Console& console);

// Reads the next non-blank character; the rest of its token stays.
char readChar(Console& console);

// The next read is the first of the input: a UTF-8 byte-order mark ahead
// of it (scripts saved by some editors begin with one) is skipped as a
// blank.
void startInput(Console& console);

// ---------------------------------------------------------------- numbers (numbers.cpp)
//
// A number is taken from `input` a character at a time, in constant memory
// however long the token, by the rules of the standard extraction in the
// "C" locale as GNU libstdc++ has it: an optional sign, then digits (for a
// real, with at most one '.', then an 'e' or 'E' with an optional sign and
// digits). Taking stops at the first character that does not fit, which
// stays in `input`. A failed read may have taken characters.

// An integer; false when no digit was taken or the value is out of range.
bool extractInt(ConsoleInput& input, int& value);

// A real rounded correctly from all its digits; false when the mantissa has
// no digit, an 'e' has no digit after it, or the value overflows. A value
// too small for a double reads as zero or a subnormal.
bool extractReal(ConsoleInput& input, double& value);

// ------------------------------------------------ the process's ends (console_ends*.cpp)

// The ends on the process's standard input, output and error: read and
// written at once, waiting for a non-blocking descriptor to be ready. At a
// terminal (standard input and output both one, and TERM neither unset nor
// "dumb") answers are read through a line editor. In the WebAssembly build
// (console_ends_web.cpp) the ends are the page's terminal, or under node
// the process's standard streams.
ConsoleEnds processEnds();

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
// fails).
template <typename Answer>
Answer ask(Console& console, const Question<Answer>& question);

// Asks `question` and takes any number; a failed read is answered with
// "Please enter a number. " and read again.
double getNumber(Console& console, std::string_view question);

// Prints `prompt` and waits for the user to type any character.
void waitForKey(Console& console, std::string_view prompt);

// ---------------------------------------------------------------- the templates' bodies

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

// Reads an int with readInt, a real with readReal, a character with readChar.
inline bool readAnswer(Console& console, int& value) { return readInt(console, value); }
inline bool readAnswer(Console& console, double& value) { return readReal(console, value); }
inline bool readAnswer(Console& console, char& value) {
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
