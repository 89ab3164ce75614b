/*
 * Collects reports through callbacks that take no context, so the records sit in one vector shared
 * by the whole file. Constructing a HeardReports empties that vector and installs the recorder;
 * destroying it removes the listener but keeps the records. Two alive at once would interfere: the
 * second wipes what the first heard, and the end of either stops both.
 */
#include "reports.h"

namespace {

std::vector<Heard> heard;

void heardField(int cannonX, int cannonY, int size, int revealLine) {
  heard.push_back(
      {"field", {double(cannonX), double(cannonY), double(size), double(revealLine)}, {}});
}

void heardTarget(int x, int y, int hitRadius) {
  heard.push_back({"target", {double(x), double(y), double(hitRadius)}, {}});
}

void heardShot(double x, double y, double distance, bool hit) {
  heard.push_back({"shot", {x, y, distance, hit ? 1.0 : 0.0}, {}});
}

void heardAlien(int x, int y, int turn) {
  heard.push_back({"alien", {double(x), double(y), double(turn)}, {}});
}

void heardFlash(double x, double y, double radius, bool revealed, int turn) {
  heard.push_back({"flash", {x, y, radius, revealed ? 1.0 : 0.0, double(turn)}, {}});
}

void heardMarshmallow(double x, double y, bool fed, int turn) {
  heard.push_back({"marshmallow", {x, y, fed ? 1.0 : 0.0, double(turn)}, {}});
}

void heardTable(int option, long long rows, const TableRow* curve, std::size_t count) {
  // The curve is copied from the caller's array; a count of 0 leaves it empty, whatever `rows`
  // says.
  heard.push_back({"table", {double(option), double(rows)}, {curve, curve + count}});
}

// Initialised by position, so the order must match Listener's members.
constexpr Listener recorder{heardField, heardTarget,      heardShot, heardAlien,
                            heardFlash, heardMarshmallow, heardTable};

}  // namespace

HeardReports::HeardReports() {
  heard.clear();
  listen(&recorder);
}

HeardReports::~HeardReports() { listen(nullptr); }

const std::vector<Heard>& HeardReports::all() const { return heard; }

std::vector<Heard> HeardReports::of(const std::string& what) const {
  std::vector<Heard> some;
  for (const Heard& report : heard) {
    if (report.what == what) {
      some.push_back(report);
    }
  }
  return some;
}
