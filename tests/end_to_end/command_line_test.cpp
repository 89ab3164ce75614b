/*
 * Runs the built program with different argument lists and compares what it prints, what it
 * reports as errors and its exit status with expected values. A table of cases drives one
 * parameterized test, whose input quits at the main menu so that a session that does start also
 * ends. The remaining tests send help to a device that takes no data, and play the same typed
 * shots under several seeds to see which runs agree.
 */
#include <gtest/gtest.h>

#include "cases.h"

#include <string>
#include <vector>

#include "process.h"
#include "texts.h"

// The command line of the built program: what each argument list prints,
// where, and with what status; and that a seed replays a game.

namespace {

const std::string quitSession = texts::title + texts::mainMenu + texts::farewell;
const std::string tryHelp = "Try 'skyquell --help' for more information.\n";

// Both texts are compared whole, so a stray extra line on either stream fails the case.
struct OptionCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string output;
  std::string errors;
  int status;
};

// Builds the two lines expected for a refused argument: the named problem, then the hint in
// tryHelp.
std::string badUsage(const std::string& problem) { return "skyquell: " + problem + "\n" + tryHelp; }

const std::string& usage = texts::help;

// Initialized after quitSession and tryHelp, which it uses, because they are defined above it in
// this file. The seeds cover both ends of 32 bits: 4294967295 starts a session, 4294967296 is
// refused with status 2.
const OptionCase eachArgumentListPrintsItsTextAndStatusCases[] = {
    {"no arguments", {}, quitSession, "", 0},
    {"help", {"--help"}, usage, "", 0},
    {"short help", {"-h"}, usage, "", 0},
    {"help before a bad option", {"--help", "--foo"}, usage, "", 0},
    {"version", {"--version"}, texts::version, "", 0},
    {"version before a seed", {"--version", "--seed", "1"}, texts::version, "", 0},
    {"seed", {"--seed", "42"}, quitSession, "", 0},
    {"seed with =", {"--seed=42"}, quitSession, "", 0},
    {"lowest seed", {"--seed", "0"}, quitSession, "", 0},
    {"highest seed", {"--seed=4294967295"}, quitSession, "", 0},
    {"seed with leading zeros", {"--seed", "007"}, quitSession, "", 0},
    {"seed without value", {"--seed"}, "", badUsage("option '--seed' requires an argument"), 2},
    {"seed not a number", {"--seed", "abc"}, "", badUsage("invalid seed 'abc'"), 2},
    {"negative seed", {"--seed", "-1"}, "", badUsage("invalid seed '-1'"), 2},
    {"seed with sign", {"--seed=+5"}, "", badUsage("invalid seed '+5'"), 2},
    {"seed past 32 bits", {"--seed", "4294967296"}, "", badUsage("invalid seed '4294967296'"), 2},
    {"empty seed", {"--seed", ""}, "", badUsage("invalid seed ''"), 2},
    {"empty seed with =", {"--seed="}, "", badUsage("invalid seed ''"), 2},
    {"seed with trailing text", {"--seed", "12x"}, "", badUsage("invalid seed '12x'"), 2},
    {"unknown long option", {"--foo"}, "", badUsage("unrecognized option '--foo'"), 2},
    {"unknown short option", {"-x"}, "", badUsage("invalid option -- 'x'"), 2},
    {"value for version",
     {"--version=1"},
     "",
     badUsage("option '--version' doesn't allow an argument"),
     2},
    {"extra operand", {"play"}, "", badUsage("extra operand 'play'"), 2},
    {"operand after --", {"--", "--seed"}, "", badUsage("extra operand '--seed'"), 2},
    {"operand after a seed", {"--seed", "1", "2"}, "", badUsage("extra operand '2'"), 2},
};

// Lets GoogleTest show a failing case by its name instead of dumping its bytes.
void PrintTo(const OptionCase& c, std::ostream* out) { *out << c.name; }

class EachArgumentListPrintsItsTextAndStatus : public testing::TestWithParam<OptionCase> {};

TEST_P(EachArgumentListPrintsItsTextAndStatus, Prints) {
  const OptionCase& test = GetParam();
  // The same "6" is supplied to cases that only print help or report an error, so one body serves
  // the whole table.
  ProcessResult run = runBuiltProgram("6\n", nullptr, test.arguments);
  EXPECT_EQ(run.output, test.output);
  EXPECT_EQ(run.errors, test.errors);
  EXPECT_EQ(run.status, test.status);
}

INSTANTIATE_TEST_SUITE_P(CommandLine, EachArgumentListPrintsItsTextAndStatus,
                         testing::ValuesIn(eachArgumentListPrintsItsTextAndStatusCases),
                         CaseName());

// Every write to /dev/full fails with ENOSPC. Status 1 sets this failure apart from the 2 of a bad
// argument.
TEST(CommandLine, AHelpThatCannotBeWrittenIsAWriteError) {
  ProcessResult run = runBuiltProgram("", "/dev/full", {"--help"});
  EXPECT_EQ(run.errors, "skyquell: write error: No space left on device\n");
  EXPECT_EQ(run.status, 1);
}

// Three targets of Target Practice, each shot at once and left.
const std::string threeTargets = "3\n1\n90 45 100 n\n1\n90 45 100 n\n1\n90 45 100 n\n4\n6\n";

// The seed is spelled both ways, as two arguments and with "=", so the match also shows that both
// forms give the same game. Seed 2027 guards against a seed that is accepted but ignored.
TEST(Seed, TheSameSeedAndInputPrintTheSameBytes) {
  ProcessResult first = runBuiltProgram(threeTargets, nullptr, {"--seed", "2026"});
  ProcessResult second = runBuiltProgram(threeTargets, nullptr, {"--seed=2026"});
  ProcessResult other = runBuiltProgram(threeTargets, nullptr, {"--seed", "2027"});
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.output, second.output);
  EXPECT_NE(first.output, other.output);
}

TEST(Seed, ReachesTheGames) {
  // std::mt19937 seeded with 42 yields 1608637542 and 3421126067 first;
  // shifted right by one and taken modulo 5001, 2940 and 989.
  ProcessResult run = runBuiltProgram(threeTargets, nullptr, {"--seed", "42"});
  // The menu is part of the searched text, which ties the coordinates to the target shown right
  // after it.
  EXPECT_NE(run.output.find("Target Practice\n\nPlease select a difficulty:\n(1) Easy\n(2) Medium\n"
                            "(3) Hard\n(4) Exit Game\nThe target is located at (2940, 989).\n"),
            std::string::npos)
      << run.output;
}

}  // namespace
