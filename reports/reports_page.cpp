#include <emscripten.h>

#include <string>

#include "reports.h"

// The reports in the WebAssembly build go to the page that draws them:
// each one is handed to the page's onReport as the JSON object that
// reportJson makes of it (reports_json.cpp).

namespace {

// Both are kept by the module's loader (console/console_ends_web.js).
EM_JS(int, pageListens, (), { return Module.skyquellListens(); });

EM_JS(void, sendReport, (const char* json), { Module.skyquellReport(json); });

void hear(void* /*context*/, const Report& heard) { sendReport(reportJson(heard).c_str()); }

}  // namespace

Listener pageListener() {
  if (pageListens() == 0) {
    return {};
  }
  return {.hear = hear, .context = nullptr};
}
