#include "process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <vector>

#ifndef SKYQUELL_PATH
#error "SKYQUELL_PATH must name the built program"
#endif

namespace {

struct Child {
  pid_t pid;
  int input;   // write end of the program's standard input
  int output;  // read end of its standard output, or -1
  int errors;  // read end of its standard error
};

void makePipe(int ends[2]) {
  if (pipe(ends) != 0) {
    throw std::runtime_error("pipe failed");
  }
}

Child startProgram(const char* outputPath, const std::vector<std::string>& arguments) {
  std::vector<char*> argv{const_cast<char*>("skyquell")};
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  // A test that stops reading must see EPIPE, not die of it.
  (void)signal(SIGPIPE, SIG_IGN);
  int in[2], out[2], err[2];
  makePipe(in);
  makePipe(out);
  makePipe(err);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    if (outputPath != nullptr) {
      int file = open(outputPath, O_WRONLY);
      dup2(file, 1);
    } else {
      dup2(out[1], 1);
    }
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
      close(fd);
    }
    (void)signal(SIGPIPE, SIG_DFL);
    execv(SKYQUELL_PATH, argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  if (outputPath != nullptr) {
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
  return got < 0 && errno == EINTR;
}

int waitForExit(pid_t pid) {
  int raw = 0;
  while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

}  // namespace

ProcessResult runProgramProcess(std::string_view input, const char* outputPath,
                                const std::vector<std::string>& arguments) {
  Child child = startProgram(outputPath, arguments);
  ProcessResult result;
  std::size_t written = 0;
  int inputFd = child.input;
  if (input.empty()) {
    close(inputFd);
    inputFd = -1;
  }
  int outputFd = child.output;
  int errorFd = child.errors;
  while (outputFd >= 0 || errorFd >= 0) {
    std::vector<pollfd> fds;
    if (inputFd >= 0) fds.push_back({inputFd, POLLOUT, 0});
    if (outputFd >= 0) fds.push_back({outputFd, POLLIN, 0});
    if (errorFd >= 0) fds.push_back({errorFd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), 30000) <= 0) {
      ADD_FAILURE() << "the program hung";
      kill(child.pid, SIGKILL);
      break;
    }
    for (const pollfd& fd : fds) {
      if (fd.revents == 0) continue;
      if (fd.fd == inputFd) {
        ssize_t sent = write(inputFd, input.data() + written, input.size() - written);
        if (sent > 0) written += static_cast<std::size_t>(sent);
        if (sent < 0 || written == input.size()) {
          close(inputFd);
          inputFd = -1;
        }
      } else if (fd.fd == outputFd && !drain(outputFd, result.output)) {
        close(outputFd);
        outputFd = -1;
      } else if (fd.fd == errorFd && !drain(errorFd, result.errors)) {
        close(errorFd);
        errorFd = -1;
      }
    }
  }
  if (inputFd >= 0) close(inputFd);
  result.status = waitForExit(child.pid);
  return result;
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
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::size_t found;
  while ((found = pending_.find(marker)) == std::string::npos) {
    pollfd fd{fromProgram_, POLLIN, 0};
    if (std::chrono::steady_clock::now() > deadline || poll(&fd, 1, 1000) < 0 ||
        ((fd.revents & (POLLIN | POLLHUP)) != 0 && !drain(fromProgram_, pending_))) {
      ADD_FAILURE() << "the program never printed \"" << marker << "\"; it printed:\n" << pending_;
      std::string all = pending_;
      pending_.clear();
      return all;
    }
  }
  std::size_t end = found + marker.size();
  std::string upTo = pending_.substr(0, end);
  pending_.erase(0, end);
  return upTo;
}

void Session::send(std::string_view text) {
  while (!text.empty()) {
    ssize_t sent = write(toProgram_, text.data(), text.size());
    if (sent <= 0) {
      ADD_FAILURE() << "the program no longer reads its input";
      return;
    }
    text.remove_prefix(static_cast<std::size_t>(sent));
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
  EXPECT_EQ(finish(status), "\nYou have chosen to quit.  Goodbye\n\n");
  EXPECT_EQ(status, 0);
}
