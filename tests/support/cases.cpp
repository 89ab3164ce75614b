/*
 * Makes test names out of letters and digits alone; spelled turns the signs that testName would
 * drop into words first.
 */
#include "cases.h"

#include <cctype>
#include <charconv>

std::string testName(std::string_view words) {
  std::string name;
  bool startOfWord = true;
  for (char c : words) {
    // isalnum and toupper are undefined for negative values, which a plain char can hold.
    auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0) {
      name += startOfWord ? static_cast<char>(std::toupper(byte)) : c;
      startOfWord = false;
    } else {
      startOfWord = true;
    }
  }
  return name;
}

std::string spelled(std::string_view text) {
  std::string words;
  for (char c : text) {
    switch (c) {
      case '-':
        words += " minus ";
        break;
      case '+':
        words += " plus ";
        break;
      case '.':
        words += " point ";
        break;
      case '\n':
        words += " enter ";
        break;
      case ' ':
        words += " then ";
        break;
      default:
        words += c;
    }
  }
  return words;
}

std::string spelled(double value) {
  // to_chars writes no terminating null, so the length comes from the end pointer. 0.5 becomes "0
  // point 5".
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;  // the shortest that reads back
  return spelled(std::string_view(text, static_cast<std::size_t>(end - text)));
}
