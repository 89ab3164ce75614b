#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "ballistics.h"
#include "process.h"

namespace {

// A long table through the built program: every row arrives, in order and
// whole, between the header and the two ends of line that close the table.
TEST(ArtilleryTableProgram, StreamsALongTableInOrder) {
  constexpr int rows = 100000;
  ProcessResult run = runBuiltProgram("2\n45\n990\n" + std::to_string(rows) + "\n2\n0.125\n6\n");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");

  std::string expected =
      " Velocity        Distance\n  (MPH)           (Feet)\n=========================\n";
  double velocity = 990;
  char row[128];
  for (int i = 0; i < rows; ++i) {
    (void)std::snprintf(row, sizeof row, "%7.3f        %10.3f\n", velocity,
                        projectileRange(45, velocity));
    expected += row;
    velocity += 0.125;
  }
  expected += "\n\nPlease choose one of the following options: \n";

  auto table = run.output.find(" Velocity ");
  ASSERT_NE(table, std::string::npos);
  std::string printed = run.output.substr(table, expected.size());
  auto [mismatch, unused] = std::mismatch(printed.begin(), printed.end(), expected.begin());
  auto at = static_cast<std::size_t>(mismatch - printed.begin());
  EXPECT_EQ(at, expected.size()) << "printed: " << printed.substr(at, 60)
                                 << "\nexpected: " << expected.substr(at, 60);
}

}  // namespace
