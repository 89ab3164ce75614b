#include "cases.h"

#include <cctype>

std::string testName(std::string_view words) {
  std::string name;
  bool startOfWord = true;
  for (char c : words) {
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
