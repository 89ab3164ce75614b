#include <gtest/gtest.h>

#include <string>

#include "dialogue.h"
#include "process.h"

namespace {

// 400 KB of rejected coordinates: far more than a pipe holds in either
// direction, so the input must be fed while the output is drained.
TEST(ProcessRunner, FeedsALongInputWhileItDrainsTheOutput) {
  const std::string input = "1\n1\n" + times(200000, "x\n") + "0 0 3 4\n5\n6\n";
  ASSERT_GT(input.size(), 400000U);
  ProcessResult run = runBuiltProgram(input);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
  ProgramRun inProcess = runWholeProgram(input);
  ASSERT_EQ(run.output.size(), inProcess.output.size());
  EXPECT_TRUE(run.output == inProcess.output) << "the same size but other bytes";
  // The answer after all the rejections was read, and the session ended.
  EXPECT_NE(run.output.find("The distance between the two points is 5 feet."), std::string::npos);
  EXPECT_TRUE(run.output.ends_with("You have chosen to quit.  Goodbye\n\n"));
}

}  // namespace
