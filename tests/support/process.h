#pragma once

#include <sys/types.h>
#include <string>
#include <string_view>
#include <vector>

// Runs the built program as a separate process over pipes, as a script
// or a terminal user would.

struct ProcessResult {
  std::string output;  // everything written to standard output
  std::string errors;  // everything written to standard error
  int status;          // the exit status, or 128 + signal
};

// Runs the program with `input` on its standard input and waits for it,
// feeding the input while it drains the output, however long either is. A
// program that neither reads nor prints for 30 seconds fails the test and
// is killed. With `outputPath`, standard output goes to that file instead
// of a pipe, created or emptied; with an `outputSizeLimit` too, the file
// may grow to that many bytes, and a write past them fails (EFBIG) as a
// full disk would. `arguments` follow the program's name on its command
// line. A pipe, fork or fcntl that fails throws; an open in the child that
// fails ends it with status 127 and says so on standard error.
ProcessResult runProgramProcess(std::string_view input, const char* outputPath = nullptr,
                                const std::vector<std::string>& arguments = {},
                                long outputSizeLimit = 0);

// Waits for the child `pid` to end; returns its exit status, or 128 + the
// signal that ended it.
int waitForExit(pid_t pid);

// A program run that is played turn by turn: read up to a text, answer.
class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Waits until `marker` has been printed; returns what was printed since
  // the last call, up to and including the marker. Fails the test once the
  // program has been silent for two seconds without it, and then waits for
  // no later marker.
  std::string readUntil(std::string_view marker);
  // Types `text` on the program's standard input.
  void send(std::string_view text);
  // Closes standard input, waits for the end; returns the output not yet
  // read and sets `status`.
  std::string finish(int& status);
  // Waits for the main menu, quits, and expects the farewell and status 0.
  void quitFromMainMenu();

 private:
  pid_t pid_ = -1;
  int toProgram_ = -1;
  int fromProgram_ = -1;
  std::string pending_;
  bool failed_ = false;
};
