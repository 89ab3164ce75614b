#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "console.h"
#include "dialogue.h"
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
