#pragma once

#include <string>
#include <vector>

#include "console.h"

// Hears the features' reports while alive, in order; nobody hears them
// once it goes.

// One report: what it is ("field", "target", "shot", "alien", "flash",
// "marshmallow", "table") and its numbers in the listener's order, a flag
// as 1 or 0. A table's curve comes in `curve`.
struct Heard {
  std::string what;
  std::vector<double> numbers;
  std::vector<TableRow> curve;
};

class HeardReports {
 public:
  HeardReports();
  ~HeardReports();
  HeardReports(const HeardReports&) = delete;
  HeardReports& operator=(const HeardReports&) = delete;
  // Every report so far.
  const std::vector<Heard>& all() const;
  // The reports of one kind, in order.
  std::vector<Heard> of(const std::string& what) const;
};
