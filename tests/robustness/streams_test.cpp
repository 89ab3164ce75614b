#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "process.h"
#include "texts.h"

#ifndef SKYQUELL_PATH
#error "SKYQUELL_PATH must name the built program"
#endif

// The built program on every kind of standard input and output a script or
// a terminal gives it: the end of input, read errors, descriptors that are
// not ready, and a reader that goes away.

namespace {

const std::string titleAndMenu = texts::title + texts::mainMenu;
const std::string& farewell = texts::farewell;

struct Finished {
  std::string output;
  std::string errors;
  int status = -1;
};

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

// Starts the program with `output` as its standard output and `arguments`
// after its name; `input` is its standard input, or else `makeInput` makes
// one in the child; standard error comes back through a pipe whose read end
// is put in `errors`.
pid_t start(int input, int output, int& errors, const std::function<void()>& makeInput = {},
            const std::vector<std::string>& arguments = {}) {
  int errorPipe[2];
  EXPECT_EQ(pipe(errorPipe), 0);
  std::vector<char*> argv{const_cast<char*>("skyquell")};
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(input, 0);
    dup2(output, 1);
    dup2(errorPipe[1], 2);
    for (int fd = 3; fd < 256; ++fd) {
      close(fd);
    }
    if (makeInput) {
      makeInput();
    }
    (void)signal(SIGPIPE, SIG_DFL);
    execv(SKYQUELL_PATH, argv.data());
    _exit(127);
  }
  close(errorPipe[1]);
  errors = errorPipe[0];
  return pid;
}

// Runs the program, collecting its output through a pipe.
Finished runOn(int input, const std::function<void()>& makeInput = {}) {
  int outputPipe[2];
  EXPECT_EQ(pipe(outputPipe), 0);
  int errors = -1;
  pid_t pid = start(input, outputPipe[1], errors, makeInput);
  close(outputPipe[1]);
  Finished finished;
  finished.output = drainAll(outputPipe[0]);
  finished.errors = drainAll(errors);
  close(outputPipe[0]);
  close(errors);
  finished.status = waitForExit(pid);
  return finished;
}

void becomeStandardInput(int fd) {
  dup2(fd, 0);
  close(fd);
}

// Reads a terminal from outside its foreground, with SIGTTIN ignored: the
// terminal refuses with EIO. This child leads a session on a new terminal
// and waits while the program runs in a process group of its own there.
void readTerminalFromBackground() {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || setsid() < 0) {
    _exit(126);
  }
  int terminal = open(ptsname(master), O_RDWR);  // becomes the controlling terminal
  pid_t program = fork();
  if (program != 0) {
    _exit(program < 0 ? 126 : waitForExit(program));
  }
  close(master);
  setpgid(0, 0);
  (void)signal(SIGTTIN, SIG_IGN);
  becomeStandardInput(terminal);
}

void setNonBlocking(int fd) { ASSERT_EQ(fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK), 0); }

struct BrokenInput {
  const char* name;
  std::function<void()> makeInput;  // run in the child, before the program starts
  const char* reason;
};

TEST(Streams, AReadErrorIsReportedWithStatusOne) {
  const BrokenInput cases[] = {
      {"closed standard input", [] { close(0); }, "Bad file descriptor"},
      {"a directory", [] { becomeStandardInput(open("/", O_RDONLY | O_DIRECTORY)); },
       "Is a directory"},
      {"a terminal read from the background", readTerminalFromBackground, "Input/output error"},
  };
  for (const BrokenInput& c : cases) {
    SCOPED_TRACE(c.name);
    Finished finished = runOn(0, c.makeInput);
    EXPECT_EQ(finished.output, titleAndMenu + "\n");
    EXPECT_EQ(finished.errors, std::string("skyquell: read error: ") + c.reason + "\n");
    EXPECT_EQ(finished.status, 1);
  }
}

TEST(Streams, AClosedOutputIsAWriteError) {
  int input = open("/dev/null", O_RDONLY);
  int errors = -1;
  pid_t pid = start(input, 1, errors, [] { close(1); });
  close(input);
  EXPECT_EQ(drainAll(errors), "skyquell: write error: Bad file descriptor\n");
  close(errors);
  EXPECT_EQ(waitForExit(pid), 1);
}

TEST(Streams, TheEndOfInputStaysStatusZero) {
  int input = open("/dev/null", O_RDONLY);
  Finished finished = runOn(input);
  close(input);
  EXPECT_EQ(finished.output, titleAndMenu + "\n");
  EXPECT_EQ(finished.errors, "");
  EXPECT_EQ(finished.status, 0);
}

// A non-blocking input whose writer is slow: the program waits for it, and
// when the writer closes, that is the end of input like any other, whether
// the script quits first or not.
TEST(Streams, ANonBlockingInputIsWaitedFor) {
  struct SlowScript {
    const char* name;
    std::vector<const char*> parts;  // written 100 ms apart, then the pipe is closed
    std::string ending;              // what the output ends with
  };
  const SlowScript cases[] = {
      {"quits", {"0", "\n", "6\n"}, farewell},
      {"ends at the menu", {"0", "\n"}, texts::mainComplaint + texts::mainMenu + "\n"},
      {"ends inside a submenu", {"1\n"}, "(5) Exit Menu\n\n"},
      {"ends without a line end", {"1"}, "(5) Exit Menu\n\n"},
  };
  for (const SlowScript& c : cases) {
    SCOPED_TRACE(c.name);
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
    Finished finished = runOn(inputPipe[0]);
    writer.join();
    close(inputPipe[0]);
    EXPECT_EQ(finished.errors, "");
    EXPECT_EQ(finished.status, 0);
    EXPECT_TRUE(finished.output.ends_with(c.ending)) << finished.output;
  }
}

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
TEST(Streams, WhatIsPrintedBeforeTheDialogueWaitsForAFullNonBlockingPipe) {
  struct Text {
    const char* option;
    bool onStandardError;  // else on standard output
    std::string begins;
    int status;
  };
  const Text cases[] = {
      {"--help", false, "Usage: skyquell", 0},
      {"--version", false, "skyquell " SKYQUELL_VERSION "\n", 0},
      {"--foo", true, "skyquell: unrecognized option '--foo'\nTry 'skyquell --help'", 2},
  };
  for (const Text& c : cases) {
    SCOPED_TRACE(c.option);
    int fullPipe[2];
    ASSERT_EQ(pipe(fullPipe), 0);
    std::size_t filled = fillUp(fullPipe[1]);
    int input = open("/dev/null", O_RDONLY);
    int errors = -1;
    // Standard output is the full pipe; standard error too where the text
    // goes there.
    pid_t pid = start(input, fullPipe[1], errors,
                      c.onStandardError ? [] { dup2(1, 2); } : std::function<void()>{}, {c.option});
    close(fullPipe[1]);
    close(input);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::string written = drainAll(fullPipe[0]);
    close(fullPipe[0]);
    EXPECT_EQ(drainAll(errors), "");
    close(errors);
    EXPECT_EQ(waitForExit(pid), c.status);
    EXPECT_EQ(written.substr(filled, c.begins.size()), c.begins);
  }
}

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
  int errors = -1;
  pid_t pid = start(input, outputPipe[1], errors);
  close(outputPipe[1]);
  close(input);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::string output = drainAll(outputPipe[0]);
  close(outputPipe[0]);
  std::string errorText = drainAll(errors);
  close(errors);
  EXPECT_EQ(waitForExit(pid), 0);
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
  int errors = -1;
  pid_t pid = start(inputPipe[0], outputPipe[1], errors);
  close(inputPipe[0]);
  close(outputPipe[1]);
  close(outputPipe[0]);
  // The parent must outlive the broken pipe on its own side.
  (void)signal(SIGPIPE, SIG_IGN);
  EXPECT_EQ(write(inputPipe[1], "0\n", 2), 2);
  close(inputPipe[1]);
  EXPECT_EQ(drainAll(errors), "");
  close(errors);
  EXPECT_EQ(waitForExit(pid), 128 + SIGPIPE);
}

}  // namespace
