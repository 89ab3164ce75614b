#include "calculations.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "ballistics.h"
#include "console.h"

namespace {

constexpr int varyAngle = 1;
constexpr int varyVelocity = 2;

constexpr int variedWidth = 7;
constexpr int rangeWidth = 10;
constexpr int decimals = 3;
constexpr std::string_view columnGap = "        ";

// Writes `value` as "%*.3f" would, right-aligned in `width` characters;
// returns the end of what it wrote. A wider value widens the field.
// to_chars gives the same correctly rounded digits as printf, and the same
// "inf", "nan" and signs, without printf's format parsing and locale work.
char* putFixed(char* out, char* end, double value, int width) {
  char* last = std::to_chars(out, end, value, std::chars_format::fixed, decimals).ptr;
  auto length = last - out;
  if (length >= width) {
    return last;
  }
  auto padding = width - length;
  std::memmove(out + padding, out, static_cast<std::size_t>(length));
  std::fill_n(out, padding, ' ');
  return out + width;
}

int askWhatToVary() {
  static constexpr Menu whatToVary{
      .lines =
          "Which do you want to vary? Enter:\n"
          "(1) Angle\n"
          "(2) Velocity\n",
      .first = varyAngle,
      .last = varyVelocity,
      .complaint = "You must enter 1 or 2. ",
  };
  return chooseFrom(whatToVary);
}

void printTableHeader(int option) {
  if (option == varyAngle) {
    printLine("   Angle         Distance");
    printLine(" (Degrees)        (Feet)");
  } else {
    printLine(" Velocity        Distance");
    printLine("  (MPH)           (Feet)");
  }
  printLine("=========================");
}

// Rows end in a plain newline, not an end of line: a long table goes out
// in large writes, and the ends of line after it flush it.
void printTableRows(double angle, double velocity, int rowCount, int option, double step) {
  double& varied = option == varyAngle ? angle : velocity;
  ArtilleryRow row;
  for (int rowIndex = 0; rowIndex < rowCount; ++rowIndex) {
    double range = projectileRange(angle, velocity);
    print(formatArtilleryRow(varied, range, row));
    varied += step;
  }
}

}  // namespace

std::string_view formatArtilleryRow(double varied, double range, ArtilleryRow& row) {
  char* end = row.data() + row.size();
  char* out = putFixed(row.data(), end, varied, variedWidth);
  out = std::copy(columnGap.begin(), columnGap.end(), out);
  out = putFixed(out, end, range, rangeWidth);
  *out++ = '\n';
  return {row.data(), static_cast<std::size_t>(out - row.data())};
}

void artilleryTable() {
  endLine();
  printLine("Artillery Table");
  endLine();
  print("What is the initial angle in degrees? ");
  double angle = getElevationAngle();
  print("What is the initial velocity in mph? ");
  double velocity = getVelocity();
  print("How many rows do you want displayed in the table? ");
  int rowCount = getPositiveInteger();
  int option = askWhatToVary();
  print("By how much would you like each row of the table to increase? ");
  double step = getPositiveDouble();
  endLine();
  endLine();
  printTableHeader(option);
  printTableRows(angle, velocity, rowCount, option, step);
  endLine();
  endLine();
}
