#include "calculations.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "ballistics.h"
#include "console.h"
#include "prompts.h"
#include "reports.h"
#include "session.h"

namespace {

// Rows are gathered into blocks of this size and written a whole block at a
// time; a row that crosses the end of a block is carried over into the next.
constexpr std::size_t blockSize = std::size_t{64} * 1024;

VariedQuantity askWhatToVary(Console& console) {
  static constexpr MenuItem<VariedQuantity> varied[] = {{"Angle", VariedQuantity::angle},
                                                        {"Velocity", VariedQuantity::velocity}};
  static constexpr Menu<VariedQuantity> whatToVary{
      .heading = "Which do you want to vary? Enter:",
      .items = varied,
      .complaint = "You must enter 1 or 2. ",
  };
  return chooseFrom(console, whatToVary);
}

void printTableHeader(Console& console, VariedQuantity option) {
  if (option == VariedQuantity::angle) {
    printLine(console, "   Angle         Distance");
    printLine(console, " (Degrees)        (Feet)");
  } else {
    printLine(console, " Velocity        Distance");
    printLine(console, "  (MPH)           (Feet)");
  }
  printLine(console, "=========================");
}

// Rows end in a plain newline, not an end of line: a long table goes out
// in large writes, and the ends of line after it flush it. A row needs a
// finite varied value to name it, so a table whose steps overflow ends
// after its last finite one. A table that is drawn adds every row to its
// curve too; one that is not runs the same loop without that step.
template <bool drawn>
void printTableRows(Console& console, double angle, double velocity, int rowCount,
                    VariedQuantity option, double step, TableCurve& curve) {
  double& varied = option == VariedQuantity::angle ? angle : velocity;
  std::vector<char> block(blockSize + artilleryRowCapacity);
  char* const first = block.data();
  char* const blockEnd = first + blockSize;
  char* out = first;
  // With the velocity varied the elevation stays, and so does its sine.
  const Elevation fixed = fixedElevation(angle);
  for (int rowIndex = 0; rowIndex < rowCount && std::isfinite(varied); ++rowIndex) {
    double range = option == VariedQuantity::angle ? projectileRange(angle, velocity)
                                                   : projectileRange(fixed, velocity);
    out = putArtilleryRow(out, varied, range);
    if constexpr (drawn) {
      addRow(curve, {varied, range});
    }
    if (out >= blockEnd) {
      print(console, std::string_view(first, blockSize));
      out = std::copy(blockEnd, out, first);
    }
    varied += step;
  }
  print(console, std::string_view(first, static_cast<std::size_t>(out - first)));
}

}  // namespace

void artilleryTable(Session& session) {
  Console& console = session.console;
  endLine(console);
  printLine(console, "Artillery Table");
  endLine(console);
  double angle = getElevationAngle(console, "What is the initial angle in degrees? ");
  double velocity = getVelocity(console, "What is the initial velocity in mph? ");
  int rowCount = getPositiveInteger(console, "How many rows do you want displayed in the table? ");
  VariedQuantity option = askWhatToVary(console);
  double step =
      getPositiveDouble(console, "By how much would you like each row of the table to increase? ");
  endLine(console);
  endLine(console);
  printTableHeader(console, option);
  report(session.listener, TableStartReport{.varied = option, .rows = {rowCount}});
  TableCurve curve = startCurve(listening(session.listener) ? rowCount : 0);
  if (listening(session.listener)) {
    printTableRows<true>(console, angle, velocity, rowCount, option, step, curve);
  } else {
    printTableRows<false>(console, angle, velocity, rowCount, option, step, curve);
  }
  endLine(console);
  endLine(console);
  reportTable(session.listener, option, curve);
}
