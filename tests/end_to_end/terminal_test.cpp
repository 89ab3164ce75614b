#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "process.h"

// The built program in a real pseudo-terminal, as a player at a console
// meets it: the terminal echoes what is typed, turns each newline into
// CR LF, and reads Ctrl-D at the start of a line as the end of input.

namespace {

// Reads from the terminal until `marker` has come (with an empty marker,
// until the program has gone); gives up after a few seconds of silence.
std::string readUntil(int terminal, std::string_view marker) {
  std::string seen;
  while (marker.empty() || seen.find(marker) == std::string::npos) {
    pollfd fd{terminal, POLLIN, 0};
    if (poll(&fd, 1, 2000) <= 0) {
      ADD_FAILURE() << "the terminal fell silent before \"" << marker << "\"; it showed:\n" << seen;
      break;
    }
    char buffer[4096];
    ssize_t got = read(terminal, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // EIO: the program has closed the terminal
    seen.append(buffer, static_cast<std::size_t>(got));
  }
  return seen;
}

void type(int terminal, std::string_view keys) {
  ASSERT_EQ(write(terminal, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
}

TEST(Terminal, TakesATypedAnswerAndEndsAtCtrlDWithOneNewline) {
  Child child = startProgram({.onTerminal = true});
  int terminal = child.terminal;
  EXPECT_EQ(readUntil(terminal, "(6) Quit the program\r\n"),
            "Skyquell, Gloamstalk, and Calculations\r\n\r\n"
            "This program provides a list of games that can be played.\r\n\r\n"
            "Please choose one of the following options: \r\n(1) Basic Calculations\r\n"
            "(2) Artillery Table\r\n(3) TargetPractice\r\n(4) Skyquell\r\n(5) Gloamstalk\r\n"
            "(6) Quit the program\r\n");
  type(terminal, "1\n");
  std::string answered = readUntil(terminal, "(5) Exit Menu\r\n");
  EXPECT_EQ(answered.substr(0, 3), "1\r\n");  // the echo of the answer
  EXPECT_NE(answered.find("(1) Compute distance between 2 points\r\n"), std::string::npos);

  type(terminal, "\x04");
  EXPECT_EQ(readUntil(terminal, ""), "\r\n");
  EXPECT_EQ(finishProgram(child), 0);
}

}  // namespace
