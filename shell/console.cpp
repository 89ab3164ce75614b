#include "console.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <iostream>
#include <string>

namespace {

using Traits = std::char_traits<char>;

// A stream that went bad stays bad; report the first failure at once
// rather than play on blind. Callers clear errno before writing, so the
// reason given is this write's.
void checkOutput() {
  if (!std::cout) {
    int error = errno != 0 ? errno : EIO;
    throw WriteError{error};
  }
}

void flushOutput() {
  errno = 0;
  std::cout.flush();
  checkOutput();
}

// Skips blanks and line breaks; a read that finds nothing else has met the
// end of input.
void skipBlanks() {
  std::cin.clear();
  std::cin >> std::ws;
  if (std::cin.eof()) {
    throw EndOfInput{};
  }
}

void discardRestOfToken() {
  std::cin.clear();
  std::streambuf* input = std::cin.rdbuf();
  for (int c = input->sgetc(); !Traits::eq_int_type(c, Traits::eof()) && std::isspace(c) == 0;
       c = input->snextc()) {
  }
}

template <typename Number>
bool readNumber(Number& value) {
  flushOutput();
  skipBlanks();
  if (std::cin >> value) {
    return true;
  }
  discardRestOfToken();
  return false;
}

}  // namespace

void printPart(std::string_view text) {
  errno = 0;
  std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
  checkOutput();
}

void printPart(int value) {
  errno = 0;
  std::cout << value;
  checkOutput();
}

void printPart(double value) {
  errno = 0;
  std::cout << value;
  checkOutput();
}

void endLine() {
  errno = 0;
  std::cout.put('\n');
  checkOutput();
  flushOutput();
}

void printLines(std::string_view text) {
  for (auto lineEnd = text.find('\n'); lineEnd != std::string_view::npos;
       lineEnd = text.find('\n')) {
    printLine(text.substr(0, lineEnd));
    text.remove_prefix(lineEnd + 1);
  }
  print(text);
}

bool readInt(int& value) { return readNumber(value); }

bool readReal(double& value) { return readNumber(value) && std::isfinite(value); }

int readChoice() {
  int choice;
  return readInt(choice) ? choice : INT_MIN;
}

char readChar() {
  flushOutput();
  skipBlanks();
  char c;
  std::cin.get(c);
  return c;
}
