/*
 * Checks the two pure conversions between a Windows console's UTF-16 or UTF-8 text and the
 * program's bytes. For typing, the pieces of a case go in order through takeTyped into one
 * TypedLines, and ready and ended are compared only after the last piece. For writing,
 * completeUtf8 is asked how many leading bytes form whole characters. Each table of cases feeds
 * one parameterized test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cases.h"
#include "typed_lines.h"

// What a Windows console's reads give, piece by piece, and the bytes the
// program then reads: the same as a script with the same answers.

namespace {

struct TypedCase {
  const char* name;
  // Where the cuts fall matters: "7\r" then "\n8\r\n" must still give "7\n8\n", so the state has
  // to carry over between pieces.
  std::vector<std::u16string> pieces;  // one ReadConsoleW each
  std::string bytes;
  bool ended;
};

// Some literals are split because a hex escape takes in all the hex digits after it: "\x1a" joined
// to "5" would be the single unit 0x1a5. A lone surrogate gives the bytes ef bf bd, the
// replacement character U+FFFD.
const TypedCase becomeTheBytesOfAScriptCases[] = {
    {"an answer", {u"12\r\n"}, "12\n", false},
    {"two answers in one piece", {u"1\r\n2\r\n"}, "1\n2\n", false},
    {"Ctrl-Z at the start of the input", {u"\x1a\r\n"}, "", true},
    {"Ctrl-Z at the start of a later line", {u"1\r\n", u"\x1a\r\n"}, "1\n", true},
    {"what follows Ctrl-Z is dropped",
     {u"\x1a"
      u"5\r\n6\r\n"},
     "",
     true},
    {"Ctrl-Z inside a line is a character", {u"ab\x1a\r\n"}, "ab\x1a\n", false},
    {"a line cut between its return and its line feed", {u"7\r", u"\n8\r\n"}, "7\n8\n", false},
    {"Ctrl-Z after a line cut before its line feed", {u"7\r", u"\n\x1a\r\n"}, "7\n", true},
    {"a return alone stays", {u"a\rb\r\n"}, "a\rb\n", false},
    {"an accented letter", {u"\u00e9\r\n"}, "\xc3\xa9\n", false},
    {"a sign of three bytes", {u"\u20ac\r\n"}, "\xe2\x82\xac\n", false},
    {"a character outside the first plane", {u"\U0001F600\r\n"}, "\xf0\x9f\x98\x80\n", false},
    {"a pair of surrogates cut in two", {u"x\xd83d", u"\xde00\r\n"}, "x\xf0\x9f\x98\x80\n", false},
    {"a lone high surrogate",
     {u"\xd83d"
      u"a\r\n"},
     "\xef\xbf\xbd"
     "a\n",
     false},
    {"a lone low surrogate", {u"\xde00\r\n"}, "\xef\xbf\xbd\n", false},
};

// GoogleTest finds this by the argument's namespace, so it must stay beside the type.
void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.name; }

class TypedAtAWindowsConsole : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedAtAWindowsConsole, BecomeTheBytesOfAScript) {
  const TypedCase& test = GetParam();
  TypedLines lines;
  for (const std::u16string& piece : test.pieces) {
    takeTyped(lines, piece);
  }
  EXPECT_EQ(lines.ready, test.bytes);
  EXPECT_EQ(lines.ended, test.ended);
}

INSTANTIATE_TEST_SUITE_P(Console, TypedAtAWindowsConsole,
                         testing::ValuesIn(becomeTheBytesOfAScriptCases), CaseName());

struct CutCase {
  const char* name;
  std::string text;
  // Counted in bytes, not characters: "a\xe2\x82" gives 1, as the two bytes of the unfinished sign
  // wait.
  std::size_t complete;
};

const CutCase holdBackAnUnfinishedCharacterCases[] = {
    {"nothing", "", 0},
    {"ASCII", "ab", 2},
    {"a whole two-byte character", "a\xc3\xa9", 3},
    {"the lead of a two-byte character", "a\xc3", 1},
    {"two of three bytes", "a\xe2\x82", 1},
    {"a whole three-byte character", "a\xe2\x82\xac", 4},
    {"three of four bytes", "\xf0\x9f\x98", 0},
    {"a whole four-byte character", "\xf0\x9f\x98\x80", 4},
    {"a line end after a character", "\xc3\xa9\n", 3},
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

class WrittenToAWindowsConsole : public testing::TestWithParam<CutCase> {};

TEST_P(WrittenToAWindowsConsole, HoldBackAnUnfinishedCharacter) {
  EXPECT_EQ(completeUtf8(GetParam().text), GetParam().complete);
}

INSTANTIATE_TEST_SUITE_P(Console, WrittenToAWindowsConsole,
                         testing::ValuesIn(holdBackAnUnfinishedCharacterCases), CaseName());

}  // namespace
