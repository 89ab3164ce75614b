#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <string_view>

#include "console.h"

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

// Lone surrogates become U+FFFD, as the conversions do by default.
std::string toUtf8(std::wstring_view wide) {
  if (wide.empty()) {
    return {};
  }
  auto length = static_cast<int>(wide.size());
  int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, text.data(), bytes, nullptr, nullptr);
  return text;
}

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

// How many bytes of `text` end before an unfinished UTF-8 sequence at its
// end, which waits for the rest of its bytes.
std::size_t completePart(std::string_view text) {
  std::size_t lead = text.size();
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if ((byte & 0xC0) != 0x80) {
      lead = text.size() - back;
      break;
    }
  }
  if (lead == text.size()) {
    return lead;
  }
  auto first = static_cast<unsigned char>(text[lead]);
  std::size_t needed = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
  return text.size() - lead < needed ? lead : text.size();
}

bool isHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// ---------------------------------------------------------------- the console

constexpr wchar_t endOfInputKey = 0x1A;  // Ctrl-Z

// What the console has given and the reads have not yet taken.
struct Typing {
  HANDLE handle;
  std::string ready{};  // UTF-8, "\n" line ends
  std::size_t taken = 0;
  std::wstring carried{};  // a high surrogate or a '\r' whose partner comes next
  bool atLineStart = true;
  bool ended = false;
};

// Adds the typed units to what is ready: "\r\n" becomes "\n", and a line
// that begins with Ctrl-Z ends the input there.
void takeTyped(Typing& typing, std::wstring_view typed) {
  std::wstring units = typing.carried + std::wstring(typed);
  typing.carried.clear();
  if (!units.empty() && (isHighSurrogate(units.back()) || units.back() == L'\r')) {
    typing.carried = units.back();
    units.pop_back();
  }
  std::wstring line;
  for (std::size_t at = 0; at < units.size(); ++at) {
    wchar_t unit = units[at];
    if (typing.atLineStart && unit == endOfInputKey) {
      typing.ended = true;
      break;
    }
    typing.atLineStart = unit == L'\n';
    if (unit == L'\r' && at + 1 < units.size() && units[at + 1] == L'\n') {
      continue;
    }
    line += unit;
  }
  typing.ready += toUtf8(line);
}

long readConsole(Typing& typing, char* into, std::size_t room) {
  while (typing.taken == typing.ready.size()) {
    typing.ready.clear();
    typing.taken = 0;
    if (typing.ended) {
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
    takeTyped(typing, std::wstring_view(typed, got));
  }
  std::size_t count = std::min(room, typing.ready.size() - typing.taken);
  typing.ready.copy(into, count, typing.taken);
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
  std::size_t complete = completePart(text);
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
