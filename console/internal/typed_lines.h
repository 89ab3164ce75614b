#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Answers typed at a Windows console, as ReadConsoleW gives them in UTF-16,
// made into the bytes a script would hold: UTF-8 with "\n" line ends. A
// line that begins with Ctrl-Z ends the input there, as Windows programs
// take it. Only the console layer's Windows end uses it; it is plain code,
// tested everywhere.

struct TypedLines {
  std::string ready{};       // the UTF-8 made so far, for the reads to take
  std::u16string carried{};  // a high surrogate or a '\r' whose partner may come next
  bool atLineStart = true;
  bool ended = false;  // a line began with Ctrl-Z: nothing after it counts
};

// Adds a piece of what was typed to `lines.ready`. A lone surrogate becomes
// U+FFFD, as Windows' own conversion makes it.
void takeTyped(TypedLines& lines, std::u16string_view typed);

// How many bytes of `text` come before an unfinished UTF-8 sequence at its
// end (all of them when there is none), so a write cut in the middle of a
// character can hold its start back for the next.
std::size_t completeUtf8(std::string_view text);
