/*
 * Points the program's output at a full device and expects the same error and status whatever the
 * input.
 */
#include <gtest/gtest.h>

#include "process.h"

namespace {

TEST(WriteError, AFullDeviceEndsTheProgramWithStatusOne) {
  for (const char* input : {"", "6\n", "0\n0\n6\n"}) {
    ProcessResult run = runBuiltProgram(input, "/dev/full");
    EXPECT_EQ(run.status, 1) << '"' << input << '"';
    EXPECT_EQ(run.errors, "skyquell: write error: No space left on device\n");
  }
}

}  // namespace
