#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <utility>

#include "cases.h"
#include "console.h"
#include "dialogue.h"
#include "reading.h"
#include "scripted_console.h"

// The reads of the console one token at a time.

namespace {

TEST(Console, ReadsOneTokenAtATimeAndLeavesTheRest) {
  int first = 0;
  char letter = 0;
  double second = 0;
  Dialogue dialogue = runDialogue("12yes 2.5\n", [&](Console& console) {
    readInt(console, first);
    letter = readChar(console);
    letter = readChar(console);
    readReal(console, second);
  });
  EXPECT_EQ(first, 12);
  EXPECT_EQ(letter, 'e');
  EXPECT_EQ(second, 0);  // "s" was next: a failed read that discards the token
  EXPECT_FALSE(dialogue.endOfInput);
}

TEST(Console, CharacterReadSkipsBlanksAndMeetsTheEnd) {
  std::string letters;
  Dialogue dialogue = runDialogue("  \n\t y  N", [&](Console& console) {
    for (;;) letters += readChar(console);
  });
  EXPECT_EQ(letters, "yN");
  EXPECT_TRUE(dialogue.endOfInput);
}

// The end of input and a failed read are kept: every later read gives them
// again, though the ends would give more, as a terminal does after a
// Ctrl-D or a device that recovers.
struct FirstReadCase {
  const char* name;
  long firstRead;       // what the ends give first; then "6\n"
  const char* outcome;  // of a read, then of the next
};

const FirstReadCase firstReadCases[] = {
    {"the end of input", 0, "end"},
    {"a failed read", -EIO, "read error"},
};

void PrintTo(const FirstReadCase& c, std::ostream* out) { *out << c.name; }

std::string readOutcome(Console& console) {
  int value = 0;
  try {
    readInt(console, value);
    return std::to_string(value);
  } catch (const EndOfInput&) {
    return "end";
  } catch (const ReadError&) {
    return "read error";
  }
}

class WhatTheInputFirstGives : public testing::TestWithParam<FirstReadCase> {};

TEST_P(WhatTheInputFirstGives, IsGivenAgainAtEveryLaterRead) {
  const FirstReadCase& c = GetParam();
  bool first = true;
  auto read = [&](char* into, std::size_t room) -> long {
    if (std::exchange(first, false)) {
      return c.firstRead;
    }
    constexpr std::string_view more = "6\n";
    std::copy_n(more.data(), std::min(room, more.size()), into);
    return static_cast<long>(std::min(room, more.size()));
  };
  auto write = [](const char*, std::size_t) { return 0; };
  Console console({read, write, write});
  EXPECT_EQ(readOutcome(console), c.outcome);
  EXPECT_EQ(readOutcome(console), c.outcome) << "at the next read";
}

INSTANTIATE_TEST_SUITE_P(Console, WhatTheInputFirstGives, testing::ValuesIn(firstReadCases),
                         CaseName());

// Each console keeps its own input, output, failures and start of input:
// reads and writes through one, interleaved with another's, see nothing of
// the other.
TEST(Console, TwoConsolesAliveAtOnceKeepTheirOwnState) {
  ScriptedConsole first(
      "\xEF\xBB\xBF"
      "1 2",
      2);
  ScriptedConsole second(
      "\xEF\xBB\xBF"
      "3",
      ScriptedConsole::unlimited, EIO);
  startInput(first.console());
  int value = 0;
  ASSERT_TRUE(readInt(first.console(), value));
  EXPECT_EQ(value, 1);
  // The second was never told its input starts: the mark is a token there.
  EXPECT_FALSE(readInt(second.console(), value));
  print(first.console(), "ab");
  EXPECT_THROW(printLine(first.console(), "c"), WriteError);
  printLine(second.console(), "x");
  EXPECT_THROW(readInt(second.console(), value), ReadError);
  // The first's failed write is given again at its next read.
  EXPECT_THROW(readInt(first.console(), value), WriteError);
  EXPECT_EQ(first.output(), "ab");
  EXPECT_EQ(second.output(), "x\n");
}

}  // namespace
