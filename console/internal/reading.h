#pragma once

#include "console.h"

// The console's reads of one token (console.cpp), that the questions are
// made of. A read takes one blank-separated token as the standard
// extraction reads it (numbers.h); what follows a number inside a token
// stays for the next read. Each first writes out what the output holds, so
// that the question shows; at the end of the input or after a failed read
// it throws EndOfInput or ReadError.

// Reads an integer. False after a failed read (not a number, or out of the
// type's range): the rest of that token has then been discarded.
bool readInt(Console& console, int& value);

// Reads a finite real; false after a failed read, as readInt.
bool readReal(Console& console, double& value);

// Reads the next non-blank character; the rest of its token stays.
char readChar(Console& console);
