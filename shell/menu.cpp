#include "shell.h"

#include <cstring>
#include <iostream>

#include "alien_defence.h"
#include "calculations.h"
#include "console.h"
#include "monster_adventure.h"
#include "target_practice.h"

namespace {

constexpr int quitChoice = 6;

// "TargetPractice" as one word, like the two blanks before "Goodbye" and
// the ones that close some lines, is the dialogue that scripts match byte
// for byte: do not correct it.
void printMainMenu() {
  printLine("Please choose one of the following options: ");
  printLine("(1) Basic Calculations");
  printLine("(2) Artillery Table");
  printLine("(3) TargetPractice");
  printLine("(4) Skyquell");
  printLine("(5) Gloamstalk");
  printLine("(6) Quit the program");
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
void playSession() {
  try {
    displayTitle();
    mainMenu();
  } catch (const EndOfInput&) {
    endLine();
  }
}

}  // namespace

void displayTitle() {
  printLine("Skyquell, Gloamstalk, and Calculations");
  endLine();
  printLine("This program provides a list of games that can be played.");
  endLine();
}

void mainMenu() {
  int userChoice;
  do {
    printMainMenu();
    userChoice = readChoice();
    mainMenuSelection(userChoice);
  } while (userChoice != quitChoice);
  endLine();
  printLine("You have chosen to quit.  Goodbye");
  endLine();
}

void mainMenuSelection(int userChoice) {
  switch (userChoice) {
    case 1:
      basicCalculations();
      break;
    case 2:
      artilleryTable();
      break;
    case 3:
      targetPractice();
      break;
    case 4:
      alienGame();
      break;
    case 5:
      monsterGame();
      break;
    case quitChoice:
      break;
    default:
      endLine();
      printLine("That value was not from 1 to 6, please enter a value that is from 1 to 6. ");
      endLine();
  }
}

int reportWriteError(const WriteError& failure) {
  std::cerr << "skyquell: write error: " << std::strerror(failure.error) << '\n';
  return 1;
}

int runProgram() {
  startInput();
  try {
    playSession();
    return 0;
  } catch (const ReadError& failure) {
    return reportReadError(failure);
  } catch (const WriteError& failure) {
    return reportWriteError(failure);
  }
}
