#include "shell.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

// Windows hands `argv` over in the ANSI code page, which cannot hold every
// word typed; the process's command line in UTF-16 can, and its words are
// made UTF-8 here, as the program echoes them in its messages. Elsewhere
// `argv` is the words' bytes as given.

#ifdef _WIN32

std::vector<std::string> commandLine(int argc, char* argv[]) {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (words == nullptr) {
    return {argv, argv + argc};
  }
  std::vector<std::string> utf8;
  for (int word = 0; word < count; ++word) {
    int bytes = WideCharToMultiByte(CP_UTF8, 0, words[word], -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(bytes > 0 ? bytes : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, words[word], -1, text.data(), bytes, nullptr, nullptr);
    text.pop_back();  // the terminating nul
    utf8.push_back(std::move(text));
  }
  LocalFree(words);
  return utf8;
}

#else

std::vector<std::string> commandLine(int argc, char* argv[]) { return {argv, argv + argc}; }

#endif
