#pragma once

// The program shell, above every feature: the title, the main menu and its
// dispatch to the features, and the program from start to end. The console
// layer below the features is console.h.

// ---------------------------------------------------------------- program (menu.cpp)

// Prints the title block.
void displayTitle();
// The main menu loop; returns after the farewell.
void mainMenu();
// Carries out one main-menu choice, or complains about it.
void mainMenuSelection(int userChoice);
// Title and main menu to their end; returns the exit status: 0 after quit
// or at end of input, 1 after a read or write error (reported on standard
// error).
int runProgram();
