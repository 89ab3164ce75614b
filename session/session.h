#pragma once

#include "reports.h"

struct Console;  // console.h
struct Draws;    // ballistics.h

// A session is one run of the program's dialogue, from the title to the
// farewell or the end of input: what every feature is handed by the shell
// and works with while it runs. It holds the console the feature talks
// through, the random draws its games take (in the order they are taken, so
// one seed plays one game) and who hears its reports. Nothing of it is kept
// anywhere else: the program makes one in main, and a test or the fuzzer
// runs a session of its own by making another, with scripted ends, known
// draws or a listener that records.
struct Session {
  Console& console;
  Draws& draws;
  Listener listener;
};
