#include "shell.h"

#include <getopt.h>

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console.h"

#if !defined(SKYQUELL_VERSION) || !defined(SKYQUELL_HOMEPAGE) || !defined(SKYQUELL_BUG_ADDRESS)
#error "the build must give the project's version, home page and bug address"
#endif

namespace {

constexpr int badUsage = 2;

// Values getopt_long returns for the options that have no short form.
enum LongOnly { versionOption = 256, seedOption };

constexpr option longOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, versionOption},
    {"seed", required_argument, nullptr, seedOption},
    {nullptr, 0, nullptr, 0},
};

constexpr std::string_view usage =
    "Usage: skyquell [--seed N]\n"
    "       skyquell --help | --version\n"
    "A ballistics toolbox and three text games at the console.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "      --seed N   seed the games with N (0 to 4294967295) to replay them\n"
    "\n"
    "The rules of the games: man skyquell\n"
    "\n"
    "Report bugs to: " SKYQUELL_BUG_ADDRESS
    "\n"
    "skyquell home page: <" SKYQUELL_HOMEPAGE ">\n";

constexpr std::string_view version =
    "skyquell " SKYQUELL_VERSION
    "\n"
    "Copyright (C) 2026 The Skyquell developers\n"
    "License MIT: <https://opensource.org/licenses/MIT>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

int usageError(Console& console, const std::string& problem) {
  printErrors(console, "skyquell: " + problem + "\nTry 'skyquell --help' for more information.\n");
  return badUsage;
}

// A plain decimal, digits only: no sign, no blanks, nothing after it.
bool parseSeed(std::string_view text, std::uint32_t& seed) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, seed);
  return error == std::errc{} && stop == end;
}

std::string longName(int value) {
  for (const option& known : longOptions) {
    if (known.name != nullptr && known.val == value) {
      return std::string("--") + known.name;
    }
  }
  return {};
}

// getopt_long is told to stay silent, so that every message names the
// program the same way whatever path started it. It leaves in optopt the
// option at fault: 0 for an unknown long one, whose word is `given`.
int rejectOption(Console& console, const char* given, bool missingArgument) {
  if (missingArgument) {
    return usageError(console, "option '" + longName(optopt) + "' requires an argument");
  }
  if (optopt == 0) {
    return usageError(console, std::string("unrecognized option '") + given + "'");
  }
  std::string name = longName(optopt);
  if (name.empty()) {
    return usageError(console,
                      std::string("invalid option -- '") + static_cast<char>(optopt) + "'");
  }
  return usageError(console, "option '" + name + "' doesn't allow an argument");
}

int printText(Console& console, std::string_view text) {
  try {
    printLines(console, text);
    return 0;
  } catch (const WriteError& failure) {
    return reportWriteError(console, failure);
  }
}

}  // namespace

int parseOptions(Console& console, int argc, char* argv[], std::uint32_t& seed) {
  // GNU's getopt_long stops at the first operand under POSIXLY_CORRECT by
  // itself; saying so here makes every C library do the same.
  const bool posixOrder = std::getenv("POSIXLY_CORRECT") != nullptr;
  opterr = 0;
  optind = 0;  // glibc: start afresh, so a second call parses its own arguments
  for (;;) {
    int found = getopt_long(argc, argv, posixOrder ? "+:h" : ":h", longOptions, nullptr);
    switch (found) {
      case -1:
        if (optind < argc) {
          return usageError(console, std::string("extra operand '") + argv[optind] + "'");
        }
        return startDialogue;
      case 'h':
        return printText(console, usage);
      case versionOption:
        return printText(console, version);
      case seedOption:
        if (!parseSeed(optarg, seed)) {
          return usageError(console, std::string("invalid seed '") + optarg + "'");
        }
        break;
      default:
        return rejectOption(console, argv[optind - 1], found == ':');
    }
  }
}
