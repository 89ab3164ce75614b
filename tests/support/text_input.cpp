/*
 * Turns a string into a read function that carries the text and its own position.
 */
#include "text_input.h"

#include <algorithm>
#include <utility>

ConsoleEnds::Read readingOf(std::string text, std::size_t piece) {
  return
      [text = std::move(text), piece, next = std::size_t{0}](char* into, std::size_t room) mutable {
        // Five bytes with a piece of 2 come as 2, 2, 1, then 0 for the end.
        std::size_t count = std::min({room, piece, text.size() - next});
        std::copy_n(text.data() + next, count, into);
        next += count;
        return static_cast<long>(count);
      };
}
