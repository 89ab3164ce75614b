#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Console;  // console.h
struct Session;  // session.h
struct WriteError;

// The program shell, above every feature: the title, the main menu and its
// dispatch to the features, and the program from start to end. The console
// layer below the features is console.h.

// ---------------------------------------------------------------- program (menu.cpp)

// The whole dialogue: the title, then the main menu, which runs the
// features chosen until Quit and says farewell. Returns the exit status: 0
// after quit or at end of input, 1 after a read or write error (reported
// on the console's error end). The features talk through the session's
// console, the games draw from its draws, and its listener hears the
// reports.
int runProgram(Session& session);
// Says on the console's error end that the output could not be written,
// and why; returns the exit status for it, 1.
int reportWriteError(Console& console, const WriteError& failure);

// ---------------------------------------------------------------- options (options.cpp)

// What parseOptions returns when the program should go on to the dialogue.
constexpr int startDialogue = -1;
// Reads the command line by GNU getopt_long's rules: --help (-h), --version and
// --seed N (0 to 4294967295, written to `seed`; untouched without it). After
// the help or the version, returns 0 (1 on a write error); after a bad
// option, value or operand, prints the problem on the console's error end
// and returns 2; otherwise returns startDialogue. The help and the version
// go to the console's output.
int parseOptions(Console& console, int argc, char* argv[], std::uint32_t& seed);

// ---------------------------------------------------------------- the command line
// (command_line.cpp)

// The words of the command line, the program's name first, as UTF-8 text:
// on Windows read from the process's own UTF-16 command line, as `argv`
// there is in the ANSI code page; elsewhere `argv`'s bytes.
std::vector<std::string> commandLine(int argc, char* argv[]);
