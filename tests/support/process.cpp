#include "process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef SKYQUELL_PATH
#error "SKYQUELL_PATH must name the built program"
#endif

namespace {

// How long the program may go without reading or printing anything before
// it counts as hung.
constexpr int quietMilliseconds = 30000;

// How long a session waits, once the program has fallen silent, for a text
// it expects.
constexpr int silenceMilliseconds = 2000;

std::runtime_error systemError(const char* call) {
  return std::runtime_error(std::string(call) + " failed: " + std::strerror(errno));
}

void closeAll(std::initializer_list<int> fds) {
  for (int fd : fds) {
    if (fd >= 0) close(fd);
  }
}

void closeFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Only async-signal-safe calls between fork and exec: a failure is written
// to standard error with write and ends the child with status 127.
[[noreturn]] void failInChild(const char* what) {
  // Nothing more can be done if even this write fails.
  [[maybe_unused]] ssize_t written = write(2, what, std::strlen(what));
  _exit(127);
}

// What the child needs, made before the fork: the child may not allocate.
struct Plan {
  const Launch& launch;
  std::vector<char*> argv;
  const char* path;           // of what is run: the program, or runUnder's first
  std::string termSetting;    // "TERM=..."
  std::string localeSetting;  // "LC_ALL=..."
  std::vector<char*> environment;
  int in[2] = {-1, -1};
  int out[2] = {-1, -1};
  int err[2] = {-1, -1};
  int master = -1;                // of a pseudo-terminal
  std::array<char, 128> slave{};  // its name
};

// The child leads a session on the pseudo-terminal and waits while the
// program runs in a process group of its own there, outside the
// foreground: with SIGTTIN ignored, its reads fail with EIO.
void readTerminalFromBackground(const Plan& plan) {
  if (setsid() < 0) failInChild("cannot start a session\n");
  int terminal = open(plan.slave.data(), O_RDWR);  // becomes the controlling terminal
  if (terminal < 0) failInChild("cannot open the terminal\n");
  pid_t program = fork();
  if (program < 0) failInChild("cannot fork\n");
  if (program != 0) _exit(waitForExit(program));
  if (setpgid(0, 0) != 0 || signal(SIGTTIN, SIG_IGN) == SIG_ERR) {
    failInChild("cannot leave the foreground\n");
  }
  if (dup2(terminal, 0) < 0) failInChild("cannot redirect standard input\n");
}

void setUpInput(const Plan& plan) {
  switch (plan.launch.input) {
    case Launch::Input::pipe:
      if (dup2(plan.in[0], 0) < 0) failInChild("cannot redirect standard input\n");
      break;
    case Launch::Input::descriptor:
      if (dup2(plan.launch.inputDescriptor, 0) < 0) failInChild("cannot redirect standard input\n");
      break;
    case Launch::Input::closed:
      close(0);
      break;
    case Launch::Input::backgroundTerminal:
      readTerminalFromBackground(plan);
      break;
  }
}

void setUpOutput(const Plan& plan) {
  const Launch& launch = plan.launch;
  int outputFd = -1;
  switch (launch.output) {
    case Launch::Output::pipe:
      outputFd = plan.out[1];
      break;
    case Launch::Output::descriptor:
      outputFd = launch.outputDescriptor;
      break;
    case Launch::Output::file:
      if (launch.outputSizeLimit > 0) {
        // Past the limit a write fails with EFBIG instead of killing the program.
        auto size = static_cast<rlim_t>(launch.outputSizeLimit);
        rlimit limit{size, size};
        if (signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &limit) != 0) {
          failInChild("cannot limit the output file\n");
        }
      }
      outputFd = open(launch.outputPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (outputFd < 0) failInChild("cannot open the output file\n");
      break;
    case Launch::Output::closed:
      close(1);
      return;
  }
  if (dup2(outputFd, 1) < 0) failInChild("cannot redirect standard output\n");
}

void setUpTerminal(const Plan& plan) {
  int terminal = -1;
  if (setsid() < 0 || (terminal = open(plan.slave.data(), O_RDWR)) < 0 ||
      ioctl(terminal, TIOCSCTTY, 0) != 0) {
    failInChild("cannot take the terminal\n");
  }
  for (int fd = 0; fd <= 2; ++fd) {
    if (dup2(terminal, fd) < 0) failInChild("cannot redirect to the terminal\n");
  }
}

[[noreturn]] void exec(const Plan& plan) {
  // Nothing of the test's stays open in the program.
  for (int fd = 3; fd < 1024; ++fd) close(fd);
  (void)signal(SIGPIPE, SIG_DFL);
  execve(plan.path, plan.argv.data(), plan.environment.data());
  failInChild("cannot run the program\n");
}

// The shell leads the terminal's session; the program runs in the
// foreground in a process group of its own, and is continued whenever it
// stops.
[[noreturn]] void runUnderShell(const Plan& plan) {
  (void)signal(SIGTTOU, SIG_IGN);  // to give the terminal back from the background
  pid_t program = fork();
  if (program < 0) failInChild("cannot fork\n");
  if (program == 0) {
    setpgid(0, 0);
    tcsetpgrp(0, getpid());
    (void)signal(SIGTTOU, SIG_DFL);
    exec(plan);
  }
  setpgid(program, program);
  tcsetpgrp(0, program);
  for (;;) {
    int status = 0;
    if (waitpid(program, &status, WUNTRACED) < 0) _exit(126);
    if (!WIFSTOPPED(status)) {
      _exit(exitStatus(status));
    }
    [[maybe_unused]] ssize_t said = write(1, "\n[stopped]\nfg\n", 14);
    tcsetpgrp(0, program);
    kill(-program, SIGCONT);
  }
}

[[noreturn]] void execProgram(const Plan& plan) {
  if (plan.launch.onTerminal) {
    setUpTerminal(plan);
    if (plan.launch.nonBlockingTerminal) {
      fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK);
    }
    if (plan.launch.underShell) runUnderShell(plan);
  } else {
    if (dup2(plan.err[1], 2) < 0) _exit(127);
    setUpInput(plan);
    setUpOutput(plan);
    if (plan.launch.errorsToOutput && dup2(1, 2) < 0) _exit(127);
  }
  exec(plan);
}

// A pseudo-terminal whose other end the child opens by name.
void openTerminal(Plan& plan) {
  plan.master = posix_openpt(O_RDWR | O_NOCTTY);
  if (plan.master < 0) throw systemError("posix_openpt");
  const char* name = nullptr;
  if (grantpt(plan.master) != 0 || unlockpt(plan.master) != 0 ||
      (name = ptsname(plan.master)) == nullptr || std::strlen(name) >= plan.slave.size()) {
    std::runtime_error failure = systemError("ptsname");
    closeFd(plan.master);
    throw failure;
  }
  std::memcpy(plan.slave.data(), name, std::strlen(name) + 1);
}

void makePipes(Plan& plan) {
  bool inputPipe = !plan.launch.onTerminal && plan.launch.input == Launch::Input::pipe;
  bool outputPipe = !plan.launch.onTerminal && plan.launch.output == Launch::Output::pipe;
  if ((inputPipe && pipe(plan.in) != 0) || (outputPipe && pipe(plan.out) != 0) ||
      (!plan.launch.onTerminal && pipe(plan.err) != 0)) {
    std::runtime_error failure = systemError("pipe");
    closeAll(
        {plan.in[0], plan.in[1], plan.out[0], plan.out[1], plan.err[0], plan.err[1], plan.master});
    throw failure;
  }
}

}  // namespace

Child startProgram(const Launch& launch) {
  Plan plan{.launch = launch,
            .argv = {},
            .path = SKYQUELL_PATH,
            .termSetting = {},
            .localeSetting = {},
            .environment = {}};
  if (launch.runUnder.empty()) {
    plan.argv.push_back(const_cast<char*>("skyquell"));
  } else {
    plan.path = launch.runUnder.front().c_str();
    for (const std::string& word : launch.runUnder) {
      plan.argv.push_back(const_cast<char*>(word.c_str()));
    }
    plan.argv.push_back(const_cast<char*>(SKYQUELL_PATH));
  }
  for (const std::string& argument : launch.arguments) {
    plan.argv.push_back(const_cast<char*>(argument.c_str()));
  }
  plan.argv.push_back(nullptr);
  if (launch.term != nullptr) plan.termSetting = std::string("TERM=") + launch.term;
  if (launch.locale != nullptr) plan.localeSetting = std::string("LC_ALL=") + launch.locale;
  // A library preloaded into every program (libfaketime, under which a
  // reproducibility check builds and tests) may open a file as the program
  // starts, and take the descriptor that a test closed: it is left out there.
  bool closesAStream =
      launch.input == Launch::Input::closed || launch.output == Launch::Output::closed;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    bool replaced = (launch.term != nullptr && std::strncmp(*variable, "TERM=", 5) == 0) ||
                    (launch.locale != nullptr && std::strncmp(*variable, "LC_ALL=", 7) == 0);
    bool preloads = closesAStream && std::strncmp(*variable, "LD_PRELOAD=", 11) == 0;
    if (!replaced && !preloads) {
      plan.environment.push_back(*variable);
    }
  }
  if (launch.term != nullptr) plan.environment.push_back(plan.termSetting.data());
  if (launch.locale != nullptr) plan.environment.push_back(plan.localeSetting.data());
  plan.environment.push_back(nullptr);
  // A test that stops reading must see EPIPE, not die of it.
  (void)signal(SIGPIPE, SIG_IGN);
  if (launch.onTerminal || launch.input == Launch::Input::backgroundTerminal) {
    openTerminal(plan);
  }
  makePipes(plan);
  pid_t pid = fork();
  if (pid < 0) {
    std::runtime_error failure = systemError("fork");
    closeAll(
        {plan.in[0], plan.in[1], plan.out[0], plan.out[1], plan.err[0], plan.err[1], plan.master});
    throw failure;
  }
  if (pid == 0) {
    execProgram(plan);
  }
  closeAll({plan.in[0], plan.out[1], plan.err[1]});
  Child child{pid, plan.in[1], plan.out[0], plan.err[0], plan.master};
  // Writes that would block return at once, so the output is drained while
  // a long input is still being fed.
  if (child.input >= 0 && fcntl(child.input, F_SETFL, O_NONBLOCK) != 0) {
    std::runtime_error failure = systemError("fcntl");
    kill(pid, SIGKILL);
    finishProgram(child);
    throw failure;
  }
  return child;
}

int finishProgram(const Child& child) {
  closeAll({child.input, child.output, child.errors});
  int status = waitForExit(child.pid);
  closeAll({child.terminal});
  return status;
}

namespace {

// Reads what is there; false once the writer has closed.
bool drain(int fd, std::string& into) {
  char buffer[65536];
  ssize_t got = read(fd, buffer, sizeof buffer);
  if (got > 0) {
    into.append(buffer, static_cast<std::size_t>(got));
    return true;
  }
  return got < 0 && (errno == EINTR || errno == EAGAIN);
}

// Writes as much of `text` as the pipe takes now; false once the program
// has closed its input (the rest will never be read).
bool feed(int fd, std::string_view& text) {
  ssize_t sent = write(fd, text.data(), text.size());
  if (sent > 0) {
    text.remove_prefix(static_cast<std::size_t>(sent));
    return true;
  }
  return sent < 0 && (errno == EINTR || errno == EAGAIN);
}

}  // namespace

ProcessResult runBuiltProgram(const Launch& launch, std::string_view input) {
  Child child = startProgram(launch);
  ProcessResult result;
  int inputFd = child.input;
  int outputFd = child.output;
  int errorFd = child.errors;
  if (input.empty()) closeFd(inputFd);
  while (outputFd >= 0 || errorFd >= 0) {
    std::vector<pollfd> fds;
    if (inputFd >= 0) fds.push_back({inputFd, POLLOUT, 0});
    if (outputFd >= 0) fds.push_back({outputFd, POLLIN, 0});
    if (errorFd >= 0) fds.push_back({errorFd, POLLIN, 0});
    int ready = poll(fds.data(), fds.size(), quietMilliseconds);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      ADD_FAILURE() << "the program hung";
      kill(child.pid, SIGKILL);
      break;
    }
    for (const pollfd& fd : fds) {
      if (fd.revents == 0) continue;
      if (fd.fd == inputFd) {
        if (!feed(inputFd, input) || input.empty()) closeFd(inputFd);
      } else if (fd.fd == outputFd && !drain(outputFd, result.output)) {
        closeFd(outputFd);
      } else if (fd.fd == errorFd && !drain(errorFd, result.errors)) {
        closeFd(errorFd);
      }
    }
  }
  result.status = finishProgram({child.pid, inputFd, outputFd, errorFd, child.terminal});
  return result;
}

ProcessSession::ProcessSession() {
  Child child = startProgram({});
  pid_ = child.pid;
  toProgram_ = child.input;
  fromProgram_ = child.output;
  close(child.errors);
}

ProcessSession::~ProcessSession() {
  if (toProgram_ >= 0) close(toProgram_);
  if (fromProgram_ >= 0) close(fromProgram_);
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitForExit(pid_);
  }
}

std::string ProcessSession::readUntil(std::string_view marker) {
  std::size_t found = 0;
  while (!failed_ && (found = pending_.find(marker)) == std::string::npos) {
    // The program waits for an answer once it has printed its question, so
    // a short silence means the marker is not coming.
    pollfd fd{fromProgram_, POLLIN, 0};
    int ready = poll(&fd, 1, silenceMilliseconds);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || !drain(fromProgram_, pending_)) {
      ADD_FAILURE() << "the program never printed \"" << marker << "\"; it printed:\n" << pending_;
      failed_ = true;
    }
  }
  return takePrinted(found + marker.size());
}

// What the program prints meanwhile is kept for readUntil, so a long answer
// cannot wedge the program on a full output pipe.
void ProcessSession::send(std::string_view text) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool outputOpen = true;  // after its end, readUntil reports what is missing
  while (!text.empty()) {
    pollfd fds[] = {{toProgram_, POLLOUT, 0}, {fromProgram_, POLLIN, 0}};
    if (std::chrono::steady_clock::now() > deadline || poll(fds, outputOpen ? 2 : 1, 1000) < 0 ||
        (fds[0].revents != 0 && !feed(toProgram_, text))) {
      ADD_FAILURE() << "the program no longer reads its input";
      return;
    }
    if (outputOpen && fds[1].revents != 0) outputOpen = drain(fromProgram_, pending_);
  }
}

std::string ProcessSession::finish(int& status) {
  close(toProgram_);
  toProgram_ = -1;
  while (drain(fromProgram_, pending_)) {
  }
  status = waitForExit(pid_);
  pid_ = -1;
  std::string rest = pending_;
  pending_.clear();
  return rest;
}

int exitStatus(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw); }

int waitForExit(pid_t pid) {
  int raw = 0;
  while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
  }
  return exitStatus(raw);
}
