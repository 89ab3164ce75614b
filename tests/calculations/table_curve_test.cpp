#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calculations.h"
#include "console.h"
#include "dialogue.h"
#include "heard_reports.h"
#include "reports.h"

namespace {

// A table's row as the dialogue prints it.
std::string rowText(TableRow row) {
  char text[700];
  (void)std::snprintf(text, sizeof text, "%7.3f        %10.3f", row.varied, row.range);
  return text;
}

// The rows the dialogue printed, between the header's rule and the blank line.
std::vector<std::string> printedRows(const std::string& output) {
  std::istringstream lines(output.substr(output.find("=========================\n") + 26));
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line) && !line.empty();) rows.push_back(line);
  return rows;
}

struct Table {
  std::string input;
  Heard report;
  std::vector<std::string> printed;
};

Table runTable(const std::string& input) {
  HeardReports reports;
  Dialogue dialogue = runDialogue(input, artilleryTable, reports.listener());
  EXPECT_FALSE(dialogue.endOfInput) << input;
  std::vector<Heard> tables = reports.of("table");
  EXPECT_EQ(tables.size(), 1u) << input;
  // The start comes before the rows, with what they vary and how many are asked.
  const std::vector<Heard>& all = reports.all();
  EXPECT_EQ(all.size(), 2u) << input;
  if (all.size() == 2 && !tables.empty()) {
    EXPECT_EQ(all.front().what, "tableStart") << input;
    EXPECT_EQ(all.front().numbers.at(0), tables.front().numbers.at(0)) << input;
  }
  return {input, tables.empty() ? Heard{} : tables.front(), printedRows(dialogue.output)};
}

std::vector<std::string> curveTexts(const Heard& report) {
  std::vector<std::string> texts;
  for (TableRow row : report.curve) texts.push_back(rowText(row));
  return texts;
}

TEST(TableCurve, AShortTableIsReportedWhole) {
  // Velocity varied; one row; a table that ends at its last finite angle.
  for (const char* input : {"45\n60\n3\n2\n10\n", "30 100 1 1 5", "45 100 1000 1 1e308"}) {
    Table table = runTable(input);
    EXPECT_EQ(curveTexts(table.report), table.printed) << input;
    EXPECT_EQ(table.report.numbers.at(1), double(table.printed.size())) << input;
  }
  EXPECT_EQ(runTable("45\n60\n3\n2\n10\n").report.numbers.at(0), 2);
  EXPECT_EQ(runTable("45 100 1000 1 1e308").printed.size(), 2u);
}

TEST(TableCurve, ALongTableKeepsItsEndsAndExtremesInFewPoints) {
  // Angles from 1 to past 1000 degrees: the range swings through every
  // sign many times, faster than the runs, and at both table lengths.
  for (const char* input : {"1 100 100000 1 0.01", "1 100 1025 1 0.97", "1 100 1024 1 0.97"}) {
    Table table = runTable(input);
    std::vector<std::string> kept = curveTexts(table.report);
    ASSERT_FALSE(kept.empty()) << input;
    EXPECT_LE(kept.size(), curvePoints) << input;
    EXPECT_EQ(table.report.numbers.at(1), double(table.printed.size())) << input;
    EXPECT_EQ(kept.front(), table.printed.front()) << input;
    EXPECT_EQ(kept.back(), table.printed.back()) << input;

    // Every kept row is a printed row, in the table's order.
    std::set<std::string> printed(table.printed.begin(), table.printed.end());
    for (const std::string& row : kept) EXPECT_TRUE(printed.count(row)) << input << ": " << row;
    const std::vector<TableRow>& curve = table.report.curve;
    EXPECT_TRUE(std::is_sorted(curve.begin(), curve.end(), [](TableRow a, TableRow b) {
      return a.varied < b.varied;
    })) << input;

    // The lowest and highest ranges of the table are on the curve.
    auto range = [](const std::string& row) { return std::stod(row.substr(15)); };
    auto byRange = [&](const std::string& a, const std::string& b) { return range(a) < range(b); };
    EXPECT_EQ(range(*std::min_element(kept.begin(), kept.end(), byRange)),
              range(*std::min_element(table.printed.begin(), table.printed.end(), byRange)))
        << input;
    EXPECT_EQ(range(*std::max_element(kept.begin(), kept.end(), byRange)),
              range(*std::max_element(table.printed.begin(), table.printed.end(), byRange)))
        << input;
  }
  EXPECT_EQ(runTable("1 100 1024 1 0.97").report.curve.size(), 1024u);
}

}  // namespace
