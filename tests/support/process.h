#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Runs the built program as a separate process over pipes, as a script
// or a terminal user would: process.cpp on POSIX systems, with terminals
// and descriptors of every kind; process_windows.cpp on Windows, over
// pipes, a file or no handle at all.

struct ProcessResult {
  std::string output;  // everything written to standard output
  std::string errors;  // everything written to standard error
  int status;          // the exit status, or 128 + signal
};

// How the program is started: its arguments after its name, and what its
// standard streams are. Standard error is a pipe the test reads, unless
// errorsToOutput or onTerminal says otherwise.
struct Launch {
  enum class Input {
    pipe,                // a pipe the test writes to
    descriptor,          // `inputDescriptor`
    closed,              // no descriptor 0 at all
    backgroundTerminal,  // a terminal of its own, read from outside its foreground
  };
  enum class Output {
    pipe,        // a pipe the test reads
    descriptor,  // `outputDescriptor`
    file,        // `outputPath`, created or emptied, at most `outputSizeLimit` bytes if set
    closed,      // no descriptor 1 at all
  };
  std::vector<std::string> arguments = {};
  Input input = Input::pipe;
  int inputDescriptor = -1;
  Output output = Output::pipe;
  int outputDescriptor = -1;
  const char* outputPath = nullptr;
  long outputSizeLimit = 0;
  // Standard error onto standard output, instead of the pipe.
  bool errorsToOutput = false;
  // All three streams on a new pseudo-terminal, the program's controlling
  // terminal, instead of the above; the test reads and types through
  // Child::terminal.
  bool onTerminal = false;
  // With onTerminal: the program runs under a small job-control shell, as
  // under a login shell: in a process group of its own in the foreground,
  // continued at once ("fg") whenever it stops. Child::pid is the shell's,
  // which ends with the program's status.
  bool underShell = false;
  // TERM for the program, when not null.
  const char* term = nullptr;
  // With onTerminal: the terminal set non-blocking before the program starts.
  bool nonBlockingTerminal = false;
  // LC_ALL for the program, when not null.
  const char* locale = nullptr;
  // A program and its arguments that run the program (valgrind, say),
  // when not empty.
  std::vector<std::string> runUnder = {};
};

// A started program: the test's ends of its streams, -1 where there is
// none.
struct Child {
  pid_t pid;
  int input;     // write end of its standard input, non-blocking
  int output;    // read end of its standard output
  int errors;    // read end of its standard error
  int terminal;  // the pseudo-terminal's master, of onTerminal or backgroundTerminal
};

// Starts the program: the one way the tests start it. Only plain system
// calls run between fork and exec. A pipe, fork or fcntl that fails throws;
// a call in the child that fails ends it with status 127 and says so on
// standard error.
Child startProgram(const Launch& launch);

// Closes what the test holds of `child` and waits for it to end; returns
// its exit status, or 128 + the signal that ended it.
int finishProgram(const Child& child);

// Starts the program as `launch` says and runs it to its end, feeding
// `input` to a standard input pipe while it drains the output pipes.
ProcessResult runBuiltProgram(const Launch& launch, std::string_view input = {});

// Runs the program with `input` on its standard input and waits for it,
// feeding the input while it drains the output, however long either is. A
// program that neither reads nor prints for 30 seconds fails the test and
// is killed. With `outputPath`, standard output goes to that file instead
// of a pipe, created or emptied; with an `outputSizeLimit` too, the file
// may grow to that many bytes, and a write past them fails (EFBIG) as a
// full disk would. `arguments` follow the program's name on its command
// line.
ProcessResult runBuiltProgram(std::string_view input, const char* outputPath = nullptr,
                              const std::vector<std::string>& arguments = {},
                              long outputSizeLimit = 0);

// The exit status in `raw`, a status as waitpid gives it of a child that
// ended, or 128 + the signal that ended it, as shells give it.
int exitStatus(int raw);

// Waits for the child `pid` to end; returns its exit status, or 128 + the
// signal that ended it.
int waitForExit(pid_t pid);

// A program run that is played turn by turn: read up to a text, answer.
class ProcessSession {
 public:
  ProcessSession();
  ~ProcessSession();
  ProcessSession(const ProcessSession&) = delete;
  ProcessSession& operator=(const ProcessSession&) = delete;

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
  // Hands back what was printed up to `end`, the marker's end, or all of it
  // once readUntil has given up.
  std::string takePrinted(std::size_t end);

  pid_t pid_ = -1;
  int toProgram_ = -1;
  int fromProgram_ = -1;
  std::string pending_;
  bool failed_ = false;
#ifdef _WIN32
  // The program and the thread that reads its output (process_windows.cpp).
  std::unique_ptr<struct WindowsSession> windows_;
#endif
};
