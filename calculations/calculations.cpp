/*
 * Defines parameterless overloads with empty bodies, distinct from the header's one-argument
 * functions.
 */
#include "calculations.h"

void basicCalculations() {}
void artilleryTable() {}
