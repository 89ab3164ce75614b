#include "alien_defence.h"

void alienGame() {}
