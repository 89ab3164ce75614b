#include "process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "texts.h"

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

struct Child {
  pid_t pid;
  int input;   // write end of the program's standard input, non-blocking
  int output;  // read end of its standard output, or -1
  int errors;  // read end of its standard error
};

// What the child is given instead of a pipe for its standard output.
struct OutputFile {
  const char* path;
  long sizeLimit;
};

std::runtime_error systemError(const char* call) {
  return std::runtime_error(std::string(call) + " failed: " + std::strerror(errno));
}

void closeAll(std::initializer_list<int> fds) {
  for (int fd : fds) {
    if (fd >= 0) close(fd);
  }
}

// Only async-signal-safe calls between fork and exec: a failure is written
// to standard error with write and ends the child with status 127.
[[noreturn]] void failInChild(const char* what) {
  // Nothing more can be done if even this write fails.
  [[maybe_unused]] ssize_t written = write(2, what, std::strlen(what));
  _exit(127);
}

[[noreturn]] void execProgram(const int in[2], const int out[2], const int err[2],
                              const OutputFile* file, char* const* argv) {
  if (dup2(err[1], 2) < 0) _exit(127);
  if (dup2(in[0], 0) < 0) failInChild("cannot redirect standard input\n");
  int outputFd = out[1];
  if (file != nullptr) {
    if (file->sizeLimit > 0) {
      // Past the limit a write fails with EFBIG instead of killing the program.
      rlimit limit{static_cast<rlim_t>(file->sizeLimit), static_cast<rlim_t>(file->sizeLimit)};
      if (signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        failInChild("cannot limit the output file\n");
      }
    }
    outputFd = open(file->path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (outputFd < 0) failInChild("cannot open the output file\n");
  }
  if (dup2(outputFd, 1) < 0) failInChild("cannot redirect standard output\n");
  for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1], outputFd}) {
    if (fd > 2) close(fd);
  }
  (void)signal(SIGPIPE, SIG_DFL);
  execv(SKYQUELL_PATH, argv);
  failInChild("cannot run " SKYQUELL_PATH "\n");
}

Child startProgram(const OutputFile* file, const std::vector<std::string>& arguments) {
  // Made before the fork: the child may not allocate.
  std::vector<char*> argv{const_cast<char*>("skyquell")};
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  // A test that stops reading must see EPIPE, not die of it.
  (void)signal(SIGPIPE, SIG_IGN);
  int in[2] = {-1, -1};
  int out[2] = {-1, -1};
  int err[2] = {-1, -1};
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
    std::runtime_error failure = systemError("pipe");
    closeAll({in[0], in[1], out[0], out[1], err[0], err[1]});
    throw failure;
  }
  pid_t pid = fork();
  if (pid < 0) {
    std::runtime_error failure = systemError("fork");
    closeAll({in[0], in[1], out[0], out[1], err[0], err[1]});
    throw failure;
  }
  if (pid == 0) {
    execProgram(in, out, err, file, argv.data());
  }
  closeAll({in[0], out[1], err[1]});
  // Writes that would block return at once, so the output is drained while
  // a long input is still being fed.
  if (fcntl(in[1], F_SETFL, O_NONBLOCK) != 0) {
    std::runtime_error failure = systemError("fcntl");
    closeAll({in[1], out[0], err[0]});
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    throw failure;
  }
  if (file != nullptr) {
    close(out[0]);
    out[0] = -1;
  }
  return {pid, in[1], out[0], err[0]};
}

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

void closeFd(int& fd) {
  close(fd);
  fd = -1;
}

ProcessResult run(std::string_view input, const OutputFile* file,
                  const std::vector<std::string>& arguments) {
  Child child = startProgram(file, arguments);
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
  closeAll({inputFd, outputFd, errorFd});
  result.status = waitForExit(child.pid);
  return result;
}

}  // namespace

ProcessResult runProgramProcess(std::string_view input, const char* outputPath,
                                const std::vector<std::string>& arguments, long outputSizeLimit) {
  if (outputPath == nullptr) return run(input, nullptr, arguments);
  OutputFile file{outputPath, outputSizeLimit};
  return run(input, &file, arguments);
}

Session::Session() {
  Child child = startProgram(nullptr, {});
  pid_ = child.pid;
  toProgram_ = child.input;
  fromProgram_ = child.output;
  close(child.errors);
}

Session::~Session() {
  if (toProgram_ >= 0) close(toProgram_);
  if (fromProgram_ >= 0) close(fromProgram_);
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitForExit(pid_);
  }
}

std::string Session::readUntil(std::string_view marker) {
  std::size_t found;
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
  if (failed_) {
    // Later markers are not waited for: the dialogue has gone its own way.
    std::string all = pending_;
    pending_.clear();
    return all;
  }
  std::size_t end = found + marker.size();
  std::string upTo = pending_.substr(0, end);
  pending_.erase(0, end);
  return upTo;
}

// What the program prints meanwhile is kept for readUntil, so a long answer
// cannot wedge the program on a full output pipe.
void Session::send(std::string_view text) {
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

std::string Session::finish(int& status) {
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

void Session::quitFromMainMenu() {
  readUntil("(6) Quit the program\n");
  send("6\n");
  int status = -1;
  EXPECT_EQ(finish(status), texts::farewell);
  EXPECT_EQ(status, 0);
}

int waitForExit(pid_t pid) {
  int raw = 0;
  while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}
