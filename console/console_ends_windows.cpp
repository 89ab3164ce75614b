#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <string_view>

#include "console_ends.h"
#include "typed_lines.h"

// The console's ends on Windows, on the process's standard handles.
//
// Over a pipe or a file the bytes go through ReadFile and WriteFile as
// they are: the C library's descriptors would be in text mode, which turns
// every "\n" written into "\r\n" and takes a Ctrl-Z byte read for the end.
// So a script gets the same bytes as on Linux.
//
// At a console the answers are read with ReadConsoleW, the console's own
// line editing and history included, and the UTF-16 it gives is handed on
// as UTF-8 with "\n" line ends; the output is written to it as UTF-16 too,
// whatever the console's code page. A line that begins with Ctrl-Z is the
// end of input, as Windows programs take it.
//
// A failure is given as the errno value whose words are the ones the
// program prints on Linux for it.

namespace {

// The most a single ReadFile or WriteFile is asked for.
constexpr std::size_t largestTransfer = std::size_t{1} << 30;

// A reader gone is a broken pipe, as on Linux (where the program would
// otherwise end by SIGPIPE, which Windows does not have).
int errnoOf(DWORD error) {
  switch (error) {
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED:
      return EPIPE;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILE_TOO_LARGE:
      return EFBIG;
    case ERROR_ACCESS_DENIED:
      return EACCES;
    default:
      return EIO;
  }
}

// A process started without one of its standard handles has none there,
// as a closed descriptor on Linux.
bool isOpen(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return isOpen(handle) && GetConsoleMode(handle, &mode) != 0;
}

DWORD transferSize(std::size_t length) {
  return static_cast<DWORD>(std::min(length, largestTransfer));
}

long readHandle(HANDLE handle, char* into, std::size_t room) {
  if (!isOpen(handle)) {
    return -EBADF;
  }
  DWORD got = 0;
  if (ReadFile(handle, into, transferSize(room), &got, nullptr) != 0) {
    return static_cast<long>(got);
  }
  DWORD error = GetLastError();
  // The writer of a pipe has closed its end: the end of input.
  if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) {
    return 0;
  }
  return -errnoOf(error);
}

int writeHandle(HANDLE handle, const char* data, std::size_t length) {
  if (!isOpen(handle)) {
    return EBADF;
  }
  while (length > 0) {
    DWORD written = 0;
    if (WriteFile(handle, data, transferSize(length), &written, nullptr) == 0) {
      return errnoOf(GetLastError());
    }
    data += written;
    length -= written;
  }
  return 0;
}

// ---------------------------------------------------------------- text between UTF-16 and UTF-8

std::wstring toUtf16(std::string_view text) {
  if (text.empty()) {
    return {};
  }
  auto length = static_cast<int>(text.size());
  int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), units);
  return wide;
}

// ---------------------------------------------------------------- the console

// What the console has given and the reads have not yet taken.
struct Typing {
  HANDLE handle;
  TypedLines lines{};
  std::size_t taken = 0;
};

long readConsole(Typing& typing, char* into, std::size_t room) {
  std::string& ready = typing.lines.ready;
  while (typing.taken == ready.size()) {
    ready.clear();
    typing.taken = 0;
    if (typing.lines.ended) {
      return 0;
    }
    wchar_t typed[4096];
    DWORD got = 0;
    if (ReadConsoleW(typing.handle, typed, static_cast<DWORD>(std::size(typed)), &got, nullptr) ==
        0) {
      DWORD error = GetLastError();
      if (error != ERROR_OPERATION_ABORTED) {
        return -errnoOf(error);
      }
      got = 0;
    }
    if (got == 0) {
      // Ctrl-C cuts a read short while its handler ends the program on
      // another thread; read again meanwhile.
      Sleep(50);
      continue;
    }
    // wchar_t is UTF-16 on Windows.
    takeTyped(typing.lines, std::u16string_view(reinterpret_cast<const char16_t*>(typed), got));
  }
  std::size_t count = std::min(room, ready.size() - typing.taken);
  ready.copy(into, count, typing.taken);
  typing.taken += count;
  return static_cast<long>(count);
}

// An unfinished UTF-8 sequence at the end of a write waits for the next.
struct Screen {
  HANDLE handle;
  std::string carried{};
};

int writeConsole(Screen& screen, const char* data, std::size_t length) {
  std::string text = screen.carried + std::string(data, length);
  std::size_t complete = completeUtf8(text);
  screen.carried = text.substr(complete);
  std::wstring wide = toUtf16(std::string_view(text).substr(0, complete));
  std::wstring_view rest = wide;
  while (!rest.empty()) {
    DWORD written = 0;
    if (WriteConsoleW(screen.handle, rest.data(), transferSize(rest.size()), &written, nullptr) ==
        0) {
      return errnoOf(GetLastError());
    }
    rest.remove_prefix(written);
  }
  return 0;
}

// ---------------------------------------------------------------- the ends

// Ctrl-C (or Ctrl-Break) ends the program at once, as SIGINT does on
// Linux, with the status a shell shows there for it.
constexpr UINT interruptedStatus = 130;

BOOL WINAPI endWhenInterrupted(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
    ExitProcess(interruptedStatus);
  }
  return FALSE;
}

ConsoleEnds::Read readerOf(HANDLE handle) {
  if (isConsole(handle)) {
    auto typing = std::make_shared<Typing>(Typing{.handle = handle});
    return [typing](char* into, std::size_t room) { return readConsole(*typing, into, room); };
  }
  return [handle](char* into, std::size_t room) { return readHandle(handle, into, room); };
}

ConsoleEnds::Write writerOf(HANDLE handle) {
  if (isConsole(handle)) {
    auto screen = std::make_shared<Screen>(Screen{.handle = handle});
    return [screen](const char* data, std::size_t length) {
      return writeConsole(*screen, data, length);
    };
  }
  return
      [handle](const char* data, std::size_t length) { return writeHandle(handle, data, length); };
}

}  // namespace

ConsoleEnds processEnds() {
  SetConsoleCtrlHandler(endWhenInterrupted, TRUE);
  return {readerOf(GetStdHandle(STD_INPUT_HANDLE)), writerOf(GetStdHandle(STD_OUTPUT_HANDLE)),
          writerOf(GetStdHandle(STD_ERROR_HANDLE))};
}
