#include "console.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <iostream>
#include <string>

namespace {

using Traits = std::char_traits<char>;

// A stream that went bad stays bad; report the first failure at once
// rather than play on blind, with the reason its buffer kept.
void checkOutput() {
  if (!std::cout) {
    int error = writeFailure();
    throw WriteError{error != 0 ? error : EIO};
  }
}

void flushOutput() {
  std::cout.flush();
  checkOutput();
}

bool atStartOfInput = false;

std::streambuf& input() { return *std::cin.rdbuf(); }

bool isEnd(Traits::int_type c) { return Traits::eq_int_type(c, Traits::eof()); }

bool isBlank(Traits::int_type c) { return !isEnd(c) && std::isspace(c) != 0; }

// The end of the input or a failed read, as the input's buffer tells.
[[noreturn]] void endOfReading() {
  if (int error = readFailure(); error != 0) {
    throw ReadError{error};
  }
  throw EndOfInput{};
}

// Takes the bytes of a UTF-8 byte-order mark; a different start is put
// back as it was.
void skipByteOrderMark() {
  constexpr std::string_view mark = "\xEF\xBB\xBF";
  std::size_t matched = 0;
  while (matched < mark.size() &&
         Traits::eq_int_type(input().sgetc(), Traits::to_int_type(mark[matched]))) {
    input().sbumpc();
    ++matched;
  }
  if (matched < mark.size()) {
    for (; matched > 0; --matched) {
      input().sungetc();
    }
  }
}

// Skips blanks and line breaks up to the next token.
void skipBlanks() {
  if (atStartOfInput) {
    atStartOfInput = false;
    skipByteOrderMark();
  }
  Traits::int_type c = input().sgetc();
  while (isBlank(c)) {
    c = input().snextc();
  }
  if (isEnd(c)) {
    endOfReading();
  }
}

void discardRestOfToken() {
  for (Traits::int_type c = input().sgetc(); !isEnd(c) && !isBlank(c); c = input().snextc()) {
  }
}

template <typename Number>
bool readNumber(bool (*extract)(std::streambuf&, Number&), Number& value) {
  flushOutput();
  skipBlanks();
  if (extract(input(), value)) {
    return true;
  }
  discardRestOfToken();
  return false;
}

}  // namespace

void printPart(std::string_view text) {
  std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
  checkOutput();
}

void printPart(int value) {
  std::cout << value;
  checkOutput();
}

void printPart(double value) {
  std::cout << value;
  checkOutput();
}

void endLine() {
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

bool readInt(int& value) { return readNumber(extractInt, value); }

bool readReal(double& value) { return readNumber(extractReal, value); }

int readChoice() {
  int choice;
  return readInt(choice) ? choice : INT_MIN;
}

char readChar() {
  flushOutput();
  skipBlanks();
  return Traits::to_char_type(input().sbumpc());
}

void startInput() { atStartOfInput = true; }
