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

// A real as the dialogue prints it (six significant digits), or a table's
// value as its rows print it (three decimals).
std::string printed(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

std::string inRow(double value) {
  char text[400];
  (void)std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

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
        {"cannonX", quoted(std::to_string(cannonX))},
        {"cannonY", quoted(std::to_string(cannonY))},
        {"size", quoted(std::to_string(size))},
        {"revealLine", quoted(std::to_string(revealLine))}});
}

void target(int x, int y, int hitRadius) {
  send({{"what", quoted("target")},
        {"x", quoted(std::to_string(x))},
        {"y", quoted(std::to_string(y))},
        {"hitRadius", quoted(std::to_string(hitRadius))}});
}

void shot(double x, double y, double distance, bool hit) {
  send({{"what", quoted("shot")},
        {"x", quoted(printed(x))},
        {"y", quoted(printed(y))},
        {"distance", quoted(printed(distance))},
        {"hit", flag(hit)}});
}

void alien(int x, int y, int turn) {
  send({{"what", quoted("alien")},
        {"x", quoted(std::to_string(x))},
        {"y", quoted(std::to_string(y))},
        {"turn", std::to_string(turn)}});
}

void flash(double x, double y, double radius, bool revealed, int turn) {
  send({{"what", quoted("flash")},
        {"x", quoted(printed(x))},
        {"y", quoted(printed(y))},
        {"radius", quoted(printed(radius))},
        {"revealed", flag(revealed)},
        {"turn", std::to_string(turn)}});
}

void marshmallow(double x, double y, bool fed, int turn) {
  send({{"what", quoted("marshmallow")},
        {"x", quoted(printed(x))},
        {"y", quoted(printed(y))},
        {"fed", flag(fed)},
        {"turn", std::to_string(turn)}});
}

void table(int option, long long rows, const TableRow* curve, std::size_t count) {
  std::string points = "[";
  for (std::size_t i = 0; i < count; ++i) {
    points += (i > 0 ? ",[" : "[") + quoted(inRow(curve[i].varied)) + "," +
              quoted(inRow(curve[i].range)) + "]";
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
