#include <cstdio>
#include <string>

#include "reports.h"

// Each report as a JSON object: its "what" the kind's name and a member for
// each field. Every number goes as the text the dialogue prints for it, so
// a picture's words quote the dialogue to the last digit and the page
// computes nothing of its own; a count goes as a JSON number.

namespace {

// A JSON string: the quote, the backslash and the control characters
// escaped, every other byte as it is (so UTF-8 passes through). Today's
// names and texts are the program's own letters, digits and blanks; the
// escapes keep the page's JSON.parse whole whatever a new one holds.
std::string quoted(std::string_view text) {
  std::string json = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      (void)std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      json += escape;
    } else {
      json += c;
    }
  }
  json += '"';
  return json;
}

// A number as the text the dialogue prints for it: an integer in decimal,
// a real with six significant digits, and a table's value with the three
// decimals of its rows.
std::string json(int value) { return quoted(std::to_string(value)); }

// The dialogue's format for a real (see printPart in console.cpp).
std::string json(double value) {
  char text[32];
  (void)std::snprintf(text, sizeof text, "%.6g", value);
  return quoted(text);
}

std::string json(bool value) { return value ? "true" : "false"; }

std::string json(Count count) { return std::to_string(count.value); }

std::string json(std::string_view text) { return quoted(text); }

std::string json(VariedQuantity varied) {
  return quoted(varied == VariedQuantity::angle ? "angle" : "velocity");
}

std::string inRow(double value) {
  char text[400];
  (void)std::snprintf(text, sizeof text, "%.3f", value);
  return quoted(text);
}

// Built by appending throughout: GCC 12 at -O3 takes a literal added to a
// string for a memcpy of overlapping bytes and warns (-Wrestrict, GCC bug
// 105329).
std::string json(const std::vector<TableRow>& rows) {
  std::string points = "[";
  for (const TableRow& row : rows) {
    points += points.size() > 1 ? ",[" : "[";
    points += inRow(row.varied);
    points += ',';
    points += inRow(row.range);
    points += ']';
  }
  points += ']';
  return points;
}

}  // namespace

std::string reportJson(const Report& report) {
  return std::visit(
      [](const auto& kind) {
        std::string text = "{\"what\":";
        text += quoted(kind.kind);
        kind.each([&text](std::string_view name, const auto& value) {
          text += ',';
          text += quoted(name);
          text += ':';
          text += json(value);
        });
        text += '}';
        return text;
      },
      report);
}
