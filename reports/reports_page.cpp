#include <emscripten.h>

#include <cstdio>
#include <string>

#include "reports.h"

// The reports in the WebAssembly build go to the page that draws them:
// each one is a JSON object handed to the page's onReport, its "what" the
// kind's name and a member for each field. Every number goes as the text
// the dialogue prints for it, so a picture's words quote the dialogue to
// the last digit and the page computes nothing of its own; a count goes as
// a JSON number.

namespace {

// Both are kept by the module's loader (console/console_ends_web.js).
EM_JS(int, pageListens, (), { return Module.skyquellListens(); });

EM_JS(void, sendReport, (const char* json), { Module.skyquellReport(json); });

// The names and texts are the program's own: letters, digits, blanks.
std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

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

std::string json(const std::vector<TableRow>& rows) {
  std::string points = "[";
  for (const TableRow& row : rows) {
    points += (points.size() > 1 ? ",[" : "[") + inRow(row.varied) + "," + inRow(row.range) + "]";
  }
  return points + "]";
}

void hear(void* /*context*/, const Report& heard) {
  std::visit(
      [](const auto& report) {
        std::string text = "{\"what\":" + quoted(report.kind);
        report.each([&text](std::string_view name, const auto& value) {
          text += "," + quoted(name) + ":" + json(value);
        });
        text += "}";
        sendReport(text.c_str());
      },
      heard);
}

}  // namespace

Listener pageListener() {
  if (pageListens() == 0) {
    return {};
  }
  return {.hear = hear, .context = nullptr};
}
