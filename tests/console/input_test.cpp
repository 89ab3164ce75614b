/*
 * Feeds scripted bytes to the console and compares what comes back, at three depths. The mark
 * cases and the failing input run the whole program, checking output and exit status. The refill
 * test builds a bare Console and reads it byte by byte. The token cases run a list of readers in
 * turn on one console, so each result also shows where the read before it stopped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cases.h"
#include "console.h"
#include "console_ends.h"
#include "dialogue.h"
#include "reading.h"
#include "scripted_console.h"
#include "shell.h"
#include "text_input.h"
#include "texts.h"

// What a script may put on standard input: a byte-order mark, tokens of any
// length at every kind of read, and an input that fails.

namespace {

const std::string& title = texts::title;
const std::string& menu = texts::mainMenu;
const std::string& complaint = texts::mainComplaint;
const std::string& farewell = texts::farewell;
const std::string mark = "\xEF\xBB\xBF";

struct ProgramCase {
  const char* name;
  std::string input;
  std::string output;
};

// The cut mark and its 6 are separate literals because a hex escape takes every hex digit after
// it, and would swallow the 6. Where no accepted 6 is reached, the input runs out at the menu and
// the expected output closes with a bare newline.
const ProgramCase aByteOrderMarkAtTheStartIsABlankCases[] = {
    {"before the first answer", mark + "6\n", title + menu + farewell},
    {"alone on the first line", mark + "\n6\n", title + menu + farewell},
    {"cut short, a token like any other",
     "\xEF\xBB"
     "6\n",
     title + menu + complaint + menu + "\n"},
    {"later, a token like any other", "0\n" + mark + "6\n",
     title + menu + complaint + menu + complaint + menu + "\n"},
};

void PrintTo(const ProgramCase& c, std::ostream* out) { *out << c.name; }

class AByteOrderMarkAtTheStartIsABlank : public testing::TestWithParam<ProgramCase> {};

TEST_P(AByteOrderMarkAtTheStartIsABlank, Reads) {
  const ProgramCase& c = GetParam();
  ProgramRun run = runWholeProgram(c.input);
  EXPECT_EQ(run.output, c.output);
  // Running out of input counts as a normal end too: the cases without a farewell also expect 0.
  EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Input, AByteOrderMarkAtTheStartIsABlank,
                         testing::ValuesIn(aByteOrderMarkAtTheStartIsABlankCases), CaseName());

// A start that is only part of a mark is put back whole, also when it came
// a byte at a time, each byte after a refill of the buffer.
TEST(Input, AMarkCutShortIsPutBackWholeAcrossRefills) {
  const std::string input =
      "\xEF\xBB"
      "y";
  // Unlimited hands over all three bytes in one read; a piece of 1 makes the two matching bytes
  // arrive in separate refills before the y settles it.
  for (std::size_t piece : {ScriptedConsole::unlimited, std::size_t{1}}) {
    SCOPED_TRACE(piece);
    auto write = [](const char*, std::size_t) { return 0; };
    Console console({readingOf(input, piece), write, write});
    // Has to come before the first readChar, since a mark counts only at the very start.
    startInput(console);
    std::string letters;
    for (std::size_t i = 0; i < input.size(); ++i) {
      letters += readChar(console);
    }
    EXPECT_EQ(letters, input);
  }
}

struct LongTokenCase {
  const char* name;
  std::string input;
  std::vector<std::string (*)(Console&)> reads;  // in order; each tells what it gave
  std::string expected;
};

// A failure becomes a word, so a whole sequence of reads compares as one string.
std::string intRead(Console& console) {
  int value = 0;
  return readInt(console, value) ? std::to_string(value) : "failed";
}

std::string charRead(Console& console) { return {readChar(console)}; }

std::string realRead(Console& console) {
  double value = 0;
  if (!readReal(console, value)) {
    return "failed";
  }
  // A stream prints 0.3 where std::to_string would give 0.300000.
  std::ostringstream text;
  text << value;
  return text.str();
}

// Stands above the case table because globals in one source file are initialized from top to
// bottom.
const std::string million(1000000, '0');

// In the zeros-after-the-point case the 3 sits at decimal place 1000001, so e1000000 brings it
// back to 0.3. In "5x 7" the first read takes 5 and leaves x, the second fails and drops x, and
// the third gets 7.
const LongTokenCase longTokensAtEveryKindOfReadCases[] = {
    {"integer, zeros then a digit", million + "6 7", {intRead, intRead}, "6 7"},
    {"integer out of range, then the next token",
     "1" + million + " 7",
     {intRead, intRead},
     "failed 7"},
    {"integer, then the rest of its token",
     million + "5x 7",
     {intRead, intRead, intRead},
     "5 failed 7"},
    {"real, zeros after the point", "0." + million + "3e1000000 7", {realRead, realRead}, "0.3 7"},
    {"real, digits with the exponent back",
     "1" + million + "e-1000000 7",
     {realRead, realRead},
     "1 7"},
    {"real too large, then the next token", "1" + million + " 7", {realRead, realRead}, "failed 7"},
    {"real too small reads as zero", "0." + million + "1 7", {realRead, realRead}, "0 7"},
    {"character, then the rest of its token",
     "y" + std::string(1000000, 'n') + " 7",
     {charRead, intRead, intRead},
     "y failed 7"},
};

void PrintTo(const LongTokenCase& c, std::ostream* out) { *out << c.name; }

class LongTokensAtEveryKindOfRead : public testing::TestWithParam<LongTokenCase> {};

TEST_P(LongTokensAtEveryKindOfRead, Reads) {
  const LongTokenCase& c = GetParam();
  std::string result;
  Dialogue dialogue = runDialogue(c.input, [&](Console& console) {
    for (auto read : c.reads) {
      if (!result.empty()) {
        result += ' ';
      }
      result += read(console);
    }
  });
  EXPECT_EQ(result, c.expected);
  EXPECT_FALSE(dialogue.endOfInput);
}

INSTANTIATE_TEST_SUITE_P(Input, LongTokensAtEveryKindOfRead,
                         testing::ValuesIn(longTokensAtEveryKindOfReadCases), CaseName());

// Standard input that fails as a broken device does.
TEST(Input, AReadErrorEndsTheProgramWithStatusOne) {
  ScriptedConsole console("", ScriptedConsole::unlimited, EIO);
  Draws draws = seededDraws(1);
  Session session = console.session(draws);
  // Unlike a plain end of input, which gives 0.
  EXPECT_EQ(runProgram(session), 1);
  EXPECT_EQ(console.output(), title + menu + "\n");
  EXPECT_EQ(console.errors(), "skyquell: read error: Input/output error\n");
}

}  // namespace
