#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "console.h"
#include "dialogue.h"

// The reads of the console one token at a time.

namespace {

TEST(Console, ReadsOneTokenAtATimeAndLeavesTheRest) {
  int first = 0;
  char letter = 0;
  double second = 0;
  Dialogue dialogue = runDialogue("12yes 2.5\n", [&] {
    readInt(first);
    letter = readChar();
    letter = readChar();
    readReal(second);
  });
  EXPECT_EQ(first, 12);
  EXPECT_EQ(letter, 'e');
  EXPECT_EQ(second, 0);  // "s" was next: a failed read that discards the token
  EXPECT_FALSE(dialogue.endOfInput);
}

TEST(Console, CharacterReadSkipsBlanksAndMeetsTheEnd) {
  std::string letters;
  Dialogue dialogue = runDialogue("  \n\t y  N", [&] {
    for (;;) letters += readChar();
  });
  EXPECT_EQ(letters, "yN");
  EXPECT_TRUE(dialogue.endOfInput);
}

long noInput(char* /*into*/, std::size_t /*room*/) { return 0; }
int noOutput(const char* /*data*/, std::size_t /*length*/) { return 0; }

// The program's console is connected once; a second connection would leave
// the first one's ends unused, so it is a fault, not something to ignore.
TEST(ConsoleDeathTest, ASecondConnectionIsAnError) {
  EXPECT_EXIT(
      {
        connectConsoleTo({noInput, noOutput, noOutput});
        try {
          connectConsoleTo({noInput, noOutput, noOutput});
        } catch (const std::logic_error&) {
          std::_Exit(0);
        }
        std::_Exit(1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
