#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "cases.h"
#include "process.h"
#include "texts.h"

// The built program on every kind of standard input and output a script or
// a terminal gives it: the end of input, read errors, descriptors that are
// not ready, and a reader that goes away.

namespace {

const std::string titleAndMenu = texts::title + texts::mainMenu;
const std::string& farewell = texts::farewell;

std::string drainAll(int fd) {
  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      return text;
    }
  }
}

void setNonBlocking(int fd) { ASSERT_EQ(fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK), 0); }

// Standard input as each kind of broken input gives it.
struct BrokenInput {
  const char* name;
  Launch::Input input;
  bool directory;  // a descriptor of the root folder
  const char* reason;
};

const BrokenInput brokenInputs[] = {
    {"closed standard input", Launch::Input::closed, false, "Bad file descriptor"},
    {"a directory", Launch::Input::descriptor, true, "Is a directory"},
    {"a terminal read from the background", Launch::Input::backgroundTerminal, false,
     "Input/output error"},
};

void PrintTo(const BrokenInput& c, std::ostream* out) { *out << c.name; }

class ReadError : public testing::TestWithParam<BrokenInput> {};

TEST_P(ReadError, IsReportedWithStatusOne) {
  const BrokenInput& c = GetParam();
  Launch launch{.input = c.input};
  if (c.directory) launch.inputDescriptor = open("/", O_RDONLY | O_DIRECTORY);
  ProcessResult finished = runBuiltProgram(launch);
  if (c.directory) close(launch.inputDescriptor);
  EXPECT_EQ(finished.output, titleAndMenu + "\n");
  EXPECT_EQ(finished.errors, std::string("skyquell: read error: ") + c.reason + "\n");
  EXPECT_EQ(finished.status, 1);
}

INSTANTIATE_TEST_SUITE_P(Streams, ReadError, testing::ValuesIn(brokenInputs), CaseName());

TEST(Streams, AClosedOutputIsAWriteError) {
  int input = open("/dev/null", O_RDONLY);
  ProcessResult finished = runBuiltProgram({.input = Launch::Input::descriptor,
                                            .inputDescriptor = input,
                                            .output = Launch::Output::closed});
  close(input);
  EXPECT_EQ(finished.errors, "skyquell: write error: Bad file descriptor\n");
  EXPECT_EQ(finished.status, 1);
}

TEST(Streams, TheEndOfInputStaysStatusZero) {
  int input = open("/dev/null", O_RDONLY);
  ProcessResult finished =
      runBuiltProgram({.input = Launch::Input::descriptor, .inputDescriptor = input});
  close(input);
  EXPECT_EQ(finished.output, titleAndMenu + "\n");
  EXPECT_EQ(finished.errors, "");
  EXPECT_EQ(finished.status, 0);
}

// A non-blocking input whose writer is slow: the program waits for it, and
// when the writer closes, that is the end of input like any other, whether
// the script quits first or not.
struct SlowScript {
  const char* name;
  std::vector<const char*> parts;  // written 100 ms apart, then the pipe is closed
  std::string ending;              // what the output ends with
};

const SlowScript slowScripts[] = {
    {"quits", {"0", "\n", "6\n"}, farewell},
    {"ends at the menu", {"0", "\n"}, texts::mainComplaint + texts::mainMenu + "\n"},
    {"ends inside a submenu", {"1\n"}, "(5) Exit Menu\n\n"},
    {"ends without a line end", {"1"}, "(5) Exit Menu\n\n"},
};

void PrintTo(const SlowScript& c, std::ostream* out) { *out << c.name; }

class ANonBlockingInput : public testing::TestWithParam<SlowScript> {};

TEST_P(ANonBlockingInput, IsWaitedFor) {
  const SlowScript& c = GetParam();
  int inputPipe[2];
  ASSERT_EQ(pipe(inputPipe), 0);
  setNonBlocking(inputPipe[0]);
  std::thread writer([end = inputPipe[1], &c] {
    for (const char* part : c.parts) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      EXPECT_GT(write(end, part, std::char_traits<char>::length(part)), 0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    close(end);
  });
  ProcessResult finished =
      runBuiltProgram({.input = Launch::Input::descriptor, .inputDescriptor = inputPipe[0]});
  writer.join();
  close(inputPipe[0]);
  EXPECT_EQ(finished.errors, "");
  EXPECT_EQ(finished.status, 0);
  EXPECT_TRUE(finished.output.ends_with(c.ending)) << finished.output;
}

INSTANTIATE_TEST_SUITE_P(Streams, ANonBlockingInput, testing::ValuesIn(slowScripts), CaseName());

// Writes to a non-blocking pipe until it is full; returns how much it took.
std::size_t fillUp(int end) {
  setNonBlocking(end);
  const std::string filler(65536, 'x');
  std::size_t filled = 0;
  for (;;) {
    ssize_t wrote = write(end, filler.data(), filler.size());
    if (wrote < 0) {
      EXPECT_EQ(errno, EAGAIN);
      return filled;
    }
    filled += static_cast<std::size_t>(wrote);
  }
}

// The help, the version and a message on standard error, each into a pipe
// that is full when it is written and drained a moment later: they wait
// for room, as the dialogue does.
struct EarlyText {
  const char* name;
  const char* option;
  bool onStandardError;  // else on standard output
  std::string begins;
  int status;
};

const EarlyText earlyTexts[] = {
    {"help", "--help", false, "Usage: skyquell", 0},
    {"version", "--version", false, "skyquell " SKYQUELL_VERSION "\n", 0},
    {"bad option", "--foo", true, "skyquell: unrecognized option '--foo'\nTry 'skyquell --help'",
     2},
};

void PrintTo(const EarlyText& c, std::ostream* out) { *out << c.name; }

class WhatIsPrintedBeforeTheDialogue : public testing::TestWithParam<EarlyText> {};

TEST_P(WhatIsPrintedBeforeTheDialogue, WaitsForAFullNonBlockingPipe) {
  const EarlyText& c = GetParam();
  int fullPipe[2];
  ASSERT_EQ(pipe(fullPipe), 0);
  std::size_t filled = fillUp(fullPipe[1]);
  int input = open("/dev/null", O_RDONLY);
  // Standard output is the full pipe; standard error too where the text
  // goes there.
  Child child = startProgram({.arguments = {c.option},
                              .input = Launch::Input::descriptor,
                              .inputDescriptor = input,
                              .output = Launch::Output::descriptor,
                              .outputDescriptor = fullPipe[1],
                              .errorsToOutput = c.onStandardError});
  close(fullPipe[1]);
  close(input);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  std::string written = drainAll(fullPipe[0]);
  close(fullPipe[0]);
  EXPECT_EQ(drainAll(child.errors), "");
  EXPECT_EQ(finishProgram(child), c.status);
  EXPECT_EQ(written.substr(filled, c.begins.size()), c.begins);
}

INSTANTIATE_TEST_SUITE_P(Streams, WhatIsPrintedBeforeTheDialogue, testing::ValuesIn(earlyTexts),
                         CaseName());

// A non-blocking output whose reader is slow, with far more to write than
// a pipe holds: nothing is lost.
TEST(Streams, ANonBlockingOutputIsWaitedFor) {
  std::string rejections;
  for (int i = 0; i < 3000; ++i) {
    rejections += "0\n";
  }
  rejections += "6\n";
  char inputPath[] = "/tmp/skyquell-streams-XXXXXX";
  int input = mkstemp(inputPath);
  ASSERT_GE(input, 0);
  ASSERT_EQ(write(input, rejections.data(), rejections.size()),
            static_cast<ssize_t>(rejections.size()));
  ASSERT_EQ(lseek(input, 0, SEEK_SET), 0);
  unlink(inputPath);

  int outputPipe[2];
  ASSERT_EQ(pipe(outputPipe), 0);
  setNonBlocking(outputPipe[1]);
  Child child = startProgram({.input = Launch::Input::descriptor,
                              .inputDescriptor = input,
                              .output = Launch::Output::descriptor,
                              .outputDescriptor = outputPipe[1]});
  close(outputPipe[1]);
  close(input);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::string output = drainAll(outputPipe[0]);
  close(outputPipe[0]);
  std::string errorText = drainAll(child.errors);
  EXPECT_EQ(finishProgram(child), 0);
  EXPECT_EQ(errorText, "");
  const std::string complaint =
      "\nThat value was not from 1 to 6, please enter a value that is from 1 to 6. \n\n";
  const std::string menu = titleAndMenu.substr(titleAndMenu.find("Please choose"));
  std::string expected = titleAndMenu;
  for (int i = 0; i < 3000; ++i) {
    expected += complaint + menu;
  }
  EXPECT_EQ(output.size(), expected.size() + farewell.size());
  EXPECT_TRUE(output == expected + farewell);
}

// `skyquell | head`: the usual end of a filter whose reader has gone, by
// SIGPIPE, with no message.
TEST(Streams, AClosedReaderEndsTheProgramBySigpipe) {
  int inputPipe[2];
  int outputPipe[2];
  ASSERT_EQ(pipe(inputPipe), 0);
  ASSERT_EQ(pipe(outputPipe), 0);
  Child child = startProgram({.input = Launch::Input::descriptor,
                              .inputDescriptor = inputPipe[0],
                              .output = Launch::Output::descriptor,
                              .outputDescriptor = outputPipe[1]});
  close(inputPipe[0]);
  close(outputPipe[1]);
  close(outputPipe[0]);
  EXPECT_EQ(write(inputPipe[1], "0\n", 2), 2);
  close(inputPipe[1]);
  EXPECT_EQ(drainAll(child.errors), "");
  EXPECT_EQ(finishProgram(child), 128 + SIGPIPE);
}

}  // namespace
