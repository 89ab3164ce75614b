#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports.h"

// The JSON object the page is handed for each report: numbers as the text
// the dialogue prints, counts as numbers, and texts escaped so that any
// name or text parses back as itself.

namespace {

TEST(ReportJson, EachKindOfFieldAsThePageReadsIt) {
  const std::vector<TableRow> rows = {{45, 1234.5678}, {46.25, -0.0004}};
  const std::vector<TableRow> none;
  const struct {
    const char* name;
    Report report;
    std::string json;
  } cases[] = {
      {"integers as printed",
       FieldReport{.cannonX = 2500, .cannonY = 0, .size = 5000, .revealLine = -1},
       R"({"what":"field","cannonX":"2500","cannonY":"0","size":"5000","revealLine":"-1"})"},
      {"reals to six digits and a truth",
       ShotReport{.x = 2612.5, .y = 1e-5, .distance = 37.17521234, .hit = false},
       R"({"what":"shot","x":"2612.5","y":"1e-05","distance":"37.1752","hit":false})"},
      {"a count as a number", AlienReport{.x = 7, .y = 4100, .turn = {3}},
       R"({"what":"alien","x":"7","y":"4100","turn":3})"},
      {"a table's rows to three decimals",
       TableReport{.varied = VariedQuantity::velocity, .rows = {2}, .curve = &rows},
       R"({"what":"table","varied":"velocity","rows":2,"curve":[["45.000","1234.568"],)"
       R"(["46.250","-0.000"]]})"},
      {"a table with no rows",
       TableReport{.varied = VariedQuantity::angle, .rows = {0}, .curve = &none},
       R"({"what":"table","varied":"angle","rows":0,"curve":[]})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reportJson(c.report), c.json) << c.name;
  }
}

TEST(ReportJson, ATextIsEscapedAsJsonRequires) {
  // The quote and the backslash, line breaks and the other control
  // characters; UTF-8 and every other byte pass as they are.
  const struct {
    std::string text;
    std::string escaped;
  } cases[] = {
      {"werewolf", "werewolf"},
      {"a \"b\"", R"(a \"b\")"},
      {"c:\\d\\", R"(c:\\d\\)"},
      {"line\nbreak\r\ttab", R"(line\u000abreak\u000d\u0009tab)"},
      {std::string("nul\0\x01\x1f end", 10), R"(nul\u0000\u0001\u001f end)"},
      {"caf\xc3\xa9 \x7f", "caf\xc3\xa9 \x7f"},
  };
  for (const auto& c : cases) {
    CreatureReport creature{.name = c.text,
                            .weapon = c.text,
                            .x = 5,
                            .y = 199,
                            .height = 6,
                            .playerX = 0,
                            .playerY = 5};
    EXPECT_EQ(reportJson(creature), R"({"what":"creature","name":")" + c.escaped +
                                        R"(","weapon":")" + c.escaped +
                                        R"(","x":"5","y":"199","height":"6","playerX":"0",)"
                                        R"("playerY":"5"})")
        << c.escaped;
  }
}

}  // namespace
