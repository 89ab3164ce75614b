#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "process.h"

namespace {

// glibc picks its own sine by the processor's features, and the tunables
// make it take the paths of other processors. The model's functions are
// the program's own, so the rows are the same bytes on every one of them,
// at velocities where the range's every bit is printed.
TEST(ArtilleryTableProgram, PrintsTheSameRowsOnEveryProcessorPath) {
  const std::string tables[] = {
      "2\n86.67\n1e12\n1\n1\n1\n6\n",
      "2\n1\n1e12\n3000\n1\n0.0297\n6\n",
      "2\n45\n1e9\n3000\n2\n12345.678\n6\n",
  };
  const char* paths[] = {"glibc.cpu.hwcaps=-FMA", "glibc.cpu.hwcaps=-FMA,-AVX2",
                         "glibc.cpu.hwcaps=-AVX,-AVX2,-FMA,-FMA4"};
  for (const std::string& table : tables) {
    ProcessResult plain = runBuiltProgram(table);
    ASSERT_EQ(plain.status, 0);
    for (const char* path : paths) {
      ASSERT_EQ(setenv("GLIBC_TUNABLES", path, 1), 0);
      ProcessResult other = runBuiltProgram(table);
      ASSERT_EQ(unsetenv("GLIBC_TUNABLES"), 0);
      EXPECT_EQ(other.status, 0);
      EXPECT_TRUE(other.output == plain.output) << path << " changes the table of\n" << table;
    }
  }
  // The row that glibc printed as ...397910528.000 without FMA.
  EXPECT_NE(runBuiltProgram(tables[0]).output.find(" 86.670        7754743718915398959104.000\n"),
            std::string::npos);
}

}  // namespace
