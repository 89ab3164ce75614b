#include "console.h"

// At a console the standard streams already serve as they are.
void connectConsole() {}
