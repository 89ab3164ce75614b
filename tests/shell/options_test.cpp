#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cases.h"
#include "scripted_console.h"
#include "shell.h"

// The seed that parseOptions hands on; what it prints and returns for each
// argument list is the table over the built program (end_to_end).

namespace {

struct SeedCase {
  std::vector<std::string> arguments;
  std::uint32_t seed;
};

int parse(std::vector<std::string> arguments, std::uint32_t& seed) {
  std::vector<char*> argv{const_cast<char*>("skyquell")};
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  ScriptedConsole console("");
  return parseOptions(console.console(), static_cast<int>(argv.size()) - 1, argv.data(), seed);
}

const SeedCase handOnTheSeedGivenOrLeaveTheDefaultCases[] = {
    {{}, 12345},
    {{"--seed", "0"}, 0},
    {{"--seed=4294967295"}, 4294967295U},
    {{"--seed", "007"}, 7},
    {{"--seed", "1", "--seed", "2"}, 2},
};

std::string caseWords(const SeedCase& c) {
  std::string words = c.arguments.empty() ? "no arguments" : "";
  for (const std::string& argument : c.arguments) words += " " + argument;
  return words;
}

void PrintTo(const SeedCase& c, std::ostream* out) { *out << caseWords(c); }

class HandOnTheSeedGivenOrLeaveTheDefault : public testing::TestWithParam<SeedCase> {};

TEST_P(HandOnTheSeedGivenOrLeaveTheDefault, Parse) {
  const SeedCase& test = GetParam();

  // Each call parses its own arguments, as a second start in one process
  // (the web edition's) must.
  std::uint32_t seed = 12345;
  EXPECT_EQ(parse(test.arguments, seed), startDialogue);
  EXPECT_EQ(seed, test.seed) << testing::PrintToString(test.arguments);
}

INSTANTIATE_TEST_SUITE_P(Options, HandOnTheSeedGivenOrLeaveTheDefault,
                         testing::ValuesIn(handOnTheSeedGivenOrLeaveTheDefaultCases), CaseName());

TEST(Options, ACallAfterOneThatStoppedInsideAGroupOfShortOptionsParsesItsOwn) {
  // "-hh" stops at its first h with the help. The next call must begin at
  // its own first argument, not go on with the h left over from the call
  // before, whose arguments are still there to be read.
  std::string grouped = "-hh";
  char program[] = "skyquell";
  char* first[] = {program, grouped.data(), nullptr};
  ScriptedConsole console("");
  std::uint32_t seed = 12345;
  EXPECT_EQ(parseOptions(console.console(), 2, first, seed), 0);
  EXPECT_EQ(parse({"--seed", "5"}, seed), startDialogue);
  EXPECT_EQ(seed, 5U);
}

}  // namespace
