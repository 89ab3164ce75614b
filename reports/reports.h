#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What the features have just told the player, as numbers, for a listener
// that draws it beside the dialogue (the web edition's pictures). A report
// comes after the line that tells it and holds nothing that the dialogue
// has not told or that the player's own answers do not give. With no
// listener, as in the native program, a report does nothing.
//
// Each kind below is the whole of its schema: its name, its fields, and
// `each`, which hands every field with its name to a visitor in the order
// of the fields. The page's JSON (reports_json.cpp) and the tests' recorder
// are made from `each` alone, so a new kind is written here and where it
// is reported, and drawn by the page. It includes no header of the
// program's.

// A count the page takes as a number (a turn, a table's rows), not as the
// text the dialogue prints.
struct Count {
  long long value;
};

// What an Artillery Table varies from row to row.
enum class VariedQuantity { angle = 1, velocity = 2 };

// One row of a table: the varied value and its range.
struct TableRow {
  double varied;
  double range;
};

// The field of the target, the alien or the creature about to be reported:
// the cannon (or the player) at (cannonX, cannonY), the field from 0 to
// `size` feet on both axes, and the line y = revealLine below which an
// alien is shown again (0 in a game without one).
struct FieldReport {
  static constexpr std::string_view kind = "field";
  int cannonX;
  int cannonY;
  int size;
  int revealLine;
  template <typename Visit>
  void each(Visit&& visit) const {
    visit("cannonX", cannonX);
    visit("cannonY", cannonY);
    visit("size", size);
    visit("revealLine", revealLine);
  }
};

// Target Practice placed a new target; its hit radius is the difficulty's.
struct TargetReport {
  static constexpr std::string_view kind = "target";
  int x;
  int y;
  int hitRadius;
  template <typename Visit>
  void each(Visit&& visit) const {
    visit("x", x);
    visit("y", y);
    visit("hitRadius", hitRadius);
  }
};

// A shell of Target Practice landed at (x, y), `distance` feet from the
// target: a hit or a miss.
struct ShotReport {
  static constexpr std::string_view kind = "shot";
  double x;
  double y;
  double distance;
  bool hit;
  template <typename Visit>
  void each(Visit&& visit) const {
    visit("x", x);
    visit("y", y);
    visit("distance", distance);
    visit("hit", hit);
  }
};

// The dialogue put Skyquell's alien at (x, y) in its turn `turn` (0 as it
// arrives, which begins a new alien).
struct AlienReport {
  static constexpr std::string_view kind = "alien";
  int x;
  int y;
  Count turn;
  template <typename Visit>
  void each(Visit&& visit) const {
    visit("x", x);
    visit("y", y);
    visit("turn", turn);
  }
};

// In the alien's turn `turn`, a flash grenade burst at (x, y), lighting
// `radius` feet; whether it revealed the alien (whose position comes in a
// report of its own).
struct FlashReport {
  static constexpr std::string_view kind = "flash";
  double x;
  double y;
  double radius;
  bool revealed;
  Count turn;
  template <typename Visit>
  void each(Visit&& visit) const {
    visit("x", x);
    visit("y", y);
    visit("radius", radius);
    visit("revealed", revealed);
    visit("turn", turn);
  }
};

// In the alien's turn `turn`, a marshmallow landed at (x, y); whether it
// fed the alien.
struct MarshmallowReport {
  static constexpr std::string_view kind = "marshmallow";
  double x;
  double y;
  bool fed;
  Count turn;
  template <typename Visit>
  void each(Visit&& visit) const {
    visit("x", x);
    visit("y", y);
    visit("fed", fed);
    visit("turn", turn);
  }
};

// In the alien's turn `turn`, the radar gave the alien's bearing from the
// cannon, `angle` degrees, as the dialogue printed it.
struct RadarReport {
  static constexpr std::string_view kind = "radar";
  double angle;
  Count turn;
  template <typename Visit>
  void each(Visit&& visit) const {
    visit("angle", angle);
    visit("turn", turn);
  }
};

// Gloamstalk placed a creature at (x, y), `height` feet tall as the
// dialogue says, fought with `weapon` ("gun", "knife" or "stake"); the
// player stands at (playerX, playerY), the height they gave less a foot.
// Begins a new fight.
struct CreatureReport {
  static constexpr std::string_view kind = "creature";
  std::string_view name;
  std::string_view weapon;
  int x;
  int y;
  int height;
  double playerX;
  double playerY;
  template <typename Visit>
  void each(Visit&& visit) const {
    visit("name", name);
    visit("weapon", weapon);
    visit("x", x);
    visit("y", y);
    visit("height", height);
    visit("playerX", playerX);
    visit("playerY", playerY);
  }
};

// A shot or throw at the creature landed at (x, y), `distance` feet from
// it: a kill or a miss.
struct StrikeReport {
  static constexpr std::string_view kind = "strike";
  double x;
  double y;
  double distance;
  bool killed;
  template <typename Visit>
  void each(Visit&& visit) const {
    visit("x", x);
    visit("y", y);
    visit("distance", distance);
    visit("killed", killed);
  }
};

// An Artillery Table starts: its rows to come, at most `rows`, vary
// `varied`; its columns are the varied value and the distance.
struct TableStartReport {
  static constexpr std::string_view kind = "tableStart";
  VariedQuantity varied;
  Count rows;
  template <typename Visit>
  void each(Visit&& visit) const {
    visit("varied", varied);
    visit("rows", rows);
  }
};

// An Artillery Table ended after `rows` rows; `curve` is at most
// curvePoints of its rows, in order.
struct TableReport {
  static constexpr std::string_view kind = "table";
  VariedQuantity varied;
  Count rows;
  const std::vector<TableRow>* curve;
  template <typename Visit>
  void each(Visit&& visit) const {
    visit("varied", varied);
    visit("rows", rows);
    visit("curve", *curve);
  }
};

// Any one report.
using Report =
    std::variant<FieldReport, TargetReport, ShotReport, AlienReport, FlashReport, MarshmallowReport,
                 RadarReport, CreatureReport, StrikeReport, TableStartReport, TableReport>;

// Who hears the reports: `hear` is called with each, and `context` handed
// back to it. With no `hear`, nobody listens.
struct Listener {
  void (*hear)(void* context, const Report& report) = nullptr;
  void* context = nullptr;
};

// True when someone hears the reports.
inline bool listening(const Listener& listener) { return listener.hear != nullptr; }

// Hands `report` to the listener, if any.
void report(const Listener& listener, const Report& report);

// `report` as the JSON object the page takes (reports_json.cpp): "what" is
// the kind's name, then a member for each field in the order of `each`. A
// real or an integer goes as a JSON string of the text the dialogue prints
// for it (six significant digits; a table's values with the three decimals
// of its rows), a Count as a JSON number, a text escaped as JSON requires.
std::string reportJson(const Report& report);

// In the WebAssembly build (reports_page.cpp), the listener that hands the
// reports to the page, if it listens (its onReport, as the module's
// contract with the page says: console/console_ends_web.js); elsewhere
// (reports_none.cpp), and when the page does not listen, nobody.
Listener pageListener();

// ---------------------------------------------------------------- a table's curve
//
// A table's rows thinned to a curve of at most curvePoints points, however
// many rows: the rows are cut into at most curveRuns runs of equal length,
// and of each run the first, the lowest, the highest and the last row are
// kept, which is all that a line drawn at one run per pixel shows.
constexpr std::size_t curveRuns = 256;
constexpr std::size_t curvePoints = 4 * curveRuns;

// One kept row and its index in the table.
struct CurveRow {
  long long index;
  TableRow row;
};

struct TableCurve {
  long long rowsPerRun = 1;
  long long rows = 0;     // rows added
  long long runLeft = 0;  // rows still to come in this run
  CurveRow first{};
  CurveRow lowest{};
  CurveRow highest{};
  CurveRow last{};
  std::vector<TableRow> kept;
};

// A curve for a table of up to `rowCount` rows.
TableCurve startCurve(long long rowCount);

// Closes a run and opens the next with `row` (the out-of-line part of addRow).
void startRun(TableCurve& curve, TableRow row);

// Adds the table's next row; it costs a few comparisons.
inline void addRow(TableCurve& curve, TableRow row) {
  if (curve.runLeft == 0) {
    startRun(curve, row);
  } else {
    CurveRow here{curve.rows, row};
    if (row.range < curve.lowest.row.range) {
      curve.lowest = here;
    }
    if (row.range > curve.highest.row.range) {
      curve.highest = here;
    }
    curve.last = here;
  }
  --curve.runLeft;
  ++curve.rows;
}

// Reports to `listener` a table that has ended, with the curve of its
// rows; once, as it closes the curve's last run.
void reportTable(const Listener& listener, VariedQuantity varied, TableCurve& curve);
