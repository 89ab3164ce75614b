#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "process.h"

// The process runner on Windows, on CreateProcessW and anonymous pipes:
// the program's standard handles are the pipes (or a file, or none), and
// threads of the test feed its input and drain its output at once, so
// neither side can wedge the other. What needs a terminal, a descriptor of
// the test's own or a file size limit is POSIX's alone (process.cpp).

#ifndef SKYQUELL_PATH
#error "SKYQUELL_PATH must name the built program"
#endif

namespace {

// How long the program may go without reading or printing anything before
// it counts as hung.
constexpr ULONGLONG quietMilliseconds = 30000;

// How long a session waits, once the program has fallen silent, for a text
// it expects.
constexpr auto silence = std::chrono::milliseconds(2000);

constexpr DWORD pipeSize = 65536;

std::runtime_error systemError(const char* call) {
  return std::runtime_error(std::string(call) + " failed: error " + std::to_string(GetLastError()));
}

std::wstring toUtf16(const std::string& text) {
  int units =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), units);
  return wide;
}

// A word of a command line as the C runtime's parser (and
// CommandLineToArgvW) reads it back: quoted where it must be, with the
// backslashes before a quote doubled.
std::wstring quoted(const std::wstring& word) {
  if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    return word;
  }
  std::wstring text = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t unit : word) {
    if (unit == L'\\') {
      ++backslashes;
      continue;
    }
    text.append(unit == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    text += unit;
  }
  text.append(2 * backslashes, L'\\');
  return text + L"\"";
}

void closeHandle(HANDLE& handle) {
  if (handle != nullptr) {
    CloseHandle(handle);
  }
  handle = nullptr;
}

// A pipe whose one end the program inherits; the test's end is not.
struct Pipe {
  HANDLE programs = nullptr;
  HANDLE tests = nullptr;
};

Pipe makePipe(bool programReads) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE reading = nullptr;
  HANDLE writing = nullptr;
  if (CreatePipe(&reading, &writing, &inherited, pipeSize) == 0) {
    throw systemError("CreatePipe");
  }
  Pipe pipe = programReads ? Pipe{reading, writing} : Pipe{writing, reading};
  SetHandleInformation(pipe.tests, HANDLE_FLAG_INHERIT, 0);
  return pipe;
}

HANDLE createOutputFile(const char* path) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE file =
      CreateFileW(toUtf16(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    throw systemError("CreateFileW");
  }
  return file;
}

// A started program: the test's ends of its pipes, null where there is none.
struct Started {
  HANDLE process = nullptr;
  HANDLE input = nullptr;
  HANDLE output = nullptr;
  HANDLE errors = nullptr;
};

Started start(const Launch& launch) {
  if (launch.onTerminal || launch.input == Launch::Input::descriptor ||
      launch.input == Launch::Input::backgroundTerminal ||
      launch.output == Launch::Output::descriptor || launch.outputSizeLimit > 0) {
    throw std::runtime_error("the Windows process runner has no terminals, descriptors or limits");
  }
  Started started;
  HANDLE programsInput = nullptr;
  HANDLE programsOutput = nullptr;
  HANDLE programsErrors = nullptr;
  if (launch.input == Launch::Input::pipe) {
    Pipe pipe = makePipe(true);
    programsInput = pipe.programs;
    started.input = pipe.tests;
  }
  if (launch.output == Launch::Output::pipe) {
    Pipe pipe = makePipe(false);
    programsOutput = pipe.programs;
    started.output = pipe.tests;
  } else if (launch.output == Launch::Output::file) {
    programsOutput = createOutputFile(launch.outputPath);
  }
  if (launch.errorsToOutput) {
    programsErrors = programsOutput;
  } else {
    Pipe pipe = makePipe(false);
    programsErrors = pipe.programs;
    started.errors = pipe.tests;
  }

  std::wstring program = toUtf16(SKYQUELL_PATH);
  std::wstring commandLine = quoted(L"skyquell");
  for (const std::string& argument : launch.arguments) {
    commandLine += L" " + quoted(toUtf16(argument));
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = programsInput;
  startup.hStdOutput = programsOutput;
  startup.hStdError = programsErrors;
  PROCESS_INFORMATION process{};
  BOOL created = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                nullptr, nullptr, &startup, &process);
  DWORD error = GetLastError();
  closeHandle(programsInput);
  if (programsErrors != programsOutput) {
    closeHandle(programsErrors);
  }
  closeHandle(programsOutput);
  if (created == 0) {
    closeHandle(started.input);
    closeHandle(started.output);
    closeHandle(started.errors);
    SetLastError(error);
    throw systemError("CreateProcessW");
  }
  CloseHandle(process.hThread);
  started.process = process.hProcess;
  return started;
}

int exitCodeOf(HANDLE process) {
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  return static_cast<int>(code);
}

// Reads `from` to its end into `into`, noting the time of every piece.
void drain(HANDLE from, std::string& into, std::atomic<ULONGLONG>& lastHeard) {
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(from, buffer, sizeof buffer, &got, nullptr) != 0 && got > 0) {
    into.append(buffer, got);
    lastHeard = GetTickCount64();
  }
}

// Writes `text` until it is all taken; false if the program has closed
// its end first.
bool feed(HANDLE to, std::string_view text, std::atomic<ULONGLONG>& lastHeard) {
  while (!text.empty()) {
    DWORD written = 0;
    DWORD piece = static_cast<DWORD>(std::min<std::size_t>(text.size(), pipeSize));
    if (WriteFile(to, text.data(), piece, &written, nullptr) == 0) {
      return false;
    }
    text.remove_prefix(written);
    lastHeard = GetTickCount64();
  }
  return true;
}

}  // namespace

ProcessResult runBuiltProgram(const Launch& launch, std::string_view input) {
  Started started = start(launch);
  ProcessResult result{};
  std::atomic<ULONGLONG> lastHeard = GetTickCount64();
  std::vector<std::thread> threads;
  if (started.input != nullptr) {
    threads.emplace_back([&] {
      (void)feed(started.input, input, lastHeard);
      closeHandle(started.input);
    });
  }
  if (started.output != nullptr) {
    threads.emplace_back([&] { drain(started.output, result.output, lastHeard); });
  }
  if (started.errors != nullptr) {
    threads.emplace_back([&] { drain(started.errors, result.errors, lastHeard); });
  }
  while (WaitForSingleObject(started.process, 500) == WAIT_TIMEOUT) {
    if (GetTickCount64() - lastHeard > quietMilliseconds) {
      ADD_FAILURE() << "the program hung";
      TerminateProcess(started.process, 255);
    }
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  result.status = exitCodeOf(started.process);
  closeHandle(started.output);
  closeHandle(started.errors);
  closeHandle(started.process);
  return result;
}

// A session's program, and what a thread of the test has read of its
// output that readUntil has not yet taken.
struct WindowsSession {
  Started started;
  std::thread reader;
  std::mutex lock;
  std::condition_variable heard;
  std::string printed;
  bool ended = false;
};

ProcessSession::ProcessSession() : windows_(std::make_unique<WindowsSession>()) {
  windows_->started = start({});
  closeHandle(windows_->started.errors);
  WindowsSession& session = *windows_;
  session.reader = std::thread([&session] {
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(session.started.output, buffer, sizeof buffer, &got, nullptr) != 0 && got > 0) {
      std::lock_guard<std::mutex> held(session.lock);
      session.printed.append(buffer, got);
      session.heard.notify_all();
    }
    std::lock_guard<std::mutex> held(session.lock);
    session.ended = true;
    session.heard.notify_all();
  });
}

ProcessSession::~ProcessSession() {
  WindowsSession& session = *windows_;
  closeHandle(session.started.input);
  if (session.started.process != nullptr) {
    TerminateProcess(session.started.process, 255);
    WaitForSingleObject(session.started.process, INFINITE);
  }
  if (session.reader.joinable()) {
    session.reader.join();
  }
  closeHandle(session.started.output);
  closeHandle(session.started.process);
}

std::string ProcessSession::readUntil(std::string_view marker) {
  WindowsSession& session = *windows_;
  std::unique_lock<std::mutex> held(session.lock);
  std::size_t found = 0;
  while (!failed_) {
    pending_ += session.printed;
    session.printed.clear();
    if ((found = pending_.find(marker)) != std::string::npos) {
      break;
    }
    // The program waits for an answer once it has printed its question, so
    // a short silence means the marker is not coming.
    if (session.ended || !session.heard.wait_for(held, silence, [&] {
          return !session.printed.empty() || session.ended;
        })) {
      pending_ += session.printed;
      session.printed.clear();
      if ((found = pending_.find(marker)) != std::string::npos) {
        break;
      }
      ADD_FAILURE() << "the program never printed \"" << marker << "\"; it printed:\n" << pending_;
      failed_ = true;
    }
  }
  return takePrinted(found + marker.size());
}

// The reader thread keeps draining the output meanwhile, so a long answer
// cannot wedge the program on a full output pipe.
void ProcessSession::send(std::string_view text) {
  std::atomic<ULONGLONG> lastHeard = GetTickCount64();
  if (!feed(windows_->started.input, text, lastHeard)) {
    ADD_FAILURE() << "the program no longer reads its input";
  }
}

std::string ProcessSession::finish(int& status) {
  WindowsSession& session = *windows_;
  closeHandle(session.started.input);
  WaitForSingleObject(session.started.process, INFINITE);
  session.reader.join();
  status = exitCodeOf(session.started.process);
  closeHandle(session.started.process);
  std::string rest = pending_ + session.printed;
  pending_.clear();
  session.printed.clear();
  return rest;
}
