#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "alien_defence.h"
#include "ballistics.h"
#include "dialogue.h"
#include "heard_reports.h"

namespace {

constexpr int easyRadius = 100;
constexpr int easyCharges = 20;

void playEasy(Session& session) { alienInvasion(session, easyRadius, easyCharges); }

// How far a shell flies at the starting elevation (45) at a percentage of
// 250 mph, whole miles per hour.
double rangeAt(int percent) {
  int velocity = percent * 250 / 100;
  return projectileRange(45, velocity);
}

TEST(AlienDefenceReports, TellTheAlienOnlyWhereTheDialogueShowsIt) {
  // The first alien comes straight at the cannon. A short flash shows
  // nothing; after a radar turn a full one sights it at 4400; a short
  // marshmallow misses and a 95 % one feeds it (the step grows by 100).
  // The second alien, at 400 feet a move, is shown again as it drops
  // below 2000 on its eighth turn; the quit moves it unseen.
  std::string input = "1 1 50\n2\n1 1 100\n1 2 90\n1 2 95\n" + times(8, "2\n") + "6\n";
  KnownDraws draws({2500, 100, 1000});
  HeardReports reports;
  Dialogue dialogue = runDialogue(input, playEasy, draws, reports.listener());
  ASSERT_FALSE(dialogue.endOfInput);
  EXPECT_EQ(draws.left(), 0u);

  struct Expected {
    std::string what;
    std::vector<double> numbers;  // a landing's y is checked apart, against its range
    double landingRange;          // 0 where there is no landing
  };
  // The radar's bearing is the angle the dialogue prints, from the cannon
  // to where the alien stands before the turn's move.
  auto radar = [](double alienX, double alienY, int turn) {
    return Expected{"radar", {horizontalAngle({2500, 0}, {alienX, alienY}), double(turn)}, 0};
  };
  std::vector<Expected> expected = {
      {"field", {2500, 0, 5000, 2000}, 0},           {"alien", {2500, 5000, 0}, 0},
      {"flash", {2500, 0, 500, 0, 1}, rangeAt(50)},  radar(2500, 4700, 2),
      {"flash", {2500, 0, 500, 1, 3}, rangeAt(100)}, {"alien", {2500, 4400, 3}, 0},
      {"marshmallow", {2500, 0, 0, 4}, rangeAt(90)}, {"marshmallow", {2500, 0, 1, 5}, rangeAt(95)},
      {"field", {2500, 0, 5000, 2000}, 0},           {"alien", {1000, 5000, 0}, 0},
  };
  for (int turn = 1; turn <= 8; ++turn) expected.push_back(radar(1000, 5400 - 400 * turn, turn));
  expected.push_back({"alien", {1000, 1800, 8}, 0});
  const std::vector<Heard>& heard = reports.all();
  ASSERT_EQ(heard.size(), std::size(expected));
  for (std::size_t i = 0; i < heard.size(); ++i) {
    const Expected& want = expected[i];
    std::vector<double> numbers = heard[i].numbers;
    EXPECT_EQ(heard[i].what, want.what) << "report " << i;
    if (want.landingRange != 0) {
      // Straight ahead, as far as PI's rounding lets it: the cannon's x,
      // and the range.
      EXPECT_NEAR(numbers[0], 2500, 0.05) << "report " << i;
      EXPECT_EQ(printed(numbers[1]), printed(want.landingRange)) << "report " << i;
      numbers[0] = 2500;
      numbers[1] = 0;
    }
    EXPECT_EQ(numbers, want.numbers) << "report " << i;
  }
}

std::string fileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The alien positions the dialogue printed, in order, as "x y".
std::vector<std::string> printedAliens(const std::string& output) {
  static const std::regex line(
      R"((alien is located|target has been sighted) at \((-?\d+), (-?\d+)\))");
  std::vector<std::string> positions;
  for (std::sregex_iterator i(output.begin(), output.end(), line), end; i != end; ++i) {
    positions.push_back((*i)[2].str() + " " + (*i)[3].str());
  }
  return positions;
}

// Whether each outcome line of one kind was the first or the second text.
std::vector<double> printedOutcomes(const std::string& output, const std::string& yes,
                                    const std::string& no) {
  const std::regex line(yes + "|" + no);
  std::vector<double> outcomes;
  for (std::sregex_iterator i(output.begin(), output.end(), line), end; i != end; ++i) {
    outcomes.push_back(i->str() == yes ? 1 : 0);
  }
  return outcomes;
}

TEST(AlienDefenceReports, InASeededSessionMatchTheDialogueLineForLine) {
  // The seeded transcript plays every game, ten aliens of Skyquell among them.
  Draws draws = seededDraws(2026);
  HeardReports reports;
  ProgramRun run =
      runWholeProgram(fileText(TRANSCRIPT_DIR "/games_seeded.in"), draws, reports.listener());
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.output, fileText(TRANSCRIPT_DIR "/games_seeded.out"));

  std::vector<std::string> heardAliens;
  for (const Heard& alien : reports.of("alien")) {
    heardAliens.push_back(printed(alien.numbers[0]) + " " + printed(alien.numbers[1]));
  }
  EXPECT_EQ(heardAliens, printedAliens(run.output));
  EXPECT_GE(heardAliens.size(), 10u);

  std::vector<double> revealed;
  for (const Heard& flash : reports.of("flash")) revealed.push_back(flash.numbers[3]);
  EXPECT_EQ(revealed, printedOutcomes(run.output, "The target has been sighted",
                                      "Nothing is revealed in the flash"));
  std::vector<double> fed;
  for (const Heard& marshmallow : reports.of("marshmallow")) fed.push_back(marshmallow.numbers[2]);
  EXPECT_EQ(fed, printedOutcomes(run.output, "The alien gobbles up", "You missed the alien"));
  EXPECT_FALSE(fed.empty());
}

}  // namespace
