#include "console.h"
#include "console_ends.h"

// Beside the ends, not in the console library: the tests and the fuzzer
// link that library and make consoles over ends of their own.
Console processConsole() { return Console(processEnds()); }
