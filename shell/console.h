#pragma once

#include <streambuf>
#include <string_view>

// The console layer, below every feature: every read and every end of line
// of the program passes through it, so the rules for bad input, the end of
// input and write errors live here; and the read-until-valid prompts and the
// difficulty menu that the features share.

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

// Reads integers until one is accepted, printing `complaint` (its '\n's as
// ends of line) after each rejected value or failed read.
int readIntUntil(bool (*accepted)(int), std::string_view complaint);

// Reads reals until one is accepted, complaining as readIntUntil.
double readRealUntil(bool (*accepted)(double), std::string_view complaint);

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

// ---------------------------------------------------------------- ends (console_ends.cpp)

// Puts the program's own stream buffers on std::cin and std::cout for the
// process's standard input and output: read and written at once, waiting
// for a non-blocking descriptor to be ready, the errno of a failed read or
// write left for the reads and writes above to report.
void connectConsole();

// ---------------------------------------------------------------- prompts (prompts.cpp)
//
// The caller prints the question; each of these reads, complains and reads
// again until the value is in range, and returns it.

// Any number; a failed read asks "Please enter a number. " and reads again.
double getNumber();
// A coordinate in feet: any number.
double getCoordinate();
// A distance in feet, greater than 0.
double getDistance();
// A horizontal angle from 0 to 360 degrees, both included.
double getHorizontalAngle();
// A real greater than 0.
double getPositiveDouble();
// An integer of 1 or more.
int getPositiveInteger();
// An elevation strictly between 0 and 90 degrees.
double getElevationAngle();
// A velocity in mph, greater than 0.
double getVelocity();
// Shows the difficulty menu until 1 (Easy) to 4 (Exit Game) is chosen.
int selectDifficulty();
