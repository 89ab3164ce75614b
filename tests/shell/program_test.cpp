/*
 * Plays scripted sessions through the whole program and compares what it printed with the expected
 * text, both on an output that takes everything and on outputs that run out of room.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

#include "console.h"
#include "dialogue.h"
#include "scripted_console.h"
#include "shell.h"
#include "texts.h"

namespace {

const std::string& menu = texts::mainMenu;
const std::string& complaint = texts::mainComplaint;

// A hundred thousand of them, so a menu that re-asked by calling itself
// would run out of stack.
TEST(MainMenu, ShowsTheComplaintAndTheMenuAgainAfterEveryRejectedChoice) {
  ProgramRun run = runWholeProgram(times(100000, "0\n") + "6\n");
  EXPECT_EQ(run.status, 0);
  // The menu comes once more than the complaint, since the last one is answered by 6.
  const std::string expected =
      texts::title + times(100000, menu + complaint) + menu + texts::farewell;
  ASSERT_EQ(run.output.size(), expected.size());
  EXPECT_TRUE(run.output == expected) << "the same size but other bytes";
}

TEST(MainMenu, StopsAtTheFirstWriteThatFails) {
  const std::string input = "0\n0\n0\n0\n6\n";
  const std::string whole = runWholeProgram(input).output;
  // Each room must be smaller than the whole output, or no write would fail and the status would
  // be 0.
  for (std::size_t room : {0, 50, 400}) {
    ScriptedConsole console(input, room);
    Draws draws = seededDraws(1);
    Session session = console.session(draws);
    EXPECT_EQ(runProgram(session), 1) << room;
    EXPECT_EQ(console.output(), whole.substr(0, room));
    EXPECT_TRUE(console.errors().starts_with("skyquell: write error: ")) << console.errors();
  }
}

}  // namespace
