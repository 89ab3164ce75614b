#include <emscripten.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "console.h"

// The reports in the WebAssembly build go to the page that draws them:
// each one is a JSON object handed to Module.onReport. Every number goes as
// the text the dialogue prints for it, so a picture's words quote the
// dialogue to the last digit and the page computes nothing of its own.

namespace {

EM_JS(int, pageListens, (), { return Module['onReport'] instanceof Function; });

// A fault of the page's drawing must not stop the dialogue.
EM_JS(void, sendReport, (const char* json), {
  try {
    Module['onReport'](JSON.parse(UTF8ToString(json)));
  } catch (error) {
    console.error(error);
  }
});

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A number as a JSON string of the text the dialogue prints for it: an
// integer in decimal, a real with six significant digits, and a table's
// value with the three decimals of its rows.
std::string said(int value) { return quoted(std::to_string(value)); }

std::string said(double value) {
  std::ostringstream text;
  text << value;
  return quoted(text.str());
}

std::string inRow(double value) {
  char text[400];
  (void)std::snprintf(text, sizeof text, "%.3f", value);
  return quoted(text);
}

std::string flag(bool value) { return value ? "true" : "false"; }

// Hands the page one report: a JSON object of these members, each a name
// and its value as JSON.
void send(std::initializer_list<std::pair<const char*, std::string>> members) {
  std::string json = "{";
  for (const auto& [name, value] : members) {
    if (json.size() > 1) {
      json += ",";
    }
    json += quoted(name) + ":" + value;
  }
  json += "}";
  sendReport(json.c_str());
}

void field(int cannonX, int cannonY, int size, int revealLine) {
  send({{"what", quoted("field")},
        {"cannonX", said(cannonX)},
        {"cannonY", said(cannonY)},
        {"size", said(size)},
        {"revealLine", said(revealLine)}});
}

void target(int x, int y, int hitRadius) {
  send(
      {{"what", quoted("target")}, {"x", said(x)}, {"y", said(y)}, {"hitRadius", said(hitRadius)}});
}

void shot(double x, double y, double distance, bool hit) {
  send({{"what", quoted("shot")},
        {"x", said(x)},
        {"y", said(y)},
        {"distance", said(distance)},
        {"hit", flag(hit)}});
}

void alien(int x, int y, int turn) {
  send({{"what", quoted("alien")}, {"x", said(x)}, {"y", said(y)}, {"turn", std::to_string(turn)}});
}

void flash(double x, double y, double radius, bool revealed, int turn) {
  send({{"what", quoted("flash")},
        {"x", said(x)},
        {"y", said(y)},
        {"radius", said(radius)},
        {"revealed", flag(revealed)},
        {"turn", std::to_string(turn)}});
}

void marshmallow(double x, double y, bool fed, int turn) {
  send({{"what", quoted("marshmallow")},
        {"x", said(x)},
        {"y", said(y)},
        {"fed", flag(fed)},
        {"turn", std::to_string(turn)}});
}

void table(int option, long long rows, const TableRow* curve, std::size_t count) {
  std::string points = "[";
  for (std::size_t i = 0; i < count; ++i) {
    points += (i > 0 ? ",[" : "[") + inRow(curve[i].varied) + "," + inRow(curve[i].range) + "]";
  }
  points += "]";
  send({{"what", quoted("table")},
        {"varied", quoted(option == 1 ? "angle" : "velocity")},
        {"rows", std::to_string(rows)},
        {"curve", points}});
}

constexpr Listener page{field, target, shot, alien, flash, marshmallow, table};

}  // namespace

void listenForPage() {
  if (pageListens() != 0) {
    listen(&page);
  }
}
