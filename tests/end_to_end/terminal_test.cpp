#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cases.h"
#include "process.h"
#include "screen.h"

// The built program in a real pseudo-terminal, as a player at a console
// meets it: the terminal echoes what is typed, turns each newline into
// CR LF, and reads Ctrl-D at the start of a line as the end of input. With
// a TERM that can move the cursor the answers are edited by the line
// editor; with TERM=dumb the terminal's own line mode takes them.
//
// The program runs under the test launcher's small job-control shell, as
// under a login shell: in a process group of its own in the foreground,
// continued at once ("fg") whenever it stops.

namespace {

// "dumb" and a TERM unknown leave the answers to the terminal's own line
// mode; the editor takes them at any other (xterm in most of these tests).
constexpr const char* unknownTerm = "no-such-terminal";
constexpr unsigned short windowColumns = 80;

bool edited(std::string_view term) { return term != "dumb" && term != unknownTerm; }

// Whether the program was built with AddressSanitizer, as these tests were.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif
// Keys as a terminal sends them (xterm's, in its usual cursor mode).
const std::string left = "\x1b[D";
const std::string up = "\x1b[A";
const std::string home = "\x1b[H";
const std::string end = "\x1b[F";
const std::string del = "\x1b[3~";
const std::string backspace = "\x7f";
const std::string ctrlA = "\x01";
const std::string ctrlC = "\x03";
const std::string ctrlD = "\x04";
const std::string ctrlE = "\x05";
const std::string ctrlH = "\x08";
const std::string ctrlK = "\x0b";
const std::string ctrlL = "\x0c";
const std::string ctrlU = "\x15";
const std::string ctrlW = "\x17";
const std::string ctrlZ = "\x1a";
const std::string ctrlB = "\x02";
const std::string ctrlR = "\x12";
const std::string ctrlT = "\x14";
const std::string ctrlV = "\x16";
const std::string ctrlY = "\x19";
const std::string ctrlAt(1, '\0');
const std::string escape = "\x1b";

// How the program is started at the terminal, beyond its TERM.
struct Start {
  bool nonBlocking = false;
  const char* locale = nullptr;            // LC_ALL, when not null
  std::vector<std::string> runUnder = {};  // valgrind and its options, say
};

class Terminal {
 public:
  explicit Terminal(const char* term, const Start& start = {}) : editing_(edited(term)) {
    Child child = startProgram({.onTerminal = true,
                                .underShell = true,
                                .term = term,
                                .nonBlockingTerminal = start.nonBlocking,
                                .locale = start.locale,
                                .runUnder = start.runUnder});
    pid_ = child.pid;
    master_ = child.terminal;
    resize(24, windowColumns);
    // The terminal's modes are the slave side's: open it to watch them.
    watched_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
  }
  ~Terminal() {
    if (watched_ >= 0) close(watched_);
    close(master_);
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitForExit(pid_);
    }
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Waits for `marker` (if any) to come after what the last call saw, and
  // when the editor is on, for the editor to be reading (it draws the
  // question and sets the terminal out of its line mode first); then types
  // `keys`.
  void answer(std::string_view marker, std::string_view keys) {
    if (!marker.empty()) {
      waitFor(marker);
    }
    if (editing_) {
      waitForEditor();
    }
    type(keys);
  }

  // Waits for `marker`, as answer does, and types nothing.
  void see(std::string_view marker) { waitFor(marker); }

  // Types `keys` at once, whatever the program is doing.
  void type(std::string_view keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // Types `keys`, then waits until the terminal has shown nothing new for
  // `quiet` milliseconds: the program has done with them.
  void typeAndSettle(std::string_view keys, int quiet = 300) {
    type(keys);
    settle(quiet);
  }

  void settle(int quiet = 300) {
    while (drain(quiet) > 0) {
    }
  }

  // Gives the window a new size; the terminal tells the program at once
  // (SIGWINCH).
  void resize(unsigned short rows, unsigned short columns) {
    winsize size{rows, columns, 0, 0};
    ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
  }

  // Sends `signal` to the program (the terminal's foreground process group,
  // of which the job-control shell is no part). False where the system has
  // no such signal to send: qemu-user keeps the last real-time one for its
  // own use, so under it SIGRTMAX cannot be sent at all.
  bool signalProgram(int signal) {
    pid_t program = tcgetpgrp(master_);
    EXPECT_GT(program, 0);
    if (kill(-program, signal) == 0) {
      return true;
    }
    EXPECT_EQ(errno, EINVAL) << std::strerror(errno);
    return false;
  }

  // Reads to the end of the program; returns its exit status. The
  // terminal's modes as the program left them are kept for leftInLineMode.
  int finish() {
    for (int status = 0, quiet = 0; status_ < 0;) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = exitStatus(status);
      } else if (drain(10) != 0) {
        quiet = 0;
      } else if (++quiet == 500) {  // five seconds
        ADD_FAILURE() << "the program did not end; the terminal showed:\n" << screen_;
        kill(pid_, SIGKILL);  // the program goes with its terminal's session
      }
    }
    termios modes{};
    leftInLineMode_ =
        tcgetattr(watched_, &modes) == 0 && (modes.c_lflag & (ICANON | ECHO)) == (ICANON | ECHO);
    close(watched_);  // the terminal's end shows once no one holds it open
    watched_ = -1;
    waitFor("");
    return status_;
  }

  // True when the program left the terminal in its own line mode, echoing.
  bool leftInLineMode() const { return leftInLineMode_; }

  // Everything the terminal has shown.
  const std::string& screen() const { return screen_; }

 private:
  // Reads until `marker` has come since the last marker (with an empty
  // marker, until the program has gone); gives up after seconds of silence.
  void waitFor(std::string_view marker) {
    for (;;) {
      auto found = marker.empty() ? std::string::npos : screen_.find(marker, seen_);
      if (found != std::string::npos) {
        seen_ = found + marker.size();
        return;
      }
      int got = drain(5000);
      if (got == 0) {
        ADD_FAILURE() << "the terminal fell silent before \"" << marker << "\"; it showed:\n"
                      << screen_;
        return;
      }
      if (got < 0) {  // EIO: the program has closed the terminal
        if (!marker.empty()) ADD_FAILURE() << "the program ended before \"" << marker << "\"";
        return;
      }
    }
  }

  // Adds what the terminal shows within `milliseconds` to the screen: 1
  // when it showed something, 0 when it did not, -1 once it has closed.
  int drain(int milliseconds) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, milliseconds) <= 0) {
      return 0;
    }
    char buffer[4096];
    ssize_t got = read(master_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) return 1;
    if (got <= 0) return -1;
    screen_.append(buffer, static_cast<std::size_t>(got));
    return 1;
  }

  void waitForEditor() {
    for (int tries = 0; tries < 500; ++tries) {
      termios modes{};
      if (tcgetattr(watched_, &modes) == 0 && (modes.c_lflag & ICANON) == 0) {
        return;
      }
      usleep(10000);
    }
    ADD_FAILURE() << "the editor never took the terminal; it showed:\n" << screen_;
  }

  bool editing_;
  pid_t pid_ = -1;
  int master_ = -1;
  int watched_ = -1;
  int status_ = -1;
  bool leftInLineMode_ = false;
  std::string screen_;
  std::size_t seen_ = 0;
};

constexpr const char* mainMenuEnd = "(6) Quit the program\r\n";
constexpr const char* submenuEnd = "(5) Exit Menu\r\n";
constexpr const char* coordinate = "(ft) ";

TEST(Terminal, ShowsTheProgramAsItPrintsItAndEndsAtCtrlDWithOneNewline) {
  for (const char* term : {"xterm", "dumb"}) {
    SCOPED_TRACE(term);
    Terminal terminal(term);
    terminal.answer(mainMenuEnd, "1\r");
    terminal.answer(submenuEnd, ctrlD);
    EXPECT_EQ(terminal.finish(), 0);
    EXPECT_EQ(terminal.screen(),
              "Skyquell, Gloamstalk, and Calculations\r\n\r\n"
              "This program provides a list of games that can be played.\r\n\r\n"
              "Please choose one of the following options: \r\n(1) Basic Calculations\r\n"
              "(2) Artillery Table\r\n(3) TargetPractice\r\n(4) Skyquell\r\n(5) Gloamstalk\r\n"
              "(6) Quit the program\r\n1\r\n\r\nBasic Calculations\r\n\r\n"
              "Please choose one of the following options: \r\n"
              "(1) Compute distance between 2 points\r\n"
              "(2) Compute horizontal angle between 2 points\r\n"
              "(3) Compute horizontal distance an object travels\r\n"
              "(4) Compute a destination point\r\n(5) Exit Menu\r\n\r\n");
  }
}

// Keys typed at the coordinates of "distance between two points", one
// string at each question, and the distance the program then gives: the
// values it took.
struct Keys {
  const char* name;
  const char* term;
  std::vector<std::string> answers;
  const char* distance;
};

const Keys keysCases[] = {
    {"Left, then typing inside", "xterm", {"10" + left + "5\r", "0 0 0\r"}, "150"},
    {"Home and End", "xterm", {"0" + home + "1" + end + "5\r", "0 0 0\r"}, "105"},
    {"Ctrl-A and Ctrl-E", "xterm", {"0" + ctrlA + "2" + ctrlE + "5\r", "0 0 0\r"}, "205"},
    {"Backspace and Delete", "xterm", {"123" + backspace + left + del + "4\r", "0 0 0\r"}, "14"},
    {"Ctrl-U", "xterm", {"99" + ctrlU + "7\r", "0 0 0\r"}, "7"},
    {"Ctrl-K", "xterm", {"123" + left + left + ctrlK + "\r", "0 0 0\r"}, "1"},
    {"Ctrl-W", "xterm", {"8 99" + ctrlW + "\r", "0 0 0\r"}, "8"},
    {"Ctrl-L redraws the question", "xterm", {"12" + ctrlL + "3\r", "0 0 0\r"}, "123"},
    {"several values on one line", "xterm", {"3 4 0 0\r"}, "5"},
    {"Up recalls the last answer", "xterm", {"5\r", up + "\r", "0 0\r"}, "7.07107"},
    {"Up, Up the one before", "xterm", {"3\r", "4\r", up + up + "\r", "0\r"}, "4"},
    {"Up passes over repeated and blank answers",
     "xterm",
     {"9\r", "4\r", "4\r \r", up + up + "\r"},
     "7.07107"},
    {"Ctrl-B, then typing inside", "xterm", {"10" + ctrlB + "5\r", "0 0 0\r"}, "150"},
    {"Ctrl-T swaps two digits", "xterm", {"12" + ctrlT + "\r", "0 0 0\r"}, "21"},
    {"Ctrl-Y puts back what Ctrl-U took",
     "xterm",
     {"12" + ctrlU + "3" + ctrlY + "\r", "0 0 0\r"},
     "312"},
    {"Ctrl-R finds an earlier answer", "xterm", {"123\r", ctrlR + "12\r", "0 0\r"}, "173.948"},
    {"Ctrl-V is typed as nothing", "xterm", {"1" + ctrlV + ctrlA + "2\r", "0 0 0\r"}, "21"},
    {"Esc and a digit is typed as nothing", "xterm", {escape + "3" + "5\r", "0 0 0\r"}, "5"},
    {"Esc and a letter is typed as nothing", "xterm", {"12" + escape + "b3\r", "0 0 0\r"}, "123"},
    {"Esc and Backspace deletes the word before",
     "xterm",
     {"8 99" + escape + backspace + "\r", "0 0 0\r"},
     "8"},
    {"Esc and Ctrl-H deletes the word before",
     "xterm",
     {"8 99" + escape + ctrlH + "\r", "0 0 0\r"},
     "8"},
    {"the terminal's own line mode with TERM=dumb",
     "dumb",
     {"12" + backspace + "3\r", "0 0 0\r"},
     "13"},
    {"the terminal's own line mode with a TERM unknown",
     unknownTerm,
     {"12" + backspace + "3\r", "0 0 0\r"},
     "13"},
};

void PrintTo(const Keys& c, std::ostream* out) { *out << c.name; }

class EditedAnswers : public testing::TestWithParam<Keys> {};

TEST_P(EditedAnswers, AreTakenAsTheyStandWhenEnterIsPressed) {
  const Keys& c = GetParam();
  Terminal terminal(c.term);
  terminal.answer(mainMenuEnd, "1\r");
  terminal.answer(submenuEnd, "1\r");
  for (const std::string& keys : c.answers) {
    terminal.answer(coordinate, keys);
  }
  terminal.answer(submenuEnd, ctrlD);
  EXPECT_EQ(terminal.finish(), 0);
  std::string taken =
      std::string("The distance between the two points is ") + c.distance + " feet.\r\n";
  EXPECT_NE(terminal.screen().find(taken), std::string::npos) << terminal.screen();
  if (!edited(c.term)) {
    EXPECT_EQ(terminal.screen().find('\x1b'), std::string::npos) << "an escape sequence";
    EXPECT_EQ(terminal.screen().find("terminal"), std::string::npos) << "a complaint";
  }
}

INSTANTIATE_TEST_SUITE_P(Terminal, EditedAnswers, testing::ValuesIn(keysCases), CaseName());

// Ctrl-D as at a plain terminal, and the end of input once seen kept: after
// "1" and Ctrl-D the 1 is taken, and the next Ctrl-D ends the program, where
// Basic Calculations asks.
struct Ending {
  const char* name;
  const char* term;
  std::vector<std::string> keys;  // typed one after another at the main menu
  bool nonBlocking;
  bool opensBasicCalculations;
};

const Ending endingCases[] = {
    {"an empty answer", "xterm", {ctrlD}, false, false},
    {"Ctrl-@ on an empty answer", "xterm", {ctrlAt}, false, false},
    {"a partial answer", "xterm", {"1" + ctrlD, ctrlD}, false, true},
    {"an empty answer, TERM=dumb", "dumb", {ctrlD}, false, false},
    {"a partial answer, TERM=dumb", "dumb", {"1" + ctrlD, ctrlD}, false, true},
    {"a terminal set non-blocking", "xterm", {"1" + ctrlD, ctrlD}, true, true},
    {"a terminal set non-blocking, TERM=dumb", "dumb", {"1" + ctrlD, ctrlD}, true, true},
};

void PrintTo(const Ending& c, std::ostream* out) { *out << c.name; }

class CtrlD : public testing::TestWithParam<Ending> {};

TEST_P(CtrlD, EndsAtAnEmptyAnswerAndTakesAPartialOne) {
  const Ending& c = GetParam();
  Terminal terminal(c.term, {.nonBlocking = c.nonBlocking});
  const char* marker = mainMenuEnd;
  for (const std::string& keys : c.keys) {
    terminal.answer(marker, keys);
    marker = "";
  }
  EXPECT_EQ(terminal.finish(), 0);
  const std::string& screen = terminal.screen();
  EXPECT_EQ(screen.find(submenuEnd) != std::string::npos, c.opensBasicCalculations) << screen;
  EXPECT_TRUE(screen.ends_with("\r\n")) << screen;
  EXPECT_EQ(screen.find("error"), std::string::npos) << screen;
}

INSTANTIATE_TEST_SUITE_P(Terminal, CtrlD, testing::ValuesIn(endingCases), CaseName());

// A Ctrl-D typed while the program prints a long table, when no answer is
// being read, ends the input at the next question all the same.
TEST(Terminal, CtrlDTypedWhileTheProgramIsBusyEndsTheInput) {
  for (const char* term : {"xterm", "dumb"}) {
    SCOPED_TRACE(term);
    Terminal terminal(term);
    terminal.answer(mainMenuEnd, "2\r");
    terminal.answer("? ", "45 1 20000 1 0.001\r");
    terminal.see("=========================\r\n 45.000");
    terminal.type(ctrlD);  // at once, while the rows are printed
    EXPECT_EQ(terminal.finish(), 0);
    EXPECT_TRUE(terminal.screen().ends_with(std::string(mainMenuEnd) + "\r\n"))
        << terminal.screen().substr(terminal.screen().size() - 300);
  }
}

// A write that waits for the terminal, whose reader has fallen behind, and
// that a resize interrupts is made again, not taken for a write error. (The
// first resize may only cut a write short.)
TEST(Terminal, AWriteInterruptedByAResizeIsMadeAgain) {
  Terminal terminal("xterm");
  terminal.answer(mainMenuEnd, "2\r");
  terminal.answer("? ", "45 1 20000 1 0.001\r");
  for (unsigned short columns : {60, 70, 80}) {
    usleep(200000);  // nothing read meanwhile: the program waits to write
    terminal.resize(24, columns);
  }
  terminal.answer(mainMenuEnd, ctrlD);
  EXPECT_EQ(terminal.finish(), 0);
  EXPECT_EQ(terminal.screen().find("error"), std::string::npos)
      << terminal.screen().substr(terminal.screen().size() - 300);
}

// The window resized, narrower and wider, while answers longer than it are
// typed and edited, and between two reads: each answer is taken as typed,
// and neither the sanitizers (in their build) nor memcheck (where there is
// one) find a fault. libedit's own resize, run from its signal handler,
// wrote past the end of a screen row here.
TEST(Terminal, AResizedWindowKeepsTheAnswers) {
  std::vector<std::vector<std::string>> runners = {{}};
#ifdef SKYQUELL_VALGRIND
  runners.push_back({SKYQUELL_VALGRIND, "-q", "--error-exitcode=101"});
#endif
  for (const std::vector<std::string>& runUnder : runners) {
    SCOPED_TRACE(runUnder.empty() ? "alone" : "under memcheck");
    int quiet = runUnder.empty() ? 300 : 1000;
    Terminal terminal("xterm", {.runUnder = runUnder});
    terminal.answer(mainMenuEnd, "1\r");
    terminal.answer(submenuEnd, "1\r");
    terminal.answer(coordinate, "");
    terminal.typeAndSettle("123456789012", quiet);
    terminal.resize(24, 53);
    terminal.typeAndSettle("3", quiet);
    terminal.resize(24, 30);
    terminal.typeAndSettle("4567" + left + left, quiet);
    terminal.resize(30, 20);
    terminal.typeAndSettle("x" + backspace, quiet);
    terminal.resize(24, 100);
    terminal.typeAndSettle(ctrlE + "8", quiet);
    terminal.resize(24, 25);
    terminal.typeAndSettle(home, quiet);
    terminal.resize(24, 80);
    terminal.typeAndSettle(end + "9\r", quiet);
    terminal.type("0\r");
    terminal.resize(24, 40);  // while the program goes on to the next question
    terminal.answer(coordinate, "");
    terminal.typeAndSettle("0 0\r", quiet);
    terminal.answer(submenuEnd, ctrlD);
    EXPECT_EQ(terminal.finish(), 0) << terminal.screen();
    EXPECT_NE(terminal.screen().find("is 1.23457e+18 feet."), std::string::npos)
        << terminal.screen();
  }
}

// Bytes typed at the first coordinate, then " 0 0 0" and Enter, in a
// locale: what the program takes is what a pipe would have carried. The
// x coordinate is the number at the start of the answer; the rest of that
// word is rejected, and asked again with "Please enter a number."
struct Typed {
  const char* name;
  const char* locale;
  std::vector<std::string> keys;  // typed one after another, each waited out
  const char* distance;
};

const Typed typedCases[] = {
    {"a Latin-1 byte in the C locale",
     "C",
     {"12\xe9"
      "34"},
     "12"},
    {"a stray byte in UTF-8",
     "C.UTF-8",
     {"12\xe9"
      "34"},
     "12"},
    {"the first byte of a character, then a digit",
     "C.UTF-8",
     {"12\xc3"
      "34"},
     "12"},
    {"a stray byte left alone a while", "C.UTF-8", {"12\xe9", "34"}, "12"},
    {"a character of UTF-8",
     "C.UTF-8",
     {"12\xc3\xa9"
      "34"},
     "12"},
    {"a character of UTF-8 in the C locale",
     "C",
     {"12\xc3\xa9"
      "34"},
     "12"},
    {"a Latin-1 character in a Latin-1 locale",
     "fr_FR.ISO-8859-1",
     {"12\xe9"
      "34"},
     "12"},
};

void PrintTo(const Typed& c, std::ostream* out) { *out << c.name; }

class TypedBytes : public testing::TestWithParam<Typed> {};

TEST_P(TypedBytes, ReachTheAnswerAsTyped) {
  const Typed& c = GetParam();
  locale_t available = newlocale(LC_CTYPE_MASK, c.locale, nullptr);
  if (available == nullptr) {
    GTEST_SKIP() << "no locale " << c.locale << " here";
  }
  freelocale(available);
  Terminal terminal("xterm", {.locale = c.locale});
  terminal.answer(mainMenuEnd, "1\r");
  terminal.answer(submenuEnd, "1\r");
  terminal.answer(coordinate, "");
  for (const std::string& keys : c.keys) {
    terminal.typeAndSettle(keys);
  }
  terminal.type(" 0 0 0\r");
  terminal.answer(submenuEnd, ctrlD);
  EXPECT_EQ(terminal.finish(), 0);
  std::string taken =
      std::string("The distance between the two points is ") + c.distance + " feet.\r\n";
  EXPECT_NE(terminal.screen().find(taken), std::string::npos) << terminal.screen();
  EXPECT_NE(terminal.screen().find("Please enter a number."), std::string::npos)
      << terminal.screen();
}

INSTANTIATE_TEST_SUITE_P(Terminal, TypedBytes, testing::ValuesIn(typedCases), CaseName());

// Ctrl-Z stops the program; when the shell continues it, the question that
// was waiting, with what was typed of the answer, is shown again.
TEST(Terminal, CtrlZAndContinueShowTheQuestionAgain) {
  Terminal terminal("xterm");
  terminal.answer(mainMenuEnd, "1\r");
  terminal.answer(submenuEnd, "1\r");
  terminal.answer(coordinate, "12");
  terminal.answer("12", ctrlZ);
  terminal.answer("fg\r\n", "");
  terminal.answer("What is the x coordinate of the point? (ft) 12", "3\r");
  terminal.answer(coordinate, "0 0 0\r");
  terminal.answer(submenuEnd, ctrlD);
  EXPECT_EQ(terminal.finish(), 0);
  EXPECT_NE(terminal.screen().find("is 123 feet."), std::string::npos) << terminal.screen();
}

// Ctrl-C ends the program by SIGINT, as before the editor, and leaves the
// terminal in its line mode.
TEST(Terminal, CtrlCEndsTheProgramAndLeavesTheTerminalAsItWas) {
  for (const char* term : {"xterm", "dumb"}) {
    SCOPED_TRACE(term);
    Terminal terminal(term);
    terminal.answer(mainMenuEnd, "12" + ctrlC);
    EXPECT_EQ(terminal.finish(), 128 + SIGINT);
    EXPECT_TRUE(terminal.leftInLineMode());
  }
}

// The editor keeps this session's last 500 answers for Up: after 501, Up
// 500 times comes to the second, and once more stays there, the first
// being gone. Each is a word no coordinate takes, so each is asked again;
// the one recalled, its "x" deleted, is taken.
TEST(Terminal, UpRecallsTheLast500Answers) {
  Terminal terminal("xterm");
  terminal.answer(mainMenuEnd, "1\r");
  terminal.answer(submenuEnd, "1\r");
  const char* asked = coordinate;
  for (int answer = 1; answer <= 501; ++answer) {
    std::string word = "x";  // (one sum of three, here, trips a false warning of GCC 12's)
    word += std::to_string(answer);
    terminal.answer(asked, word + "\r");
    asked = "Please enter a number. ";
  }
  std::string ups;
  for (int press = 0; press < 501; ++press) ups += up;
  terminal.answer(asked, ups + home + del + "\r");
  terminal.answer(coordinate, "0 0 0\r");
  terminal.answer(submenuEnd, ctrlD);
  EXPECT_EQ(terminal.finish(), 0);
  EXPECT_NE(terminal.screen().find("The distance between the two points is 2 feet.\r\n"),
            std::string::npos)
      << terminal.screen().substr(terminal.screen().size() - 500);
}

// A line of a thousand words pasted at a coordinate: its thousand
// complaints run on one line far past the window, and all show, as through
// a pipe, followed by the next answer.
TEST(Terminal, EveryComplaintOfALongPasteShows) {
  Terminal terminal("xterm");
  terminal.answer(mainMenuEnd, "1\r");
  terminal.answer(submenuEnd, "1\r");
  std::string paste = "x";
  std::string complaints = "Please enter a number. ";
  for (int word = 1; word < 1000; ++word) {
    paste += " x";
    complaints += "Please enter a number. ";
  }
  terminal.answer(coordinate, paste + "\r");
  terminal.see("Please enter a number. ");
  terminal.settle();
  terminal.answer("", "0 0 0 0\r");
  terminal.answer(submenuEnd, ctrlD);
  EXPECT_EQ(terminal.finish(), 0);
  std::string shown = shownText(terminal.screen(), windowColumns);
  EXPECT_NE(shown.find(coordinate + paste + "\n" + complaints + "0 0 0 0\n"), std::string::npos)
      << shown;
}

// At a terminal whose terminfo entry asks for padding after a move (vt100
// and vt102: "$<2>" after the cursor goes up, "$<50>" after the screen is
// cleared below it), a resize while a long answer is typed redraws it with
// no padding printed.
TEST(Terminal, AResizePrintsNoPadding) {
  for (const char* term : {"vt100", "vt102"}) {
    SCOPED_TRACE(term);
    Terminal terminal(term);
    terminal.answer(mainMenuEnd, "1\r");
    terminal.answer(submenuEnd, "1\r");
    terminal.answer(coordinate, "");
    terminal.typeAndSettle("1234567890123456789012345678901234567890");
    terminal.resize(24, 40);
    terminal.typeAndSettle("5");
    terminal.resize(24, windowColumns);
    terminal.typeAndSettle("\r");
    terminal.answer(coordinate, "0 0 0\r");
    terminal.answer(submenuEnd, ctrlD);
    EXPECT_EQ(terminal.finish(), 0);
    EXPECT_NE(terminal.screen().find("is 1.23457e+40 feet."), std::string::npos)
        << terminal.screen();
    EXPECT_EQ(terminal.screen().find("$<"), std::string::npos) << terminal.screen();
  }
}

// Every signal whose default is to end the program, sent while an answer
// is edited: the program ends by it, as it would without the editor, and
// the terminal is back in its own line mode.
struct EndingBySignal {
  const char* name;
  int signal;
};

std::vector<EndingBySignal> endingSignals() {
  std::vector<EndingBySignal> signals = {
      {"SIGHUP", SIGHUP},       {"SIGINT", SIGINT},       {"SIGQUIT", SIGQUIT},
      {"SIGILL", SIGILL},       {"SIGTRAP", SIGTRAP},     {"SIGABRT", SIGABRT},
      {"SIGUSR1", SIGUSR1},     {"SIGUSR2", SIGUSR2},     {"SIGPIPE", SIGPIPE},
      {"SIGALRM", SIGALRM},     {"SIGTERM", SIGTERM},     {"SIGXCPU", SIGXCPU},
      {"SIGXFSZ", SIGXFSZ},     {"SIGVTALRM", SIGVTALRM}, {"SIGPROF", SIGPROF},
      {"SIGSYS", SIGSYS},
#ifdef __linux__
      {"SIGIO", SIGIO},         {"SIGPWR", SIGPWR},
#endif
#ifdef SIGSTKFLT
      {"SIGSTKFLT", SIGSTKFLT},
#endif
#ifdef SIGRTMIN
      {"SIGRTMIN", SIGRTMIN},   {"SIGRTMAX", SIGRTMAX},
#endif
  };
  // Under the sanitizers these three are theirs, to report a fault with.
  if (!sanitized) {
    signals.insert(signals.end(), {{"SIGBUS", SIGBUS}, {"SIGFPE", SIGFPE}, {"SIGSEGV", SIGSEGV}});
  }
  return signals;
}

void PrintTo(const EndingBySignal& c, std::ostream* out) { *out << c.name; }

class EndingSignal : public testing::TestWithParam<EndingBySignal> {};

TEST_P(EndingSignal, EndsTheProgramAndLeavesTheTerminalAsItWas) {
  // Several of these dump core by default; no core file is wanted here.
  rlimit noCore{0, 0};
  ASSERT_EQ(setrlimit(RLIMIT_CORE, &noCore), 0);
  Terminal terminal("xterm");
  terminal.answer(mainMenuEnd, "1\r");
  terminal.answer(submenuEnd, "1\r");
  terminal.answer(coordinate, "12");
  terminal.answer("12", "");
  if (!terminal.signalProgram(GetParam().signal)) {
    GTEST_SKIP() << "this system cannot send " << GetParam().name;
  }
  EXPECT_EQ(terminal.finish(), 128 + GetParam().signal);
  EXPECT_TRUE(terminal.leftInLineMode());
}

INSTANTIATE_TEST_SUITE_P(Terminal, EndingSignal, testing::ValuesIn(endingSignals()), CaseName());

}  // namespace
