#include "reports.h"

#include <algorithm>

namespace {

// Keeps the run's rows in the table's order, each once.
void keepRun(TableCurve& curve) {
  CurveRow run[] = {curve.first, curve.lowest, curve.highest, curve.last};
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

void report(const Listener& listener, const Report& report) {
  if (listening(listener)) {
    listener.hear(listener.context, report);
  }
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
  curve.first = curve.lowest = curve.highest = curve.last = here;
  curve.runLeft = curve.rowsPerRun;
}

void reportTable(const Listener& listener, VariedQuantity varied, TableCurve& curve) {
  if (curve.rows > 0) {
    keepRun(curve);
  }
  report(listener, TableReport{.varied = varied, .rows = {curve.rows}, .curve = &curve.kept});
}
