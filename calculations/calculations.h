#pragma once

// The calculation tools: Basic Calculations and the Artillery Table.

// Not built yet: returns at once.
void basicCalculations();
// Not built yet: returns at once.
void artilleryTable();
