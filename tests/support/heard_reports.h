#pragma once

#include <string>
#include <vector>

#include "reports.h"

// Records the reports its listener hears, in order: a test puts
// listener() into the session it runs.

// One report: its kind's name ("field", "target", "shot", ...) and its
// fields in the schema's order: numbers (a flag as 1 or 0, a varied
// quantity as 1 for the angle and 2 for the velocity) in `numbers`, texts
// in `texts`, a table's curve in `curve`.
struct Heard {
  std::string what;
  std::vector<double> numbers;
  std::vector<std::string> texts;
  std::vector<TableRow> curve;
};

class HeardReports {
 public:
  HeardReports();
  ~HeardReports() = default;
  HeardReports(const HeardReports&) = delete;
  HeardReports& operator=(const HeardReports&) = delete;
  // The listener that records into this.
  Listener listener() const { return recorder_; }
  // Every report so far.
  const std::vector<Heard>& all() const;
  // The reports of one kind, in order.
  std::vector<Heard> of(const std::string& what) const;

 private:
  std::vector<Heard> heard_;
  Listener recorder_;
};
