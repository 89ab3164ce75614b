#pragma once

#include <array>
#include <cstddef>
#include <string_view>

struct Console;  // console.h
struct Session;  // session.h

// The calculation tools: Basic Calculations (four one-shot calculators on
// the plane and the projectile model) and the Artillery Table (ranges for
// an elevation or a velocity that grows by a fixed step from row to row).

// ----------------------------------------------------- Basic Calculations (basic_calculations.cpp)

// The feature behind main-menu choice 1: the submenu loop, until the user
// picks 5 (Exit Menu). Its four screens compute the distance between two
// points, the horizontal angle from one to the other, a projectile's range
// and the point reached along a heading.
void basicCalculations(Console& console);

// ----------------------------------------------------------- Artillery Table (artillery_table.cpp)

// The feature behind main-menu choice 2: reads the starting angle and
// velocity, the row count, what to vary and the step, then prints the table.
// The table ends early after the last row whose varied value is finite, when
// the steps carry it past the range of a double.
void artilleryTable(Session& session);

// ----------------------------------------------------------- table rows (row_format.cpp)
//
// Steps of the table, exposed for tests.

// Room for the longest row: each value may take a sign, 309 integer digits,
// the point and three decimals, plus the eight blanks and the newline.
inline constexpr std::size_t artilleryRowCapacity = 2 * (1 + 309 + 1 + 3) + 8 + 1;
using ArtilleryRow = std::array<char, artilleryRowCapacity>;

// Writes one table row at `out`, exactly the text that
// "%7.3f        %10.3f\n" makes of the two values, and returns its end (no
// terminating zero). It may also change a few characters past that end, but
// none beyond artilleryRowCapacity characters from `out`.
char* putArtilleryRow(char* out, double varied, double range);

// The same row, formatted into `row`; returns that text.
std::string_view formatArtilleryRow(double varied, double range, ArtilleryRow& row);
