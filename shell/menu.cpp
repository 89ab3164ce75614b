#include "shell.h"

#include <cstring>
#include <iostream>

#include "alien_defence.h"
#include "calculations.h"
#include "console.h"
#include "monster_adventure.h"
#include "target_practice.h"

namespace {

using Feature = void (*)(Draws&);

// The calculations draw nothing.
void calculations(Draws& /*draws*/) { basicCalculations(); }
void table(Draws& /*draws*/) { artilleryTable(); }

// "TargetPractice" as one word, like the two blanks before "Goodbye" and
// the ones that close some lines, is the dialogue that scripts match byte
// for byte: do not correct it. Quitting runs no feature.
constexpr MenuItem<Feature> features[] = {
    {"Basic Calculations", calculations}, {"Artillery Table", table},
    {"TargetPractice", targetPractice},   {"Skyquell", alienGame},
    {"Gloamstalk", monsterGame},          {"Quit the program", nullptr},
};
constexpr Menu<Feature> mainMenuLines{
    .heading = "Please choose one of the following options: ",
    .items = features,
    .complaint = "\nThat value was not from 1 to 6, please enter a value that is from 1 to 6. \n\n",
};

void displayTitle() {
  printLine("Skyquell, Gloamstalk, and Calculations");
  endLine();
  printLine("This program provides a list of games that can be played.");
  endLine();
}

// The main menu: runs the features chosen until Quit, then the farewell.
void mainMenu(Draws& draws) {
  for (Feature feature = chooseFrom(mainMenuLines); feature != nullptr;
       feature = chooseFrom(mainMenuLines)) {
    feature(draws);
  }
  endLine();
  printLine("You have chosen to quit.  Goodbye");
  endLine();
}

// The user's line is ended as at the end of input; the read error is the
// failure to report even if that last write fails too.
int reportReadError(const ReadError& failure) {
  try {
    endLine();
  } catch (const WriteError&) {
  }
  std::cerr << "skyquell: read error: " << std::strerror(failure.error) << '\n';
  return 1;
}

// The title and the main menu. An end of input is a normal end of the
// session: the line the read was on is ended, and the program is done.
void playSession(Draws& draws) {
  try {
    displayTitle();
    mainMenu(draws);
  } catch (const EndOfInput&) {
    endLine();
  }
}

}  // namespace

int reportWriteError(const WriteError& failure) {
  std::cerr << "skyquell: write error: " << std::strerror(failure.error) << '\n';
  return 1;
}

int runProgram(Draws& draws) {
  startInput();
  try {
    playSession(draws);
    return 0;
  } catch (const ReadError& failure) {
    return reportReadError(failure);
  } catch (const WriteError& failure) {
    return reportWriteError(failure);
  }
}
