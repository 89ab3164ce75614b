#include "shell.h"

#include <cstring>
#include <string>

#include "alien_defence.h"
#include "calculations.h"
#include "console.h"
#include "monster_adventure.h"
#include "session.h"
#include "target_practice.h"

namespace {

using Feature = void (*)(Session&);

// The calculations draw nothing, and Basic Calculations reports nothing.
void calculations(Session& session) { basicCalculations(session.console); }

// "TargetPractice" as one word, like the two blanks before "Goodbye" and
// the ones that close some lines, is the dialogue that scripts match byte
// for byte: do not correct it. Quitting runs no feature.
constexpr MenuItem<Feature> features[] = {
    {"Basic Calculations", calculations}, {"Artillery Table", artilleryTable},
    {"TargetPractice", targetPractice},   {"Skyquell", alienGame},
    {"Gloamstalk", monsterGame},          {"Quit the program", nullptr},
};
constexpr Menu<Feature> mainMenuLines{
    .heading = "Please choose one of the following options: ",
    .items = features,
    .complaint = "\nThat value was not from 1 to 6, please enter a value that is from 1 to 6. \n\n",
};

void displayTitle(Console& console) {
  printLine(console, "Skyquell, Gloamstalk, and Calculations");
  endLine(console);
  printLine(console, "This program provides a list of games that can be played.");
  endLine(console);
}

// The main menu: runs the features chosen until Quit, then the farewell.
void mainMenu(Session& session) {
  Console& console = session.console;
  for (Feature feature = chooseFrom(console, mainMenuLines); feature != nullptr;
       feature = chooseFrom(console, mainMenuLines)) {
    feature(session);
  }
  endLine(console);
  printLine(console, "You have chosen to quit.  Goodbye");
  endLine(console);
}

// The user's line is ended as at the end of input; the read error is the
// failure to report even if that last write fails too.
int reportReadError(Console& console, const ReadError& failure) {
  try {
    endLine(console);
  } catch (const WriteError&) {
  }
  printErrors(console, std::string("skyquell: read error: ") + std::strerror(failure.error) + "\n");
  return 1;
}

// The title and the main menu. An end of input is a normal end of the
// session: the line the read was on is ended, and the program is done.
void playSession(Session& session) {
  Console& console = session.console;
  try {
    displayTitle(console);
    mainMenu(session);
  } catch (const EndOfInput&) {
    endLine(console);
  }
}

}  // namespace

int reportWriteError(Console& console, const WriteError& failure) {
  printErrors(console,
              std::string("skyquell: write error: ") + std::strerror(failure.error) + "\n");
  return 1;
}

int runProgram(Session& session) {
  startInput(session.console);
  try {
    playSession(session);
    return 0;
  } catch (const ReadError& failure) {
    return reportReadError(session.console, failure);
  } catch (const WriteError& failure) {
    return reportWriteError(session.console, failure);
  }
}
