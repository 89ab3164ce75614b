#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "cases.h"
#include "process.h"
#include "texts.h"

// Windows alone: a program started without a standard handle reports it in
// the words it uses on Linux for a closed descriptor, and every errno value
// the Windows end gives is worded as glibc words it. (On Linux the same
// streams are the standard streams' tests, streams_test.cpp.)

namespace {

struct MissingHandle {
  const char* name;
  Launch::Input input;
  Launch::Output output;
  std::string errors;
};

const MissingHandle missingHandles[] = {
    {"no standard input", Launch::Input::closed, Launch::Output::pipe,
     "skyquell: read error: Bad file descriptor\n"},
    {"no standard output", Launch::Input::pipe, Launch::Output::closed,
     "skyquell: write error: Bad file descriptor\n"},
};

void PrintTo(const MissingHandle& c, std::ostream* out) { *out << c.name; }

class AMissingHandle : public testing::TestWithParam<MissingHandle> {};

TEST_P(AMissingHandle, IsReportedAsOnLinux) {
  const MissingHandle& c = GetParam();
  ProcessResult run = runBuiltProgram({.input = c.input, .output = c.output}, "6\n");
  EXPECT_EQ(run.errors, c.errors);
  EXPECT_EQ(run.status, 1);
  if (c.output == Launch::Output::pipe) {
    EXPECT_EQ(run.output, texts::title + texts::mainMenu + "\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, AMissingHandle, testing::ValuesIn(missingHandles), CaseName());

struct Wording {
  const char* name;
  int error;
  const char* words;
};

// Each errno value console_ends_windows.cpp gives, and glibc's words.
const Wording wordings[] = {
    {"a reader gone", EPIPE, "Broken pipe"},
    {"no handle", EBADF, "Bad file descriptor"},
    {"a full disk", ENOSPC, "No space left on device"},
    {"a file too large", EFBIG, "File too large"},
    {"no access", EACCES, "Permission denied"},
    {"any other failure", EIO, "Input/output error"},
};

void PrintTo(const Wording& c, std::ostream* out) { *out << c.name; }

class AnErrorOfTheWindowsEnd : public testing::TestWithParam<Wording> {};

TEST_P(AnErrorOfTheWindowsEnd, IsWordedAsOnLinux) {
  EXPECT_STREQ(std::strerror(GetParam().error), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Windows, AnErrorOfTheWindowsEnd, testing::ValuesIn(wordings), CaseName());

}  // namespace
