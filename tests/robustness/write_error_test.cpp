#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cases.h"
#include "console.h"
#include "dialogue.h"
#include "process.h"
#include "scripted_console.h"
#include "shell.h"
#include "texts.h"

// Standard output that fills up in the middle of a feature: the program
// must stop at the write that failed, say so and end with status 1.

namespace {

// A session well into one feature: `prefix` plays up to a read deep inside
// it, `rest` would play on.
struct DeepSession {
  const char* name;
  std::string prefix;
  std::string rest;
  std::deque<int> draws;
};

const DeepSession deepSessions[] = {
    // Three screens, then the start point of a destination.
    {"BasicCalculations", "1\n1\n0 0 3 4\n2\n0 0 -1 -1\n3\n45 60\n4\n90 10 0\n", "0\n5\n6\n", {}},
    // A table of 200 rows, then the step of a second table.
    {"ArtilleryTable", "2\n45 60 200 2 10\n2\n80 100 5 1\n", "5\n6\n", {}},
    // Two misses on Hard, then the velocity of a shot on Medium.
    {"TargetPractice",
     "3\n3\n90 45 100\ny\n90 45 120\nn\n2\n90 45\n",
     "121\n4\n6\n",
     {2500, 1000, 2500, 1000}},
    // Radar, barrel turned and raised, a flash, radar, the alien let go;
    // then the velocity of a marshmallow at the next alien.
    {"AlienDefence", "4\n1\n2\n3 1 20\n4 10\n1 1 100\n2\n5\n1 2\n", "50\n6\n4\n6\n", {1234, 4321}},
    // A ghost killed, a falling tree, then the velocity of a shot at a
    // werewolf.
    {"MonsterAdventure",
     "5\n6\n1\n0 45 10\nx\n2\n0 45\n",
     "10\n0 45 10\n",
     {2, 0, 0, 10, 0, 0, 4, 0, 0, 0, 0, 0}},
};

void PrintTo(const DeepSession& session, std::ostream* out) { *out << session.name; }

class FullOutputDeepIn : public testing::TestWithParam<DeepSession> {};

// The device fills up on the last character of the prompt of the deep read:
// the program writes nothing more, reads nothing more and ends with 1.
TEST_P(FullOutputDeepIn, StopsAtTheFailedWrite) {
  const DeepSession& session = GetParam();
  std::string upToRead;
  {
    KnownDraws known(session.draws);
    upToRead = runWholeProgram(session.prefix, known).output;
  }
  ASSERT_GE(upToRead.size(), 2u);
  // Room for all but the end of input's line end and the prompt's last
  // character.
  std::size_t room = upToRead.size() - 2;

  KnownDraws known(session.draws);
  const std::string input = session.prefix + session.rest;
  ScriptedConsole streams(input, room);
  Session played = streams.session(known);
  int status = runProgram(played);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(streams.output(), upToRead.substr(0, room));
  EXPECT_EQ(streams.unread(), session.rest);
  EXPECT_TRUE(streams.errors().starts_with("skyquell: write error: ")) << streams.errors();
}

INSTANTIATE_TEST_SUITE_P(EveryFeature, FullOutputDeepIn, testing::ValuesIn(deepSessions),
                         CaseName());

// A session of the built program that goes deep into a feature whatever
// the generator draws, and then rejects `answer` at one read again and
// again, printing `unit` each time, far past the file size limit.
struct LimitedSession {
  const char* name;
  std::string prefix;
  std::string answer;
  std::string unit;
  std::vector<std::string> arguments = {};
};

const LimitedSession limitedSessions[] = {
    // Three screens, then the y coordinate of a destination's start point.
    {.name = "BasicCalculations",
     .prefix = "1\n1\n0 0 3 4\n2\n0 0 -1 -1\n3\n45 60\n4\n90 10 0\n",
     .answer = "x\n",
     .unit = texts::number},
    // A table of 200 rows, then the step of a second table.
    {.name = "ArtilleryTable",
     .prefix = "2\n45 60 200 2 10\n2\n80 100 5 1\n",
     .answer = "0\n",
     .unit = texts::positiveEntry},
    // Two shots on Easy that land outside the field, so they miss wherever
    // the target is; then the velocity of a shot on Medium.
    {.name = "TargetPractice",
     .prefix = "3\n1\n270 45 100\ny\n270 45 100\nn\n2\n270 45\n",
     .answer = "0\n",
     .unit = texts::velocity},
    // Radar, barrel turned and raised, a flash, radar, the alien let go;
    // then the velocity of a marshmallow at the next alien.
    {.name = "AlienDefence",
     .prefix = "4\n1\n2\n3 1 20\n4 10\n1 1 100\n2\n5\n1 2\n",
     .answer = "0\n",
     .unit = alien_defence::velocityComplaint + alien_defence::velocityQuestion},
    // Under this seed the first creature is a werewolf at (107, 99): a shot
    // a few feet out misses it, then the velocity of the next shot.
    {.name = "MonsterAdventure",
     .prefix = "5\n6\n2\n0 45 10\n0 45\n",
     .answer = "0\n",
     .unit = texts::velocity,
     .arguments = {"--seed", "2026"}},
};

void PrintTo(const LimitedSession& session, std::ostream* out) { *out << session.name; }

std::string fileContents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

class FileSizeLimitDeepIn : public testing::TestWithParam<LimitedSession> {};

// The built program with its output in a file that may not grow past a
// limit: the write that meets the limit, in the middle of the feature's
// complaints, ends the program with the reason and status 1.
TEST_P(FileSizeLimitDeepIn, EndsWithTheWriteErrorAndStatusOne) {
  const LimitedSession& session = GetParam();
  constexpr long limit = 64L * 1024;
  const std::string path = testing::TempDir() + "skyquell_limited_" + session.name + ".out";
  const int rejections = static_cast<int>(2 * limit / static_cast<long>(session.unit.size()));
  ProcessResult run = runBuiltProgram(session.prefix + times(rejections, session.answer),
                                      path.c_str(), session.arguments, limit);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "skyquell: write error: File too large\n");
  std::string written = fileContents(path);
  (void)std::remove(path.c_str());
  ASSERT_EQ(written.size(), static_cast<std::size_t>(limit));
  // It stopped inside the run of complaints, not before and not after.
  std::string tail = written.substr(written.size() - 2 * session.unit.size());
  EXPECT_NE(times(4, session.unit).find(tail), std::string::npos) << tail;
}

INSTANTIATE_TEST_SUITE_P(EveryFeature, FileSizeLimitDeepIn, testing::ValuesIn(limitedSessions),
                         CaseName());

}  // namespace

namespace {

class FullOutputAnywhere : public testing::TestWithParam<DeepSession> {};

// The device fills up after each character of a whole session in turn:
// every position stops there, with the write error and status 1, and with
// room for all of it the session runs to its end.
TEST_P(FullOutputAnywhere, StopsAtEveryFailedWrite) {
  const DeepSession& session = GetParam();
  const std::string input = session.prefix + session.rest;
  std::string whole;
  {
    KnownDraws known(session.draws);
    whole = runWholeProgram(input, known).output;
  }
  for (std::size_t room = 0; room <= whole.size(); ++room) {
    KnownDraws known(session.draws);
    ScriptedConsole streams(input, room);
    Session played = streams.session(known);
    int status = runProgram(played);
    bool failed = room < whole.size();
    ASSERT_EQ(status, failed ? 1 : 0) << "room " << room;
    ASSERT_EQ(streams.output(), whole.substr(0, room)) << "room " << room;
    ASSERT_EQ(streams.errors().starts_with("skyquell: write error: "), failed) << "room " << room;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFeature, FullOutputAnywhere, testing::ValuesIn(deepSessions),
                         CaseName());

}  // namespace
