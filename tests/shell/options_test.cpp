#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cases.h"
#include "scripted_console.h"
#include "shell.h"

// The seed that parseOptions hands on, and the rules of GNU's getopt_long
// that the program's own reading of the command line keeps: shortened
// names, grouped letters, operands among the options. What the usual
// argument lists print is the table over the built program (end_to_end).

namespace {

struct SeedCase {
  std::vector<std::string> arguments;
  std::uint32_t seed;
};

int parse(ScriptedConsole& console, std::vector<std::string> arguments, std::uint32_t& seed) {
  std::vector<char*> argv{const_cast<char*>("skyquell")};
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  return parseOptions(console.console(), static_cast<int>(argv.size()) - 1, argv.data(), seed);
}

int parse(std::vector<std::string> arguments, std::uint32_t& seed) {
  ScriptedConsole console("");
  return parse(console, std::move(arguments), seed);
}

const SeedCase handOnTheSeedGivenOrLeaveTheDefaultCases[] = {
    {{}, 12345},
    {{"--seed", "0"}, 0},
    {{"--seed=4294967295"}, 4294967295U},
    {{"--seed", "007"}, 7},
    {{"--seed", "1", "--seed", "2"}, 2},
    {{"--se", "9"}, 9},
    {{"--s=10"}, 10},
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

// What an argument list makes the reading do, as GNU's getopt_long does
// with the program's three options: "help", "version" or the first line
// of its complaint ("" for the dialogue), and the status.
struct RuleCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string outcome;
  int status;
  bool posixOrder = false;  // POSIXLY_CORRECT set
};

const RuleCase followGetoptLongsRulesCases[] = {
    {"help shortened", {"--he"}, "help", 0},
    {"help shortened to one letter", {"--h"}, "help", 0},
    {"version shortened", {"--vers"}, "version", 0},
    {"shortened name with a value", {"--v=1"}, "option '--version' doesn't allow an argument", 2},
    {"seed shortened without value", {"--se"}, "option '--seed' requires an argument", 2},
    {"longer than a name", {"--helpx"}, "unrecognized option '--helpx'", 2},
    {"unknown option with a value", {"--foo=bar"}, "unrecognized option '--foo=bar'", 2},
    {"no name before =", {"--=1"}, "unrecognized option '--=1'", 2},
    {"grouped letters from h", {"-hx"}, "help", 0},
    {"grouped letters from another", {"-xh"}, "invalid option -- 'x'", 2},
    {"seed takes a word like an option", {"--seed", "--help"}, "invalid seed '--help'", 2},
    {"seed takes --", {"--seed", "--"}, "invalid seed '--'", 2},
    {"a lone dash is an operand", {"-"}, "extra operand '-'", 2},
    {"an empty word is an operand", {""}, "extra operand ''", 2},
    {"options after an operand", {"play", "--help"}, "help", 0},
    {"a bad option after an operand", {"play", "--foo"}, "unrecognized option '--foo'", 2},
    {"the first of the operands", {"one", "--seed", "1", "two"}, "extra operand 'one'", 2},
    {"an operand before --", {"one", "--", "two"}, "extra operand 'one'", 2},
    {"help after -- is an operand", {"--", "--help"}, "extra operand '--help'", 2},
    {"in order, an operand stops the reading", {"play", "--help"}, "extra operand 'play'", 2, true},
    {"in order, options before the operand",
     {"--foo", "play"},
     "unrecognized option '--foo'",
     2,
     true},
    {"in order, no operand", {"--seed", "3"}, "", startDialogue, true},
};

void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

void setOrder(bool posixOrder) {
#ifdef _WIN32
  _putenv_s("POSIXLY_CORRECT", posixOrder ? "1" : "");
#else
  if (posixOrder) {
    setenv("POSIXLY_CORRECT", "1", 1);
  } else {
    unsetenv("POSIXLY_CORRECT");
  }
#endif
}

class FollowGetoptLongsRules : public testing::TestWithParam<RuleCase> {};

TEST_P(FollowGetoptLongsRules, Parse) {
  const RuleCase& test = GetParam();
  setOrder(test.posixOrder);
  ScriptedConsole console("");
  std::uint32_t seed = 0;
  int status = parse(console, test.arguments, seed);
  setOrder(false);
  std::string outcome = console.errors().substr(0, console.errors().find('\n'));
  if (outcome.starts_with("skyquell: ")) {
    outcome.erase(0, std::string_view("skyquell: ").size());
  }
  if (console.output().starts_with("Usage: ")) {
    outcome = "help";
  } else if (console.output().starts_with("skyquell ")) {
    outcome = "version";
  }
  EXPECT_EQ(outcome, test.outcome);
  EXPECT_EQ(status, test.status);
  if (!test.outcome.empty() && test.status == 2) {
    EXPECT_EQ(console.errors(),
              "skyquell: " + test.outcome + "\nTry 'skyquell --help' for more information.\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Options, FollowGetoptLongsRules,
                         testing::ValuesIn(followGetoptLongsRulesCases), CaseName());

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
