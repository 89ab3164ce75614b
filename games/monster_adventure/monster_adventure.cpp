/*
 * Defines a monsterGame overload that takes no arguments and does nothing.
 */
#include "monster_adventure.h"

void monsterGame() {}
