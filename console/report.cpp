/*
 * Passes events to one registered listener and thins a table's rows to a curve for it. The
 * listener is a single shared pointer; while it is null, or lacks the callback for a report, that
 * report does nothing. A curve goes through startCurve, then startRun at the first row of each
 * run, then reportTable.
 */
#include <algorithm>

#include "console.h"

namespace {

const Listener* current = nullptr;

// Calls the listener's `call` with `arguments`, if anyone listens for it.
template <typename Call, typename... Arguments>
void tell(Call Listener::*call, Arguments... arguments) {
  if (current != nullptr && current->*call != nullptr) {
    (current->*call)(arguments...);
  }
}

// Keeps the run's rows in the table's order, each once.
void keepRun(TableCurve& curve) {
  CurveRow run[] = {curve.first, curve.lowest, curve.highest, curve.last};
  // Sorting puts equal indexes side by side, so comparing with the previous one is enough to drop
  // repeats: indexes 0, 7, 0, 7 keep rows 0 and 7.
  std::sort(std::begin(run), std::end(run),
            [](const CurveRow& a, const CurveRow& b) { return a.index < b.index; });
  long long previous = -1;
  for (const CurveRow& kept : run) {
    if (kept.index != previous) {
      curve.kept.push_back(kept.row);
      previous = kept.index;
    }
  }
}

}  // namespace

// Only the pointer is kept, so the listener must outlive its use here; null turns reporting off.
void listen(const Listener* listener) { current = listener; }

bool listening() { return current != nullptr; }

void reportField(int cannonX, int cannonY, int size, int revealLine) {
  tell(&Listener::field, cannonX, cannonY, size, revealLine);
}

void reportTarget(int x, int y, int hitRadius) { tell(&Listener::target, x, y, hitRadius); }

void reportShot(double x, double y, double distance, bool hit) {
  tell(&Listener::shot, x, y, distance, hit);
}

void reportAlien(int x, int y, int turn) { tell(&Listener::alien, x, y, turn); }

void reportFlash(double x, double y, double radius, bool revealed, int turn) {
  tell(&Listener::flash, x, y, radius, revealed, turn);
}

void reportMarshmallow(double x, double y, bool fed, int turn) {
  tell(&Listener::marshmallow, x, y, fed, turn);
}

// Runs of ceil(rowCount / curveRuns) rows, but never fewer rows than a
// run keeps: a short table is kept whole.
TableCurve startCurve(long long rowCount) {
  TableCurve curve;
  auto runs = static_cast<long long>(curveRuns);
  auto keptPerRun = static_cast<long long>(curvePoints / curveRuns);
  if (rowCount > static_cast<long long>(curvePoints)) {
    curve.rowsPerRun = std::max((rowCount + runs - 1) / runs, keptPerRun);
  }
  curve.kept.reserve(static_cast<std::size_t>(std::clamp<long long>(rowCount, 0, curvePoints)));
  return curve;
}

void startRun(TableCurve& curve, TableRow row) {
  if (curve.rows > 0) {
    keepRun(curve);
  }
  CurveRow here{curve.rows, row};
  // The first row stands for all four until later rows replace it.
  curve.first = curve.lowest = curve.highest = curve.last = here;
  curve.runLeft = curve.rowsPerRun;
}

void reportTable(int option, TableCurve& curve) {
  // No further startRun will close the last run, so it is kept here; without this its rows would
  // be missing from the curve.
  if (curve.rows > 0) {
    keepRun(curve);
  }
  tell(&Listener::table, option, curve.rows, curve.kept.data(), curve.kept.size());
}
