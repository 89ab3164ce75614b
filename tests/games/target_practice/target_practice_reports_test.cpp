#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "aiming.h"
#include "ballistics.h"
#include "dialogue.h"
#include "heard_reports.h"
#include "target_practice.h"

namespace {

constexpr unsigned seed = 2026;

struct PrintedTarget {
  int x;
  int y;
};

// Every target line of the dialogue, in order; a target is printed before
// each of its shots.
std::vector<PrintedTarget> printedTargets(const std::string& output) {
  static const std::regex line(R"(The target is located at \((-?\d+), (-?\d+)\)\.)");
  std::vector<PrintedTarget> targets;
  for (std::sregex_iterator i(output.begin(), output.end(), line), end; i != end; ++i) {
    targets.push_back({std::stoi((*i)[1]), std::stoi((*i)[2])});
  }
  return targets;
}

// Every miss distance as printed, in order.
std::vector<std::string> printedMisses(const std::string& output) {
  static const std::regex line(R"(missed the target by a distance of (\S+) feet\.)");
  std::vector<std::string> misses;
  for (std::sregex_iterator i(output.begin(), output.end(), line), end; i != end; ++i) {
    misses.push_back((*i)[1]);
  }
  return misses;
}

std::vector<std::string> kinds(const std::vector<Heard>& reports) {
  std::vector<std::string> all;
  all.reserve(reports.size());
  for (const Heard& report : reports) all.push_back(report.what);
  return all;
}

TEST(TargetPracticeReports, NameThePrintedTargetsAndTheLandingsTheMissesImply) {
  // The seed's first two draws place the first target; a player aims the
  // second shot at it from the printed coordinates.
  Draws ahead = seededDraws(seed);
  const GridPoint first = randomLocation(ahead, 0, 5001, 0, 5001);
  const int firstX = first.x;
  const int firstY = first.y;
  Draws draws = seededDraws(seed);

  // Medium: two misses (one short straight up the field, one wide), then a
  // hit; Easy: one miss and no more shots; then leave.
  std::string input = "2\n90 45 100\ny\n10 30 150\ny\n" + shotAt(2500, 0, firstX, firstY).typed() +
                      "1\n170 60 90\nn\n4\n";
  HeardReports reports;
  Dialogue dialogue = runDialogue(input, targetPractice, draws, reports.listener());
  ASSERT_FALSE(dialogue.endOfInput);

  EXPECT_EQ(kinds(reports.all()), (std::vector<std::string>{"field", "target", "shot", "shot",
                                                            "shot", "field", "target", "shot"}));
  for (const Heard& field : reports.of("field")) {
    EXPECT_EQ(field.numbers, (std::vector<double>{2500, 0, 5000, 0}));
  }
  std::vector<PrintedTarget> lines = printedTargets(dialogue.output);
  ASSERT_EQ(lines.size(), 4u);  // three shots at the first target, one at the second
  std::vector<Heard> targets = reports.of("target");
  ASSERT_EQ(targets.size(), 2u);
  const PrintedTarget printedOf[] = {lines[0], lines[3]};
  const double hitRadius[] = {25, 100};
  for (std::size_t i = 0; i < targets.size(); ++i) {
    EXPECT_EQ(targets[i].numbers,
              (std::vector<double>{double(printedOf[i].x), double(printedOf[i].y), hitRadius[i]}))
        << "target " << i;
  }
  EXPECT_EQ(lines[0].x, firstX);
  EXPECT_EQ(lines[0].y, firstY);

  // Each miss: the landing point lies exactly the printed distance from
  // the printed target.
  std::vector<Heard> shots = reports.of("shot");
  std::vector<std::string> misses = printedMisses(dialogue.output);
  ASSERT_EQ(shots.size(), 4u);
  ASSERT_EQ(misses.size(), 3u);
  const Heard* missShots[] = {&shots[0], &shots[1], &shots[3]};
  const PrintedTarget missTargets[] = {lines[0], lines[0], lines[3]};
  for (std::size_t i = 0; i < misses.size(); ++i) {
    const std::vector<double>& shot = missShots[i]->numbers;
    double implied =
        distanceBetweenPoints({shot[0], shot[1]}, toPoint({missTargets[i].x, missTargets[i].y}));
    EXPECT_EQ(printed(implied), misses[i]) << "miss " << i;
    EXPECT_EQ(printed(shot[2]), misses[i]) << "miss " << i;
    EXPECT_EQ(shot[3], 0) << "miss " << i;
  }
  // The first miss went straight up the field from the cannon.
  EXPECT_NEAR(shots[0].numbers[0], 2500, 0.01);
  EXPECT_GT(shots[0].numbers[1], 0);

  // The hit: within Medium's radius of the target, and told as a hit.
  const std::vector<double>& hit = shots[2].numbers;
  EXPECT_LE(distanceBetweenPoints({hit[0], hit[1]}, toPoint(first)), 25);
  EXPECT_EQ(hit[3], 1);
}

}  // namespace
