#include "shell.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "console.h"

#if !defined(SKYQUELL_VERSION) || !defined(SKYQUELL_HOMEPAGE) || !defined(SKYQUELL_BUG_ADDRESS)
#error "the build must give the project's version, home page and bug address"
#endif

// The command line is read by the program's own code rather than the C
// library's getopt_long, whose rules and messages differ between C
// libraries (mingw's words a value given to --version otherwise). It
// follows GNU's rules: options and operands may be mixed (POSIXLY_CORRECT
// stops at the first operand), "--" ends the options, a long option may be
// shortened to any prefix that names it alone and takes its value after
// '=' or as the next word, and short options may be grouped.

namespace {

constexpr int badUsage = 2;

enum class Option { help, version, seed };

struct LongOption {
  std::string_view name;
  Option option;
  bool takesValue;
};

constexpr LongOption longOptions[] = {
    {"help", Option::help, false},
    {"version", Option::version, false},
    {"seed", Option::seed, true},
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

int usageError(Console& console, std::string_view problem) {
  printErrors(console, "skyquell: " + std::string(problem) +
                           "\nTry 'skyquell --help' for more information.\n");
  return badUsage;
}

// A plain decimal, digits only: no sign, no blanks, nothing after it.
bool parseSeed(std::string_view text, std::uint32_t& seed) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, seed);
  return error == std::errc{} && stop == end;
}

// The option that `name` spells out or begins, when it is the only one.
// An empty name begins every option, so it names none.
const LongOption* findLongOption(std::string_view name) {
  const LongOption* found = nullptr;
  int beginning = 0;
  for (const LongOption& known : longOptions) {
    if (known.name == name) {
      return &known;
    }
    if (known.name.starts_with(name)) {
      found = &known;
      ++beginning;
    }
  }
  return beginning == 1 ? found : nullptr;
}

int printText(Console& console, std::string_view text) {
  try {
    printLines(console, text);
    return 0;
  } catch (const WriteError& failure) {
    return reportWriteError(console, failure);
  }
}

// Where the words of the command line stand while they are read.
struct Reading {
  Console& console;
  int argc;
  char** argv;
  int next = 1;                               // the next word to read
  std::optional<std::string_view> operand{};  // the first operand met
  std::uint32_t& seed;
};

// Acts on one option; returns startDialogue to read on, or the status.
int act(Reading& reading, Option option, std::string_view value) {
  switch (option) {
    case Option::help:
      return printText(reading.console, usage);
    case Option::version:
      return printText(reading.console, version);
    case Option::seed:
      if (!parseSeed(value, reading.seed)) {
        return usageError(reading.console, "invalid seed '" + std::string(value) + "'");
      }
      return startDialogue;
  }
  return startDialogue;
}

// "--name", "--name=value" or "--name value" (which takes the next word).
int readLongOption(Reading& reading, std::string_view word) {
  std::string_view body = word.substr(2);
  std::size_t equals = body.find('=');
  const LongOption* found = findLongOption(body.substr(0, equals));
  if (found == nullptr) {
    return usageError(reading.console, "unrecognized option '" + std::string(word) + "'");
  }
  std::string name = "--" + std::string(found->name);
  if (!found->takesValue) {
    if (equals != std::string_view::npos) {
      return usageError(reading.console, "option '" + name + "' doesn't allow an argument");
    }
    return act(reading, found->option, {});
  }
  if (equals != std::string_view::npos) {
    return act(reading, found->option, body.substr(equals + 1));
  }
  if (reading.next >= reading.argc) {
    return usageError(reading.console, "option '" + name + "' requires an argument");
  }
  return act(reading, found->option, reading.argv[reading.next++]);
}

// "-h", alone or grouped: the first letter decides, as -h ends the reading.
int readShortOptions(Reading& reading, std::string_view word) {
  char letter = word[1];
  if (letter != 'h') {
    return usageError(reading.console, std::string("invalid option -- '") + letter + "'");
  }
  return act(reading, Option::help, {});
}

}  // namespace

int parseOptions(Console& console, int argc, char* argv[], std::uint32_t& seed) {
  const bool stopAtOperand = std::getenv("POSIXLY_CORRECT") != nullptr;
  Reading reading{.console = console, .argc = argc, .argv = argv, .seed = seed};
  while (reading.next < argc) {
    std::string_view word = argv[reading.next++];
    if (word == "--") {
      if (!reading.operand && reading.next < argc) {
        reading.operand = argv[reading.next];
      }
      break;
    }
    int status = startDialogue;
    if (word.starts_with("--")) {
      status = readLongOption(reading, word);
    } else if (word.size() > 1 && word[0] == '-') {
      status = readShortOptions(reading, word);
    } else {
      if (!reading.operand) {
        reading.operand = word;
      }
      if (stopAtOperand) {
        break;
      }
    }
    if (status != startDialogue) {
      return status;
    }
  }
  if (reading.operand) {
    return usageError(console, "extra operand '" + std::string(*reading.operand) + "'");
  }
  return startDialogue;
}
